// The receipt editor's supplier, vehicle and transport boxes: what each checks and fills in
// when it is left.
#include "TF_RecebimentoGadoDetalheRecebimento.h"

#include "AbaPesagemRecebimento.h"
#include "AbrePesquisa.h"
#include "AvisoOutraEstacao.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "PesagemItemStatements.h"
#include "Query.h"
#include "RecebimentoStatements.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "TeclaPesquisa.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "widgets/AlinhaColunas.h"
#include "widgets/FocoControle.h"
#include "widgets/SomenteLeitura.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <libpq-fe.h>
#include <memory>
#include <utility>

namespace tulka {

namespace {

using namespace recebimento;

// Sets both roles because labels and panels draw their background from Window and input boxes from
// Base. A label does not fill its background by default, so without setAutoFillBackground() the
// colour would not appear.
void pinta(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// What a date box shows when nothing has been typed. The slashes and colons stay after trimmed(),
// so a test for blank text alone would take an empty box for a filled one.
const QString mascaraVazia = QStringLiteral("  /  /       :  :  ");

} // namespace

// ---- exit checks -------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::CodigoPecuaristaExit()
{
    Query* r = Q_Recebimento();
    // Unlike most of the other checks, this one goes on when the record is not being edited: the
    // supplier is still verified, and each write below tests isEditing() for itself.
    if (!r->isActive() || r->currentRow() < 0)
        return;
    Field* nome = r->fieldByName(QStringLiteral("Pecuarista"));
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Pecuarista"))->value();
    // No code is a valid state: the name is cleared and the box can be left without a message.
    if (vazioOuZero(codigo)) {
        if (r->isEditing())
            nome->setValue(QVariant());
        return;
    }
    Query q;
    q.setSql(pecuaristaSql());
    q.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigo);
    q.open();
    if (q.isEmpty()) {
        // Cleared before the message, so the previous supplier's name does not stand beside a code
        // that was not found.
        if (r->isEditing())
            nome->setValue(QVariant());
        showInformation(tr("O Código selecionado não é um pecuarista válido! "));
        throw Abort();
    }
    if (r->isEditing()) {
        nome->setValue(q.fieldByName(QStringLiteral("nome"))->value());
        // Keeps the supplier's entity for the property search, which lists by this value.
        r->fieldByName(QStringLiteral("id_entidade_proprietario"))
            ->setValue(q.fieldByName(QStringLiteral("id_entidade"))->value());
    }
    // Tested after the fields are filled, so the user sees the name of the supplier being refused.
    if (q.fieldByName(QStringLiteral("ativa"))->asFloat() == 0) {
        showError(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                     "Entidades! "));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoPropriedadeExit()
{
    Query* r = Q_Recebimento();
    // Every path below writes the description, so there is nothing to do outside editing.
    if (!r->isActive() || r->currentRow() < 0 || !r->isEditing())
        return;
    Field* descricao = r->fieldByName(QStringLiteral("Propriedade Rural"));
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Propriedade Rural"))->value();
    if (vazioOuZero(codigo)) {
        descricao->setValue(QVariant());
        return;
    }
    // The block is looked at only for a supplier other than the order's, and before the
    // description is fetched. A blocked property is left with no description.
    if (DBCB_FornecedorDiferente->isChecked()) {
        if (const auto bloqueio = propriedadeBloqueada(codigo)) {
            showWarning(bloqueio->texto, bloqueio->titulo);
            descricao->setValue(QVariant());
            throw Abort();
        }
    }
    const QVariant d = BuscaValor(QStringLiteral("tulka_pec.propriedade_rural"), QStringLiteral("descricao"),
                                  QStringLiteral("id_propriedade_rural"), codigo);
    // Written before the test, so a code with no match also wipes the description of the previous
    // one.
    descricao->setValue(d);
    if (d.isNull()) {
        // Format 'f' with no decimals prints the code in full: 1234567 appears as 1234567, where
        // the default format would give 1.23457e+06.
        showInformation(
            tr("Propriedade Rural não cadastrada: %1").arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoPesagemExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Pesagem Gado"))->value();
    // An empty code returns without clearing anything, so journey data already in the receipt
    // stays.
    if (vazio(codigo))
        return;
    Query q;
    // The order is part of the condition, so a weighing that exists under another order is
    // reported as not found here.
    q.setSql(QStringList{
        QStringLiteral("SELECT km_rodado, data_embarque, data_chegada, motorista, placa_caminhao, uf_placa"),
        QStringLiteral(
            "  FROM tulka_pec.pesagem_gado WHERE id_pesagem_gado = :ID AND id_ordem_compra_gado = :ORDEM")});
    q.paramByName(QStringLiteral("ID")).setValue(codigo);
    q.paramByName(QStringLiteral("ORDEM")).setValue(m_contexto.ordem.id);
    q.open();
    if (q.isEmpty()) {
        showInformation(tr("Pesagem %1 não encontrada nesta Ordem de Compra!")
                            .arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
    // Copies the value as it is, nulls included: a blank in the weighing replaces whatever the
    // receipt held.
    auto copia = [&](const char* de, const char* para) {
        r->fieldByName(QString::fromUtf8(para))->setValue(q.fieldByName(QString::fromLatin1(de))->value());
    };
    copia("km_rodado", "KM Recebimento");
    copia("data_embarque", "Data Embarque");
    copia("data_chegada", "Chegada");
    copia("motorista", "Motorista");
    // The weighing keeps its mask's space in the plate ("ABC 1D23"); the receipt and the fleet
    // register keep the plate without it, and the vehicle is looked up by that form.
    r->fieldByName(QStringLiteral("Placa"))
        ->setValue(q.fieldByName(QStringLiteral("placa_caminhao"))->asString().remove(u' '));
    copia("uf_placa", "UF Placa");
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while a
    // parent is not on screen, and the travel time would then be skipped.
    if (!DBE_TempoViagemCabecalho->isHidden()) {
        const QString tempo = tempoViagem(q.fieldByName(QStringLiteral("data_embarque"))->asDateTime(),
                                          q.fieldByName(QStringLiteral("data_chegada"))->asDateTime());
        // An empty travel time is stored as null, not as an empty string.
        r->fieldByName(QStringLiteral("tempo_viagem"))
            ->setValue(tempo.isEmpty() ? QVariant() : QVariant(tempo));
        r->fieldByName(QStringLiteral("tempo"))->setValue(tempo.isEmpty() ? QVariant() : QVariant(tempo));
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoMotoristaExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("codigo_motorista"))->value();
    if (vazioOuZero(codigo)) {
        // Without a code the name box is opened for typing, and the name already there is kept.
        nomeEditavel(DBE_Motorista, true);
        return;
    }
    Query q;
    q.setSql(QStringList{QStringLiteral("SELECT nome, id_entidade FROM tulka_rh.funcionario"),
                         QStringLiteral(" WHERE codigo_funcionario = :CODIGO")});
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    Field* nome = r->fieldByName(QStringLiteral("Motorista"));
    if (q.isEmpty()) {
        nome->setValue(QVariant());
        // Opened before the warning, because the Abort below leaves the method at once.
        nomeEditavel(DBE_Motorista, true);
        showWarning(tr("Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!"));
        throw Abort();
    }
    nome->setValue(q.fieldByName(QStringLiteral("nome"))->value());
    // An inactive driver's name is already in the record at this point. The Abort skips the last
    // line, so the name box keeps the state it had.
    if (EntidadeAtiva(q.fieldByName(QStringLiteral("id_entidade"))->asFloat()) == 0) {
        showError(tr(
            "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        throw Abort();
    }
    // The name now comes from the employee register, so it can no longer be typed over.
    nomeEditavel(DBE_Motorista, false);
}

void TF_RecebimentoGadoDetalheRecebimento::VerificaVeiculo()
{
    Query* r = Q_Recebimento();
    // Hidden first, so that each early return below leaves no stamp from an earlier vehicle on
    // show.
    P_Carimbo->hide();
    if (!r->isActive() || r->currentRow() < 0)
        return;
    const QString placa = r->fieldByName(QStringLiteral("Placa"))->asString().trimmed();
    const QString uf = r->fieldByName(QStringLiteral("UF Placa"))->asString().trimmed();
    // One of the two is enough to go on; only when both are blank is there nothing to look up.
    if (placa.isEmpty() && uf.isEmpty())
        return;
    if (!r->isEditing())
        return;
    // The setting decides only whether the stamp is shown. The lookup and the writes to the record
    // happen either way.
    P_Carimbo->setVisible(m_contexto.parametros.informarVeiculoPonto1 == 1);
    const Veiculo v = buscaVeiculo(placa, uf);
    Field* carimbo = r->fieldByName(QStringLiteral("carimbo_recepcao"));
    Field* codigo = r->fieldByName(QStringLiteral("equipamento_codigo"));
    const QColor verde(0, 0xB9, 0), vermelho(Qt::red);
    // A vehicle that is not found is accepted without a message. Its code and stamp are cleared so
    // that the receipt does not keep those of the vehicle looked up before.
    if (!v.encontrado) {
        codigo->setValue(QVariant());
        carimbo->setValue(QVariant());
        pinta(P_Carimbo, vermelho);
        P_Carimbo->setText(QString());
        return;
    }
    carimbo->setValue(v.carimbo);
    codigo->setValue(v.codigo);
    // Fills the fleet type only where there is none: with 5 already in the record and 7 on the
    // vehicle, 5 stays. The code and its description are written together so that they match.
    if (vazio(r->fieldByName(QStringLiteral("Codigo Frota"))->value()) && v.tipoVisivel) {
        r->fieldByName(QStringLiteral("Codigo Frota"))->setValue(v.codigoTipo);
        r->fieldByName(QStringLiteral("Descrição Frota"))->setValue(v.descricaoTipo);
    }
    // A known vehicle without a stamp is painted red like an unknown one, but its equipment code
    // stays in the record.
    if (vazio(v.carimbo)) {
        carimbo->setValue(QVariant());
        pinta(P_Carimbo, vermelho);
        P_Carimbo->setText(QString());
    } else {
        pinta(P_Carimbo, verde);
        P_Carimbo->setText(v.carimbo.toString());
    }
}

void TF_RecebimentoGadoDetalheRecebimento::TransportadoraExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("Transportadora"))->value();
    Field* razao = r->fieldByName(QStringLiteral("Razão Social"));
    if (vazioOuZero(codigo)) {
        razao->setValue(QVariant());
        return;
    }
    const QVariant nome =
        BuscaValor(QStringLiteral("tulka_ven.transportadora"), QStringLiteral("razao_social"),
                   QStringLiteral("sequencial_transportadora"), codigo);
    razao->setValue(nome);
    if (nome.isNull()) {
        showInformation(
            tr("Transportadora não cadastrada: %1").arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
    const QVariant entidade =
        BuscaValor(QStringLiteral("tulka_ven.transportadora"), QStringLiteral("id_entidade"),
                   QStringLiteral("sequencial_transportadora"), codigo);
    // Only a warning: without an entity there is no active state to test, so the box can be left
    // and the name stays. An inactive entity, below, stops with an Abort.
    if (entidade.isNull()) {
        showWarning(tr("Atenção! Transportadora não localizada com o código informado!"));
        return;
    }
    if (EntidadeAtiva(entidade.toDouble()) == 0) {
        showError(tr("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                     "Entidades! "));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoFrotaExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("Codigo Frota"))->value();
    Field* descricao = r->fieldByName(QStringLiteral("Descrição Frota"));
    if (vazioOuZero(codigo)) {
        descricao->setValue(QVariant());
        return;
    }
    // The extra condition limits the lookup to types visible to purchasing, so a type that exists
    // but is not visible gets the same message as an unknown code.
    const QVariant d =
        BuscaValor(QStringLiteral("tulka_fro.tipo_frota"), QStringLiteral("descricao"),
                   QStringLiteral("codigo_tipo"), codigo, QStringLiteral("visibilidade_compras = 1"));
    descricao->setValue(d);
    if (d.isNull()) {
        showInformation(
            tr("Tipo de Frota não cadastrado: %1").arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::DataViagemExit(QWidget* sender)
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    // Reports a missing date. If it belongs to the box being left, Abort ends the exit there. If
    // it belongs to the other box, the handler ends normally and the zero timer moves the focus
    // once the current focus change is over; leaving Chegada with Embarque empty sends the user
    // back to Embarque.
    auto pede = [&](TDBDateTimeEdit* box, const QString& texto) {
        showInformation(texto);
        if (box == sender)
            throw Abort();
        QTimer::singleShot(0, box, [box] { focaControle(box); });
    };
    // Embarque is tested first, so when both are missing only it is asked for. The field is tested
    // as well as the text, which covers a box that shows something while the record holds no date.
    if (DBE_Embarque->text() == mascaraVazia || DBE_Embarque->text().trimmed().isEmpty() ||
        r->fieldByName(QStringLiteral("Data Embarque"))->isNull())
        return pede(DBE_Embarque, tr("O Campo Embarque deve ser preenchido! "));
    if (DBE_Chegada->text() == mascaraVazia || DBE_Chegada->text().trimmed().isEmpty() ||
        r->fieldByName(QStringLiteral("Chegada"))->isNull())
        return pede(DBE_Chegada, tr("O Campo Chegada deve ser preenchido! "));
    const QDateTime embarque = r->fieldByName(QStringLiteral("Data Embarque"))->asDateTime();
    const QDateTime chegada = r->fieldByName(QStringLiteral("Chegada"))->asDateTime();
    // A negative span has no "hh:mm" the travel time box could hold.
    if (chegada < embarque) {
        showInformation(tr("A Chegada não pode ser anterior ao Embarque!"));
        throw Abort();
    }
    // Equal departure and arrival also get this far, since only an earlier arrival is refused
    // above.
    const QString tempo = tempoViagem(embarque, chegada);
    r->fieldByName(QStringLiteral("tempo_viagem"))->setValue(tempo.isEmpty() ? QVariant() : QVariant(tempo));
}

} // namespace tulka
