/*
 * Drives the receiving windows with mouse and keys for the one order in m_dados, from the board to
 * the closed receipt. percorre opens the board and its detail window, and noDetalhe runs the
 * stages in an order that matters: the ticket and the receipt read the weighing made before them.
 * Modal windows are answered through abreModais, nested as the windows nest. The main saves go
 * through tentativa, which can run them under an injected fault and then again, while passo
 * reports progress and can stop the run. Failures travel as exceptions up to percorre, which
 * returns them as text.
 */
#include "Jornada.h"

#include "ApoioTeste.h"
#include "DBGrid.h"
#include "DatasetModel.h"
#include "Field.h"
#include "JanelasModais.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "TDBChaveAcessoEdit.h"
#include "TF_LoginOrdemCompra.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_RecebimentoConferenciaDocumentacao.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalhePesagem.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TicketExport.h"
#include "TicketSetupDialog.h"
#include "U_TULKA.h"
#include "VisorPeso.h"
#include "WeighingTicket.h"
#include "WindowFocus.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tulka::e2e {

namespace {

// The window in front again after a message or a wait, as a user's click makes it.
void ativa(QWidget* w)
{
    QWidget* janela = w->window();
    exige(tulka::test::activate(janela),
          QStringLiteral("a janela %1 não ficou à frente").arg(janela->objectName()));
}

void clica(QWidget* w)
{
    // A disabled widget ignores a click, so it is named here instead of letting some later step
    // fail without a visible cause.
    exige(w && w->isVisible() && w->isEnabled(),
          QStringLiteral("%1 não está disponível").arg(w ? w->objectName() : QStringLiteral("?")));
    ativa(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

void digita(QWidget* w, const QString& texto)
{
    ativa(w);
    w->setFocus(Qt::TabFocusReason);
    // The result is not needed: the check below tests the focus again and says where it went
    // instead.
    QTest::qWaitFor([w] { return w->hasFocus(); }, 10000);
    exige(w->hasFocus(), QStringLiteral("%1 não recebe o foco (foco em %2, janela ativa %3)")
                             .arg(w->objectName(),
                                  QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                              : QStringLiteral("-"),
                                  QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                               : QStringLiteral("-")));
    // Typing would add to what a line box holds, so it is emptied first. The cursor goes to 0 for
    // boxes with an input mask, where it could otherwise stand behind blank places.
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Delete);
        l->setCursorPosition(0);
    }
    QTest::keyClicks(w, texto);
}

// Leaves a box with Tab, which runs its exit checks.
void sai(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Tab);
}

void clicaAba(QTabWidget* abas, QWidget* pagina)
{
    QTabBar* barra = abas->tabBar();
    ativa(abas);
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    // A page may refuse to be left, and then the click changes nothing; later steps would look for
    // widgets on a hidden page.
    exige(abas->currentWidget() == pagina, QStringLiteral("a aba %1 não abriu").arg(pagina->objectName()));
}

// A click on a grid's row, as a user picks a record.
void clicaLinha(DBGrid* grade, int linha)
{
    // A row outside the model, such as -1 when no record is current, gives an invalid rectangle
    // and stops here.
    const QRect r = grade->visualRect(grade->model()->index(linha, 0));
    exige(r.isValid(),
          QStringLiteral("a linha %1 de %2 não está à vista").arg(linha).arg(grade->objectName()));
    ativa(grade);
    // Item views take their mouse events on the viewport, and visualRect uses its coordinates.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
}

// Runs a query that must have an :ORDEM parameter and returns its first field, or 0 without a row.
// :VALOR is bound when a valid value is given, so the SQL and the argument have to agree.
double escalar(const QString& sql, double ordem, const QVariant& valor = {})
{
    Query q;
    q.setSql(sql);
    q.paramByName(QStringLiteral("ORDEM")).setValue(ordem);
    if (valor.isValid())
        q.paramByName(QStringLiteral("VALOR")).setValue(valor);
    q.open();
    return q.isEmpty() ? 0 : q.field(0)->asFloat();
}

} // namespace

Jornada::Jornada(DadosJornada dados, test::ScriptedMessages& mensagens)
    : m_dados(std::move(dados)), m_mensagens(mensagens)
{
}

Jornada::~Jornada() = default;

// These names must match the ones handed to tentativa, which passes them to injetaFalha. The tare,
// the reopening and the final closing also run through tentativa but are not listed.
QStringList Jornada::passosComFalha()
{
    return {QStringLiteral("pesagem-bruto"), QStringLiteral("recebimento"), QStringLiteral("nota-fiscal"),
            QStringLiteral("fechamento")};
}

void Jornada::desligaBalanca()
{
    // Both lines do nothing when no simulator was started, so this can be called at any point, as
    // percorre does at its end.
    m_balanca.reset();
    QFile::remove(m_dados.portaBalanca); // the link the simulator left
}

void Jornada::ligaBalanca(double peso)
{
    // The new simulator puts its link at the same path, so the former one has to be gone first.
    // The windows keep using one port name while the weight behind it changes.
    desligaBalanca();
    // A settled truck: the scale climbs to the weight and stays there, as the station's
    // Toledo sends it (with its check byte).
    m_balanca = std::make_unique<teste::Simulador>(QStringList{
        QStringLiteral("--model"), QStringLiteral("toledo"), QStringLiteral("--weight"),
        QString::number(peso), QStringLiteral("--start-weight"), QStringLiteral("0"),
        QStringLiteral("--motion-ms"), QStringLiteral("300"), QStringLiteral("--noise"), QStringLiteral("0"),
        QStringLiteral("--check-byte"), QStringLiteral("--rate"), QStringLiteral("20"),
        QStringLiteral("--pty"), QStringLiteral("--link"), m_dados.portaBalanca});
    exige(m_balanca->iniciado(),
          QStringLiteral("o simulador da balança não iniciou: %1").arg(m_balanca->saida()));
}

void Jornada::passo(const QString& nome)
{
    // Lets pending paints and events through, so that aposPasso sees the windows in their current
    // state.
    QApplication::processEvents();
    if (aposPasso)
        aposPasso(nome);
    if (nome == ultimoPasso) {
        // percorre tells this wanted stop from a real failure by the flag. The stop uses the same
        // exception because abreModais then closes the open windows on the way out.
        m_parou = true;
        throw FalhaJornada(QStringLiteral("parou em %1").arg(nome));
    }
}

// Runs a click and checks its effect through feito. Without a fault, one click must do it and show
// nothing but confirmations. With a fault, the first click must leave the work undone and tell the
// user, and after reparaFalha a second click must complete it. Both clique and feito may therefore
// run twice and must not rely on state from the first time.
void Jornada::tentativa(const QString& nome, const std::function<void()>& clique,
                        const std::function<bool()>& feito)
{
    const bool injetada = injetaFalha && injetaFalha(nome);
    // While the fault lasts even the check may fail: then nothing was done.
    auto concluido = [&] {
        try {
            return feito();
        } catch (const std::exception&) {
            return false;
        }
    };
    // Messages are judged from this index on, so those of earlier steps do not count. With 4 shown
    // before the click and 6 after it, entries 4 and 5 are this step's.
    const int antes = int(m_mensagens.shown.size());
    auto novas = [&] {
        return m_mensagens.texts().mid(antes).join(QStringLiteral(" | "));
    };
    // A click whose window does not open because of the fault is a failed attempt.
    auto tenta = [&] {
        try {
            clique();
        } catch (const FalhaJornada&) {
            // The failure is forgiven when a fault was injected and the user was told something;
            // otherwise it is a real one.
            if (!injetada || int(m_mensagens.shown.size()) == antes)
                throw;
        }
    };
    tenta();
    if (injetada) {
        // Uses concluido, which reads an exception as not done, since the check may need the very
        // connection that the fault has broken.
        exige(!concluido(), QStringLiteral("%1: a falha não foi percebida").arg(nome));
        exige(int(m_mensagens.shown.size()) > antes, QStringLiteral("%1: falhou sem mensagem").arg(nome));
        m_mensagensFalha << QStringLiteral("%1: %2").arg(nome, novas());
        if (reparaFalha)
            reparaFalha(nome);
        // Called directly this time, and feito too: once the fault is repaired, an exception is a
        // failure of the journey.
        clique();
        exige(feito(), QStringLiteral("%1: não concluiu ao tentar de novo (%2)").arg(nome, novas()));
        // Leaves before the check on message kinds, because the fault's own messages are expected
        // here.
        return;
    }
    exige(feito(), QStringLiteral("%1: não concluiu (%2)").arg(nome, novas()));
    // The step's own questions ("Confirma ...?") are answered; anything else is a fault.
    for (qsizetype i = antes; i < m_mensagens.shown.size(); ++i)
        exige(m_mensagens.shown.at(i).kind == MessageKind::Confirmation,
              QStringLiteral("%1: mensagem inesperada: %2").arg(nome, m_mensagens.shown.at(i).text));
}

// The list is empty when the journey got through or stopped at ultimoPasso. Otherwise it holds the
// one failure that ended it, since nothing runs on after a throw.
QStringList Jornada::percorre()
{
    m_parou = false;
    QStringList problemas;
    try {
        m_quadro = std::make_unique<TF_RecebimentoGado>();
        m_quadro->show();
        exige(QTest::qWaitForWindowExposed(m_quadro.get()), QStringLiteral("o quadro não apareceu"));
        // locate finds the order's row; the click below then picks it with the mouse, as the user
        // would.
        exige(m_quadro->MainTable->locate(QStringLiteral("Número Ordem Compra"), m_dados.ordem),
              QStringLiteral("a ordem %1 não está no quadro").arg(m_dados.ordem));
        clicaLinha(m_quadro->DBGrid1, m_quadro->MainTable->currentRow());
        passo(QStringLiteral("quadro"));
        // The whole rest of the journey happens inside this call, within the detail window's modal
        // loop.
        abreModais([&] { clica(m_quadro->B_Altera); },
                   {etapa<TF_RecebimentoGadoDetalhe>([&](TF_RecebimentoGadoDetalhe* d) { noDetalhe(d); })});
        passo(QStringLiteral("quadro-final"));
    } catch (const FalhaJornada& f) {
        if (!m_parou)
            problemas << f.texto() + QStringLiteral(" [mensagens: %1]")
                                         .arg(m_mensagens.texts().join(QStringLiteral(" | ")));
    } catch (const std::exception& e) {
        problemas << QString::fromUtf8(e.what());
    }
    // Reached after success and failure alike. Windows left over are closed before the board, and
    // the scale is stopped last.
    for (QWidget* w : janelasVisiveis())
        if (w != m_quadro.get())
            w->close();
    if (m_quadro)
        m_quadro->close();
    desligaBalanca();
    return problemas;
}

void Jornada::noDetalhe(TF_RecebimentoGadoDetalhe* d)
{
    exige(QTest::qWaitForWindowExposed(d), QStringLiteral("o detalhe não apareceu"));
    passo(QStringLiteral("detalhe"));
    clicaAba(d->PageControl1, d->TabPesagem);
    // The truck stands on the scale loaded: the gross weight.
    ligaBalanca(m_dados.pesoBruto);
    pesagem(d, true);
    // Unloaded, it comes back empty: the tare.
    ligaBalanca(m_dados.tara);
    pesagem(d, false);
    desligaBalanca();
    passo(QStringLiteral("detalhe-pesado"));
    ticket(d);
    // Depends on ticket having run just before, which leaves the right weighing current in
    // Q_Pesagem.
    recebimento(d);
    notaFiscal(d);
    fechaOuReabre(d, QStringLiteral("fechamento"), true);
    // The receipt is closed, reopened and closed again, so both directions are exercised and the
    // order ends closed.
    fechaOuReabre(d, QStringLiteral("reabertura"), false);
    fechaOuReabre(d, QStringLiteral("fechamento-final"), true);
    clica(d->B_Sair);
}

// The gross weight makes a new weighing record and the tare completes that same one, so the gross
// visit must come first. What each visit stored is checked in the database and not in the window.
void Jornada::pesagem(TF_RecebimentoGadoDetalhe* d, bool bruto)
{
    using Janela = TF_RecebimentoGadoDetalhePesagem;
    const QString nome = bruto ? QStringLiteral("pesagem-bruto") : QStringLiteral("pesagem-tara");
    const double peso = bruto ? m_dados.pesoBruto : m_dados.tara;
    auto visita = [&] {
        // Finds the record again on each visit, as a repeated attempt starts from the list.
        if (!bruto)
            exige(d->Q_Pesagem->locate(QStringLiteral("Peso Bruto"), m_dados.pesoBruto),
                  QStringLiteral("a pesagem bruta não está na lista"));
        abreModais([&] { clica(bruto ? d->b_IncluiPesagem : d->b_AlteraPesagem); },
                   {etapa<Janela>([&](Janela* j) {
                       // A scale that does not settle within 5 s is not an error yet: the field
                       // then lacks the weight, and the comparison below sends the operator out.
                       QTest::qWaitFor(
                           [j] { return j->lblPesoBruto->estado() == VisorPeso::Estado::Estavel; }, 5000);
                       clica(bruto ? j->b_PesoBruto : j->b_Tara);
                       TDBNumEdit* campo = bruto ? j->DBNumEdit1 : j->DBNumEdit2;
                       if (campo->value() != peso) {
                           // Nothing read: the operator leaves without keeping anything.
                           m_mensagens.answers = {MessageAnswer::No};
                           clica(j->B_Sair);
                           // An unused No would answer some later message. With the queue empty,
                           // questions get Ok or Yes again.
                           m_mensagens.answers.clear();
                           return;
                       }
                       if (bruto)
                           digita(j->DBEdit2, m_dados.placa);
                       passo(nome + QStringLiteral("-lido"));
                       clica(j->B_Grava);
                       // Still open means the save was refused. The window is left without keeping
                       // the data, and tentativa finds the record missing.
                       if (j->isVisible()) {
                           m_mensagens.answers = {MessageAnswer::No};
                           clica(j->B_Sair);
                           m_mensagens.answers.clear();
                       }
                   })});
    };
    tentativa(nome, visita, [&] {
        // Exactly one record is wanted: 0 means nothing was stored, and 2 would mean that a
        // repeated attempt stored the weighing twice.
        return escalar(
                   QStringLiteral("SELECT count(*) FROM tulka_pec.pesagem_gado WHERE id_ordem_compra_gado = "
                                  ":ORDEM AND %1 = :VALOR")
                       .arg(bruto ? QStringLiteral("peso_bruto") : QStringLiteral("tara")),
                   m_dados.ordem, peso) == 1;
    });
    passo(nome);
}

void Jornada::ticket(TF_RecebimentoGadoDetalhe* d)
{
    // Both the dialog and the export below work from the current record of Q_Pesagem, so the
    // weighing is selected first.
    exige(d->Q_Pesagem->locate(QStringLiteral("Peso Bruto"), m_dados.pesoBruto),
          QStringLiteral("a pesagem não está na lista"));
    // Printed on the station's ticket printer through the set-up dialog.
    abreModais([&] { clica(d->b_ImprimeTicket); },
               {etapa<ticket::TicketSetupDialog>([&](ticket::TicketSetupDialog* s) {
                   passo(QStringLiteral("ticket-impressora"));
                   QTest::mouseClick(s->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
               })});
    // And kept as files: the drawn page and the printer's bytes.
    const bool metodoC = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == "METODO_C";
    // Order 42 gets the base name ticket-pesagem-42 in the output folder; the paths of both files
    // are kept in m_tickets.
    const ticket::TicketFiles arquivos =
        ticket::exportTicket(ticket::weighingTicket(pesagem::valoresTicket(*d->Q_Pesagem, metodoC)),
                             m_dados.saida.path(), QStringLiteral("ticket-pesagem-%1").arg(m_dados.ordem));
    m_tickets << arquivos.pdf << arquivos.escp;
    passo(QStringLiteral("ticket"));
}

// One click leads through three windows: the document check, the login and the editor. Their
// etapas are prepared first and handed over in that order, since abreModais matches them one by
// one and fails when one does not open.
void Jornada::recebimento(TF_RecebimentoGadoDetalhe* d)
{
    using Editor = TF_RecebimentoGadoDetalheRecebimento;
    clicaAba(d->PageControl1, d->TabRecebimento);
    // Read before the click, from the weighing that ticket left current.
    const QString pesagemId = d->Q_Pesagem->fieldByName(QStringLiteral("id_pesagem_gado"))->asString();
    auto conferencia =
        etapa<TF_RecebimentoConferenciaDocumentacao>([&](TF_RecebimentoConferenciaDocumentacao* c) {
            digita(c->DBE_Nome, m_dados.responsavel);
            digita(c->DBE_Cpf, m_dados.cpfResponsavel);
            passo(QStringLiteral("conferencia"));
            clica(c->B_Confirmar);
        });
    auto login = etapa<TF_LoginOrdemCompra>([&](TF_LoginOrdemCompra* l) {
        digita(l->Edit1, m_dados.usuarioLogin);
        digita(l->Edit2, m_dados.senhaLogin);
        passo(QStringLiteral("login"));
        clica(l->B_Ok);
    });
    auto editor = etapa<Editor>([&](Editor* e) {
        exige(QTest::qWaitForWindowExposed(e), QStringLiteral("o recebimento não apareceu"));
        clicaAba(e->PageControl1, e->TS_Transporte);
        // The code is typed when the box is shown and still empty, so a value the window filled in
        // itself is kept.
        if (e->DBE_CodigoPesagem->isVisible() && e->DBE_CodigoPesagem->text().isEmpty()) {
            digita(e->DBE_CodigoPesagem, pesagemId);
            sai(e->DBE_CodigoPesagem);
        }
        digita(e->DBE_Placa, m_dados.placa);
        sai(e->DBE_Placa);
        digita(e->DBE_UFPlaca, m_dados.ufPlaca);
        sai(e->DBE_UFPlaca);
        digita(e->DBE_Transportadora, m_dados.transportadora);
        sai(e->DBE_Transportadora);
        digita(e->DBE_CodigoMotorista, m_dados.motorista);
        sai(e->DBE_CodigoMotorista);
        passo(QStringLiteral("recebimento-transporte"));
        clicaAba(e->PageControl1, e->TS_Itens);
        itens(e);
        // A save that succeeds hides the editor, and that is the sign looked for. Under a fault it
        // stays open with its data, and the second click saves from the same window.
        tentativa(
            QStringLiteral("recebimento"), [&] { clica(e->B_Grava); }, [e] { return !e->isVisible(); });
    });
    abreModais([&] { clica(d->SpeedButton5); }, {conferencia, login, editor});
    passo(QStringLiteral("recebimento"));
}

// Items by species (the order's, put in by the plant's automatic items) and each one's pen.
// A plant that weighs the items by pen adds that window here, after the pens.
void Jornada::itens(TF_RecebimentoGadoDetalheRecebimento* e)
{
    using Item = TF_RecebimentoGadoDetalheRecebimentoDetalhe;
    // Without this check an order without items would skip the loop and look like a success.
    exige(e->Q_Item->recordCount() > 0, QStringLiteral("o recebimento não trouxe os itens da ordem"));
    passo(QStringLiteral("recebimento-itens"));
    for (int linha = 0; linha < e->Q_Item->recordCount(); ++linha) {
        clicaLinha(e->DBG_Itens, linha);
        // The full quantity goes in as living animals, with none dead or rejected: an item of 20
        // is entered as 20, 0 and 0.
        const QString cabecas =
            QString::number(e->Q_Item->fieldByName(QStringLiteral("Quantidade"))->asFloat());
        abreModais(
            [&] { clica(e->SB_AlteraItem); }, {etapa<Item>([&](Item* w) {
                clica(w->SB_IncluiCurral);
                // Each item gets a pen of its own, counted up from the first: with primeiroCurral
                // 5, three items go to pens 5, 6 and 7.
                digita(w->DBE_Local, QString::number(m_dados.primeiroCurral + linha));
                digita(w->DBE_Vivos, cabecas);
                digita(w->DBE_Mortos, QStringLiteral("0"));
                digita(w->DBE_Rejeitados, QStringLiteral("0"));
                // The pen is confirmed before the item is saved, as it is a record of its own
                // within the item's window.
                clica(w->SB_ConfirmaCurral);
                passo(QStringLiteral("item-%1-curral").arg(linha + 1));
                clica(w->B_Grava);
                // A refused save leaves the window open, and the last message shown gives the
                // reason.
                exige(!w->isVisible(),
                      QStringLiteral("o item %1 não gravou: %2").arg(linha + 1).arg(m_mensagens.lastText()));
            })});
    }
}

// Builds an access key that fits the order: 2 digits of state, 4 of year and month, 14 of issuer,
// 5 for model and series, 9 of invoice number and 9 fixed ones make 43, and the check digit makes
// 44.
QString Jornada::chaveNFe() const
{
    // The producer's document as the tax office writes it in the key: the property's CNPJ,
    // or the producer's CPF padded to 14 digits; and the code of the property's state.
    Query q;
    // Punctuation is stripped from the documents first. nullif turns an empty CNPJ into Null, so
    // that coalesce moves on to the owner's document, where an 11-digit CPF gains three leading
    // zeros. The state comes from the city of the property's postal code, compared without
    // hyphens, with 51 when no city is found.
    q.setSql(QStringLiteral(
        "SELECT coalesce(nullif(regexp_replace(coalesce(p.cnpj_propriedade, ''), '\\D', '', 'g'), ''),"
        "                lpad(regexp_replace(coalesce(e.cpf_cnpj, ''), '\\D', '', 'g'), 14, '0')) AS "
        "emitente,"
        "       coalesce((SELECT uf.codigo_orgao_sefaz FROM tulka_fin.cep c"
        "                   JOIN tulka_fin.cidade ci ON ci.codigo = c.codigo_cidade"
        "                   JOIN tulka_mat.estado uf ON uf.uf = ci.uf"
        "                  WHERE replace(c.cep, '-', '') = replace(p.cep, '-', '')), 51) AS uf"
        "  FROM tulka_pec.ordem_compra_gado o"
        "  JOIN tulka_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural"
        "  JOIN tulka_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario"
        " WHERE o.id_ordem_compra_gado = :ORDEM"));
    q.paramByName(QStringLiteral("ORDEM")).setValue(m_dados.ordem);
    q.open();
    exige(!q.isEmpty(), QStringLiteral("a ordem não tem produtor e propriedade"));
    // The month comes from today's date, and the number is padded to nine places: 123 becomes
    // 000000123. Model and series here agree with the 55 and the 1 that notaFiscal enters.
    QString k = QString::number(q.fieldByName(QStringLiteral("uf"))->asInteger()).rightJustified(2, u'0') +
                QDate::currentDate().toString(QStringLiteral("yyMM")) +
                q.fieldByName(QStringLiteral("emitente"))->asString() + QStringLiteral("55001") +
                QString::number(m_dados.numeroNota).rightJustified(9, u'0') + QStringLiteral("112345678");
    // Modulo 11 check digit: from the right, the digits are multiplied by 2 to 9, and the ninth
    // starts at 2 again. A sum of 600 leaves 6 and gives 11 - 6 = 5; remainders 0 and 1 would give
    // 11 and 10, which are not single digits, so both become 0.
    int soma = 0, peso = 2;
    for (int i = k.size() - 1; i >= 0; --i) {
        soma += k.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return k + QString::number(soma % 11 <= 1 ? 0 : 11 - soma % 11);
}

void Jornada::notaFiscal(TF_RecebimentoGadoDetalhe* d)
{
    clicaAba(d->PageControl1, d->TabNotaFiscal);
    // Computed before the window opens, so a missing producer or property fails here and not
    // inside an etapa.
    const QString chave = chaveNFe();
    abreModais(
        [&] { clica(d->SpeedButton11); }, {etapa<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* n) {
            // The model by the keyboard, then the key as printed, pasted.
            TDBLookupComboBox* modelo = n->DBLC_ModeloDocumento;
            ativa(modelo);
            modelo->setFocus(Qt::TabFocusReason);
            const int alvo = modelo->findText(QStringLiteral("55 - "), Qt::MatchStartsWith);
            exige(alvo >= 0, QStringLiteral("o modelo 55 não está na lista"));
            // Moves one entry per key, up or down, towards the target. The limit of 20 presses
            // keeps a list that does not react from holding the journey for ever.
            for (int i = 0; i < 20 && modelo->currentIndex() != alvo; ++i)
                QTest::keyClick(modelo, modelo->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
            // Leaving the model for the NF-e takes the user to its access key.
            sai(modelo);
            // The move to the key box may come a moment after the Tab; the check that follows
            // decides.
            QTest::qWaitFor([n] { return n->DBE_ChaveAcesso->hasFocus(); }, 2000);
            exige(n->DBE_ChaveAcesso->hasFocus(), QStringLiteral("a chave de acesso não recebe o foco"));
            QString impressa;
            // Groups of four with blanks between, as on paper: 44 digits make 11 groups and 54
            // characters once the last blank is trimmed. The box has to take the key in this form.
            for (int i = 0; i < chave.size(); i += 4)
                impressa += chave.mid(i, 4) + u' ';
            QApplication::clipboard()->setText(impressa.trimmed());
            QTest::keyClick(n->DBE_ChaveAcesso, Qt::Key_V, Qt::ControlModifier);
            digita(n->DBE_Numero, QString::number(m_dados.numeroNota));
            digita(n->DBE_Serie, QStringLiteral("1"));
            digita(n->DBE_ValorTotal, m_dados.valorNota);
            sai(n->DBE_ValorTotal);
            clicaAba(n->PageControl1, n->TS_Itens);
            // The items are generated once the header fields are filled in, and an invoice without
            // items is stopped before the save.
            clica(n->B_GerarItens);
            exige(n->Q_ItemNotaFiscal->recordCount() > 0, QStringLiteral("a nota não gerou itens"));
            // This step comes before the save, so a journey told to stop at nota-fiscal leaves the
            // invoice filled in but not stored. nota-gravada below marks the stored one.
            passo(QStringLiteral("nota-fiscal"));
            tentativa(
                QStringLiteral("nota-fiscal"), [&] { clica(n->B_Grava); }, [n] { return !n->isVisible(); });
        })});
    passo(QStringLiteral("nota-gravada"));
}

void Jornada::fechaOuReabre(TF_RecebimentoGadoDetalhe* d, const QString& nome, bool fechar)
{
    // notaFiscal ends on another tab, so the receipt's tab is brought back before its button is
    // clicked.
    clicaAba(d->PageControl1, d->TabRecebimento);
    // One button closes and reopens, so success is judged by the state reached: recebimentoFechado
    // must equal fechar.
    tentativa(
        nome, [&] { clica(d->B_FecharRecebimento); },
        [d, fechar] { return d->recebimentoFechado() == fechar; });
    passo(nome);
}

} // namespace tulka::e2e
