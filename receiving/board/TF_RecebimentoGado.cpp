/*
 * Keeps an orders grid and a totals panel in step with the production line and slaughter date
 * chosen above them. FormShow fills the lines, sets a date and runs B_LocalizaClick, the refresh
 * that a new line, a completed date and the return from the detail window also use. That refresh
 * reopens the three queries behind the screen with the same two parameters, then reloads the scale
 * parameters and tells the live watcher which company to follow. atualizaMantendoPosicao rereads
 * the data only, and puts the user's position back. Line, date and company are read from the two
 * input widgets whenever needed, so those widgets are the shared state.
 */
#include "TF_RecebimentoGado.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "Formats.h"
#include "Guarded.h"
#include "Messages.h"
#include "QuadroAoVivo.h"
#include "QuadroStatements.h"
#include "Query.h"
#include "ScaleWiring.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "U_TULKA.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

namespace tulka {

// A QPointer turns null by itself when the board it points to is destroyed, so test it before use.
QPointer<TF_RecebimentoGado> F_RecebimentoGado;

namespace {
const QColor receivedColour(Qt::blue);
const QColor sequenceBackground(0xFF, 0xFF, 0xBB); // 12320767 in the ERP's stored colour notation

// Null gives an empty cell, not "0", so a missing total looks different from a counted zero. The
// difference labels don't use this helper: they turn null into 0.
QString plainTotal(const QVariant& v)
{
    return v.isNull() ? QString() : plainNumberText(v.toDouble());
}
} // namespace

// Sets up queries, grid, detail window and signals, but opens no query; the first read happens in
// FormShow.
TF_RecebimentoGado::TF_RecebimentoGado(QWidget* parent) : TCF_RecebimentoGado(parent)
{
    setObjectName(QStringLiteral("F_RecebimentoGado"));
    B_Novo->hide();
    B_Exclui->hide();
    Grid = DBGrid1;
    // The list needs a line and a date, which the show chooses before refreshing.
    AbreMainTableAoMostrar = false;

    MainTable->setSql(quadro::ordensSql());
    // Until a line and date are chosen the list asks for nothing.
    MainTable->paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).clear();
    MainTable->paramByName(QStringLiteral("DATA_ABATE")).clear();
    Q_Empresa->setSql(quadro::empresaSql());
    Q_TotalAReceber->setSql(quadro::totalAReceberSql());
    Q_TotalRecebidas->setSql(quadro::totalRecebidasSql());
    Q_BalancaPec->setSql(quadro::balancaPecSql());
    // Refreshed at every change of line or date, all day long.
    for (Query* q : {MainTable, Q_TotalAReceber, Q_TotalRecebidas, Q_BalancaPec})
        q->setRefreshedOften(true);

    DBGrid1->setDataset(MainTable);
    // Called with a row and a field while cells are drawn. The background depends on the column
    // alone, while the blue text depends on the row's Situação, so a received order is blue across
    // its whole line. The lookup tolerates a dataset that has no such field.
    DBGrid1->datasetModel()->setStyleFunction([this](int row, const Field& f) {
        DatasetModel::CellStyle s;
        if (f.fieldName() == QLatin1String("Sequencia"))
            s.background = sequenceBackground;
        const Field* situacao = MainTable->findField(QStringLiteral("Situação"));
        if (situacao && MainTable->valueAt(row, situacao->index()).toString() == QLatin1String("RE"))
            s.foreground = receivedColour;
        return s;
    });
    // A selected cell of the focused grid is always drawn in white.
    QPalette pal = DBGrid1->palette();
    pal.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(pal);

    connect(DBGrid1, &DBGrid::titleClick, this,
            [this](Field* f) { guarded(this, [&] { CliqueTitulo(f); }); });
    // Goes through the button rather than calling B_AlteraClick directly: click() does nothing on
    // a disabled button, so a double click obeys the same enabling rule.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_Altera->click(); });
    m_detalhe = new TF_RecebimentoGadoDetalhe(this);
    F_RecebimentoGadoDetalhe = m_detalhe;
    // The weighing windows under the detail weigh with this workstation's scale and date.
    m_detalhe->setBalancaDaEstacao([this] { return BalancaDaEstacao{parametroPeriferico, dataAbate()}; });
    m_aoVivo = new QuadroAoVivo(this);
    // A message about an order goes when another order becomes the current one.
    connect(MainTable, &Dataset::currentRowChanged, StatusLine, &QLabel::clear);
    // activated and textEdited fire for user actions only, not for setCurrentIndex or setText.
    // That is why fillLines and setDataAbate can change these widgets without starting a refresh.
    connectGuarded(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { DBLookupComboBox1Click(); });
    connectGuarded(AdrockDateTimeEdit1, &QLineEdit::textEdited, this,
                   [this](const QString& t) { AdrockDateTimeEdit1Change(t); });
    // Needed here because a virtual call made inside a base class constructor can't reach this
    // class's override.
    retranslate();
}

// The first text of each column pair is the dataset's field name and must stay untranslated; only
// the second is a title. The order of the pairs is the order on screen, which puts Sequencia at
// index 7.
void TF_RecebimentoGado::retranslate()
{
    TCF_RecebimentoGado::retranslate();
    setWindowTitle(tr("Recebimento do Gado"));
    B_Altera->setText(tr("&Detalhe"));
    Altera1->setText(B_Altera->text());
    if (DBGrid1 && DBGrid1->datasetModel())
        DBGrid1->datasetModel()->setColumns({
            {QStringLiteral("Número Ordem Compra"), tr("Ordem Compra")},
            {QStringLiteral("Data"), tr("Data")},
            {QStringLiteral("Assessor"), tr("Assessor Pecuário")},
            {QStringLiteral("Pecuarista"), tr("Pecuarista")},
            {QStringLiteral("Observação"), tr("Observação")},
            {QStringLiteral("Quantidade a Receber"), tr("Qtde Receber")},
            {QStringLiteral("Quantidade Recebida"), tr("Qtde Recebida")},
            {QStringLiteral("Sequencia"), tr("Seq Abate")},
        });
}

QDate TF_RecebimentoGado::dataAbate() const
{
    return QDate::fromString(AdrockDateTimeEdit1->text(), QStringLiteral("dd/MM/yyyy"));
}

// Changes only the text. The list keeps showing the former date until the caller runs a refresh,
// as FormShow does.
void TF_RecebimentoGado::setDataAbate(const QDate& date)
{
    AdrockDateTimeEdit1->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

// Returns 0 when no line is selected. abreOrdensETotais checks the combo's index first, so that it
// sends a null parameter instead of this 0.
double TF_RecebimentoGado::linhaProducao() const
{
    const QVariant v = DBLookupComboBox1->currentData();
    return v.isValid() ? v.toDouble() : 0;
}

// Relies on combo row n being record n of Q_Empresa, which fillLines guarantees by adding one item
// per record in order. Sorting or filtering the combo would return another line's company. With
// the query closed or nothing selected the result is 0.
int TF_RecebimentoGado::empresaDaLinha() const
{
    if (!Q_Empresa->isActive())
        return 0;
    const int row = DBLookupComboBox1->currentIndex();
    if (row < 0 || row >= Q_Empresa->recordCount())
        return 0;
    return Q_Empresa->valueAt(row, Q_Empresa->fieldByName(QStringLiteral("codigo_empresa"))->index()).toInt();
}

// m_filling is up during the rebuild so that DBLookupComboBox1Click ignores it. Selects the first
// line, or -1 when there are none, and leaves the refresh to the caller.
void TF_RecebimentoGado::fillLines()
{
    m_filling = true;
    DBLookupComboBox1->clear();
    for (int row = 0; row < Q_Empresa->recordCount(); ++row)
        DBLookupComboBox1->addItem(
            Q_Empresa->valueAt(row, Q_Empresa->fieldByName(QStringLiteral("descricao"))->index()).toString(),
            Q_Empresa->valueAt(row, Q_Empresa->fieldByName(QStringLiteral("id_linha_producao"))->index()));
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() > 0 ? 0 : -1);
    m_filling = false;
}

void TF_RecebimentoGado::FormShow()
{
    TCF_RecebimentoGado::FormShow();
    // The close is queued, so it runs from the event loop after the show has finished rather than
    // in the middle of it.
    auto refused = [this](const QString& message) {
        showError(message);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    };
    // This refusal returns before any query opens, leaving the combo empty. The other one, at the
    // end, comes after the lists are loaded. A missing setting converts to 0 and refuses nothing.
    if (ValorConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS")).toDouble() == 1 &&
        !vTelaRecebimentoNova) {
        refused(tr("Operação não permitida! O sistema está configurado para utilizar lotes reservados por "
                   "pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!"));
        return;
    }
    Q_Empresa->close();
    Q_Empresa->open();
    fillLines();
    // The line and the date must both be in place before B_LocalizaClick, which reads them from
    // the widgets.
    setDataAbate(DataHoraServidor().date().addDays(1));
    B_LocalizaClick();
    parametroPeriferico = carregaParametrizacao(empresaDaLinha(), NomeEstacao());
    if (ValorConfiguracao(QStringLiteral("UTILIZA_ORDEM_RECEBIMENTO")).toDouble() == 1 &&
        !vTelaRecebimentoNova)
        refused(tr("Atenção! Para utilizar esta tela é necessario que o parametro ") + u'"' +
                tr("Utiliza Ordem Recebimento") + u'"' +
                tr(" nas Configurações do Sistema seja igual a zero") + u'"' + u'!');
}

// The full refresh. Scale parameters and live updates are renewed too, because choosing another
// line can change the company.
void TF_RecebimentoGado::B_LocalizaClick()
{
    TCF_RecebimentoGado::B_LocalizaClick();
    StatusLine->clear(); // what it said was about the list before this one
    abreOrdensETotais();
    carregaParametroPeriferico();
    // Changes other workstations commit to this company's orders reach the list by themselves.
    if (m_aoVivo)
        m_aoVivo->follow(empresaDaLinha());
}

// A missing line or an unfinished date goes to the queries as null, never as 0 or a stale value.
// The three queries get the same pair, so the list and the totals describe the same day. Example
// of the panel: 22 males to receive and 11 received give a difference of 11.
void TF_RecebimentoGado::abreOrdensETotais()
{
    const QDate date = dataAbate();
    const QVariant linha = DBLookupComboBox1->currentIndex() >= 0 ? QVariant(linhaProducao()) : QVariant();
    const QVariant abate = date.isValid() ? QVariant(date.startOfDay()) : QVariant();
    for (Query* q : {MainTable, Q_TotalAReceber, Q_TotalRecebidas}) {
        q->close();
        q->paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(linha);
        q->paramByName(QStringLiteral("DATA_ABATE")).setValue(abate);
        q->open();
    }
    auto total = [](Query* q, const char* name) {
        return q->fieldByName(QString::fromUtf8(name))->value();
    };
    const QVariant boiA = total(Q_TotalAReceber, "Total Boi a Receber"),
                   vacaA = total(Q_TotalAReceber, "Total Vaca a Receber"),
                   geralA = total(Q_TotalAReceber, "Total Geral a Receber"),
                   boiR = total(Q_TotalRecebidas, "Total Boi Recebido"),
                   vacaR = total(Q_TotalRecebidas, "Total Vaca Recebido"),
                   geralR = total(Q_TotalRecebidas, "Total Geral Recebido");
    LB_BoiAReceber->setText(plainTotal(boiA));
    LB_VacaAReceber->setText(plainTotal(vacaA));
    LB_GeralAReceber->setText(plainTotal(geralA));
    LB_BoiRecebido->setText(plainTotal(boiR));
    LB_VacaRecebido->setText(plainTotal(vacaR));
    LB_GeralRecebido->setText(plainTotal(geralR));
    // Plain numbers; an empty total counts as 0.
    LB_DiferencaMachos->setText(plainNumberText(boiA.toDouble() - boiR.toDouble()));
    LB_DiferencaFemeas->setText(plainNumberText(vacaA.toDouble() - vacaR.toDouble()));
    LB_DiferencaTotal->setText(plainNumberText(geralA.toDouble() - geralR.toDouble()));
}

// Remembers orders by number instead of by row, since rows may shift when orders come or go. An
// inactive table returns true with nothing done, and a list that was empty before counts as found.
bool TF_RecebimentoGado::atualizaMantendoPosicao()
{
    if (!MainTable->isActive())
        return true;
    const QString chave = QStringLiteral("Número Ordem Compra");
    const int coluna = MainTable->fieldByName(chave)->index();
    const QVariant atual = MainTable->isEmpty() ? QVariant() : MainTable->fieldByName(chave)->value();
    QVariantList selecionadas;
    QItemSelectionModel* selecao = DBGrid1->selectionModel();
    if (selecao)
        for (const QModelIndex& i : selecao->selectedRows())
            selecionadas << MainTable->valueAt(i.row(), coluna);
    const int colunaAtual = DBGrid1->currentIndex().column();
    const int rolagemV = DBGrid1->verticalScrollBar()->value();
    const int rolagemH = DBGrid1->horizontalScrollBar()->value();
    const QString aviso = StatusLine->text(); // about the current order, which stays current

    // Not B_LocalizaClick: that would also reload the scale parameters and restart the live
    // watcher for a company that has not changed.
    abreOrdensETotais();

    const bool achou = atual.isNull() || MainTable->locate(chave, atual);
    if (selecao) {
        QItemSelection linhas;
        for (int row = 0; row < MainTable->recordCount(); ++row)
            if (selecionadas.contains(MainTable->valueAt(row, coluna)))
                linhas.select(DBGrid1->model()->index(row, 0),
                              DBGrid1->model()->index(row, DBGrid1->model()->columnCount() - 1));
        // The selection is rebuilt first; the current cell is then set with NoUpdate, which leaves
        // that selection alone.
        selecao->select(linhas, QItemSelectionModel::ClearAndSelect);
        if (achou && colunaAtual >= 0 && !MainTable->isEmpty())
            selecao->setCurrentIndex(DBGrid1->model()->index(MainTable->currentRow(), colunaAtual),
                                     QItemSelectionModel::NoUpdate);
    }
    // Scroll positions come last because setting the current cell can make the view scroll to it.
    DBGrid1->verticalScrollBar()->setValue(rolagemV);
    DBGrid1->horizontalScrollBar()->setValue(rolagemH);
    // Moving through the reopened table may have cleared the message. It returns only if its order
    // is still the current one.
    if (achou)
        StatusLine->setText(aviso);
    return achou;
}

// A workstation without parameters of its own takes the company's scale name, put in upper case:
// "toledo 9091" becomes "TOLEDO 9091". If the company has no row either, Balanca stays as
// carregaParametrizacao left it.
void TF_RecebimentoGado::carregaParametroPeriferico()
{
    const int empresa = empresaDaLinha();
    parametroPeriferico = carregaParametrizacao(empresa, NomeEstacao());
    if (!parametroPeriferico.Parametrizado) {
        Q_BalancaPec->close();
        Q_BalancaPec->paramByName(QStringLiteral("codigo_empresa")).setValue(double(empresa));
        Q_BalancaPec->open();
        if (!Q_BalancaPec->isEmpty())
            parametroPeriferico.Balanca =
                Q_BalancaPec->fieldByName(QStringLiteral("balanca"))->asString().toUpper();
    }
}

void TF_RecebimentoGado::DBLookupComboBox1Click()
{
    if (!m_filling)
        B_LocalizaClick();
}

// Three outcomes: an incomplete text only clears the message, a complete but impossible date such
// as 31/02/2026 shows one and leaves the list alone, and a real date refreshes.
void TF_RecebimentoGado::AdrockDateTimeEdit1Change(const QString& text)
{
    // Only once every digit of the date has been typed, not on every key: a date still
    // being typed is not an invalid one.
    StatusLine->clear();
    if (!AdrockDateTimeEdit1->hasAcceptableInput())
        return;
    if (!dataAbate().isValid()) {
        StatusLine->setText(tr("Data inválida: %1").arg(text));
        return;
    }
    B_LocalizaClick();
}

void TF_RecebimentoGado::B_AlteraClick()
{
    TCF_RecebimentoGado::B_AlteraClick();
    if (MainTable->isEmpty())
        return;
    StatusLine->clear();
    // Copied by value because the refresh reopens MainTable, after which the current row may be a
    // different order.
    const QVariant ordem = MainTable->fieldByName(QStringLiteral("Número Ordem Compra"))->value();
    // Quantities, totals and colours reflect what was recorded, on the same order.
    const auto refresh = qScopeGuard([this, ordem] {
        // The scope guard runs this even if Mostra throws. It goes through guarded because an
        // exception leaving a scope guard's destructor would end the program.
        guarded(this, [this, ordem] {
            B_LocalizaClick();
            MainTable->locate(QStringLiteral("Número Ordem Compra"), ordem);
        });
    });
    m_detalhe->Mostra(MainTable, empresaDaLinha());
}

void TF_RecebimentoGado::B_PrintClick()
{
    Grid = DBGrid1;
    TCF_RecebimentoGado::B_PrintClick();
}

QString TF_RecebimentoGado::listingSubtitle() const
{
    // Both values go into a single arg call, so a line name that contains "%2" is not mistaken for
    // the date's place. An invalid date prints as nothing.
    const QDate date = dataAbate();
    return tr("Linha Produção: %1 - Data do Abate: %2")
        .arg(DBLookupComboBox1->currentText(),
             date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Runs after each opening, once the fields exist, and skips a money field the query does not
// return. 3000 shows as "3.000,00" under Brazilian number settings.
void TF_RecebimentoGado::MainTableAfterOpen()
{
    TCF_RecebimentoGado::MainTableAfterOpen();
    for (const char* money : {"Valor Total", "Valor Total Geral"})
        if (Field* f = MainTable->findField(QString::fromUtf8(money)))
            f->setDisplayFormat(QStringLiteral("##,###,##0.00"));
}

} // namespace tulka
