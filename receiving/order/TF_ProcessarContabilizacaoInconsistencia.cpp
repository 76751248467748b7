/*
 * Shows the accounting inconsistencies stored on the server in a grid with a row count, and prints
 * the same rows as a report. The window does not open the query itself: a caller gets it through
 * inconsistencies(), and the query's open and close hooks then set up the columns and the count.
 * showModal() displays the window, and the print button builds the report from the same query. The
 * printed header uses the company and period texts that the constructor prepares, not values from
 * the rows. registerInconsistencyReview() supplies the factory through which the window is
 * created.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "DatasetModel.h"
#include "Field.h"
#include "Formats.h"
#include "Guarded.h"
#include "Query.h"
#include "U_TULKA.h"
#include "report/Report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tulka {

namespace {

// Layout of the printed list (layout units; the printable width of A4 portrait
// between 6.35 mm margins is about 745).
struct ColunaRelatorio
{
    // Source text of the column title, marked for translation in the table and passed through tr()
    // when the label is made.
    const char* titulo;
    const char* campo;
    // Position inside the band. Both are measured from the left edge of the printable area, so
    // left plus width must stay within contentWidth().
    qreal left, width;
    Qt::Alignment alignment;
};

} // namespace

// Builds the window around a closed query. The hooks are attached before anyone can open it, so
// the first opening already gets its captions, widths and count.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(900, 420);

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The error text is selected twice: descricao, cut to 250 characters, is what the grid shows,
    // while the full descricao_erro is kept for the printed list. Both names are used further down
    // and must stay in the statement.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("SELECT i.codigo_empresa, i.data, i.chave, i.especie, i.documento, i.descricao_erro,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) AS descricao"),
        QStringLiteral("  FROM tulka_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" ORDER BY i.data, i.especie")});
    Q_Inconsistencia->afterOpen = [this](Dataset&) {
        Q_InconsistenciaAfterOpen();
    };
    Q_Inconsistencia->afterClose = [this](Dataset&) {
        atualizaTotal();
    };

    DS_Inconsistencia = new DatasetModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(DS_Inconsistencia);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    contentLayout()->addWidget(Grid, 1);

    L_Total = new QLabel(this);
    L_Total->setObjectName(QStringLiteral("L_Total"));
    contentLayout()->addWidget(L_Total);

    B_Imprime = new QPushButton(this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    // Push buttons in a dialog are auto-default unless told otherwise. Without this, pressing
    // Enter could start a print.
    B_Imprime->setAutoDefault(false);
    buttonBar()->insertWidget(1, B_Imprime);
    connectGuarded(B_Imprime, &QPushButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    // Whose books and which day the list belongs to, as the printed header shows them.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // The day comes from the server's clock, not the workstation's. It serves as both ends of the
    // period, so the header shows one day as a range from itself to itself.
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;

    // Runs once the widgets and the query exist, since it uses them unchecked. The query is still
    // closed here, so just the window and button texts are set, and atualizaTotal then shows 0.
    retranslate();
    atualizaTotal();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    // Column captions are stored in the query's fields, so a language change while the list is
    // open has to write them again.
    if (Q_Inconsistencia->isActive())
        Q_InconsistenciaAfterOpen();
}

// Prepares the grid each time the query opens, and again on a language change. It also refreshes
// the total, which needs the rows to be there.
void TF_ProcessarContabilizacaoInconsistencia::Q_InconsistenciaAfterOpen()
{
    const QList<std::pair<QString, QString>> captions{{QStringLiteral("codigo_empresa"), tr("Empresa")},
                                                      {QStringLiteral("data"), tr("Data")},
                                                      {QStringLiteral("chave"), tr("Chave")},
                                                      {QStringLiteral("especie"), tr("Espécie")},
                                                      {QStringLiteral("documento"), tr("Documento")},
                                                      {QStringLiteral("descricao"), tr("Descrição")}};
    // Everything is hidden first and the named fields are then shown, so descricao_erro, or a
    // field added to the statement later, stays out of the grid unless it is listed above.
    for (int i = 0; i < Q_Inconsistencia->fieldCount(); ++i)
        Q_Inconsistencia->field(i)->setVisible(false);
    for (const auto& [name, caption] : captions) {
        Field* f = Q_Inconsistencia->fieldByName(name);
        f->setVisible(true);
        f->setDisplayLabel(caption);
    }
    Q_Inconsistencia->fieldByName(QStringLiteral("data"))->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // The columns are rebuilt after visibility and captions have changed, and before the widths
    // are set, so that the widths apply to the new layout.
    DS_Inconsistencia->resetColumns();
    // Widths go by position in the SELECT order: 0 is codigo_empresa, 1 data, 2 chave, 3 especie,
    // 4 documento. The description comes last and stretches. Reordering the statement means
    // reordering these.
    Grid->setColumnWidth(0, 70);
    Grid->setColumnWidth(1, 85);
    Grid->setColumnWidth(2, 120);
    Grid->setColumnWidth(3, 100);
    Grid->setColumnWidth(4, 110);
    atualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    // A closed query counts as 0, which is why the afterClose hook can call this as well.
    const int rows = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    L_Total->setText(tr("Total:") + plantLocale().toString(rows));
}

// Hands out the window's own query, which the window owns as its parent. The reference is valid
// just as long as the window lives.
Dataset& TF_ProcessarContabilizacaoInconsistencia::inconsistencies()
{
    return *Q_Inconsistencia;
}

void TF_ProcessarContabilizacaoInconsistencia::showModal()
{
    exec();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    CriaRelatorio()->printToDefaultPrinter();
}

// Lays out the report band by band and leaves printing to the caller, who owns the result. It is
// given the same query the grid shows, so both list the same rows.
std::unique_ptr<report::Report> TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio()
{
    using report::reportFont;
    auto rel = std::make_unique<report::Report>();
    rel->title = tr("Relação Inconsistências Contabilização");
    rel->page.orientation = QPageLayout::Portrait;
    rel->page.marginsMm = QMarginsF(6.35, 6.35, 6.35, 19.05);
    rel->setDataset(Q_Inconsistencia);
    // Read after orientation and margins are set, because the usable width depends on them and the
    // positions below are derived from it.
    const qreal w = rel->contentWidth();

    report::Band& header = rel->pageHeader;
    header.height = 68;
    auto* titulo = header.addLabel(QRectF(0, 0, w, 26), rel->title, reportFont(14, true));
    titulo->alignment = Qt::AlignRight;
    header.addLabel(QRectF(0, 32, 72, 16), tr("Empresa:"), reportFont(9, true));
    header.addLabel(QRectF(76, 32, w - 76, 16), sEmpresaContabil, reportFont(9));
    header.addLabel(QRectF(0, 50, 72, 16), tr("Período:"), reportFont(9, true));
    header.addLabel(QRectF(76, 50, w - 76, 16), sPeriodoContabil, reportFont(9));

    // The columns leave small gaps: the first ends at 54 and the next starts at 60, the
    // description ends at 546 and the date starts at 550. The last one takes what remains, 125
    // units when w is 745. The order differs from the grid's.
    const ColunaRelatorio colunas[] = {
        {QT_TR_NOOP("Empresa"), "codigo_empresa", 0, 54, Qt::AlignRight},
        {QT_TR_NOOP("Espécie"), "especie", 60, 76, Qt::AlignLeft},
        {QT_TR_NOOP("Documento"), "documento", 140, 86, Qt::AlignLeft},
        {QT_TR_NOOP("Descrição"), "descricao_erro", 230, 316, Qt::AlignLeft},
        {QT_TR_NOOP("Data"), "data", 550, 66, Qt::AlignLeft},
        {QT_TR_NOOP("Chave"), "chave", 620, w - 620, Qt::AlignLeft},
    };
    report::Band& titulos = rel->columnHeader;
    titulos.height = 20;
    titulos.addRule(QRectF(0, 0, w, 2));
    // The second rule starts at 18 and is 2 thick, so it ends exactly at the band's height of 20
    // and the titles sit between the two lines.
    titulos.addRule(QRectF(0, 18, w, 2));
    report::Band& detalhe = rel->detail;
    detalhe.height = 16;
    for (const ColunaRelatorio& c : colunas) {
        auto* t = titulos.addLabel(QRectF(c.left, 3, c.width, 14), tr(c.titulo), reportFont(8, true));
        t->alignment = c.alignment;
        const QRectF lugar(c.left, 1, c.width, 14);
        // The description prints whole: it wraps and stretches its row.
        auto* v = QLatin1String(c.campo) == QLatin1String("descricao_erro")
                      ? detalhe.addMemo(lugar, QString::fromLatin1(c.campo))
                      : detalhe.addField(lugar, QString::fromLatin1(c.campo));
        v->alignment = c.alignment;
    }

    report::Band& rodape = rel->pageFooter;
    rodape.height = 22;
    rodape.addRule(QRectF(0, 0, w, 2));
    rodape.addLabel(QRectF(0, 4, 300, 14), QStringLiteral("Tulka - Sistemas Corporativos - RB"));
    // The right-hand items are placed back from the right edge. With w at 745 the caption covers
    // 415 to 465, the print time 467 to 597, the page caption 655 to 689 and the page number 691
    // to 745.
    rodape.addLabel(QRectF(w - 330, 4, 50, 14), tr("Emissão:"));
    rodape.addSystem(QRectF(w - 278, 4, 130, 14), report::SystemValue::PrintDateTime);
    rodape.addLabel(QRectF(w - 90, 4, 34, 14), tr("Pag.:"));
    auto* pagina = rodape.addSystem(QRectF(w - 54, 4, 54, 14), report::SystemValue::PageNumber);
    pagina->alignment = Qt::AlignRight;
    return rel;
}

// Must run before the window can be requested through the factory. Each request creates a new,
// parentless window owned by whoever receives the pointer.
void registerInconsistencyReview()
{
    setInconsistencyReviewFactory(
        [] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); });
}

} // namespace tulka
