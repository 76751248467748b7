// The order detail's closing and reopening of all its receipts, in one transaction with the
// outside systems told, and what a change known not to be stored undoes.
#include "TF_RecebimentoGadoDetalhe.h"

#include "BusyWindow.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "DetalheStatements.h"
#include "Formats.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "IntegrationSession.h"
#include "Messages.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "ReceivingNotifications.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_RecebimentoConferenciaDocumentacao.h"
#include "TF_RecebimentoGadoDetalhePesagem.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TicketPrinting.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <libpq-fe.h>
#include <stdexcept>

namespace tulka {

namespace {
const QString lockTimeoutState = QStringLiteral("55P03");

QString chaveTexto(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
}

// The webhook's failure, already in the words the user reads.
class WebhookError : public std::runtime_error
{
public:
    explicit WebhookError(const QString& detalhe)
        : std::runtime_error((QStringLiteral("Erro ao comunicar com o WebHooks \r") + detalhe).toStdString())
    {
    }
};

// The server's wording of an error (the lock time-out one tells the user to wait and try again).
QString palavrasDoServidor(const QString& texto)
{
    try {
        Query q;
        q.setSql(QStringList{QStringLiteral("SELECT pkg_erro.mensagem_erro(:TEXTO) AS mensagem")});
        q.paramByName(QStringLiteral("TEXTO")).setValue(texto);
        q.open();
        const QString mensagem =
            q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("mensagem"))->asString();
        return mensagem.isEmpty() ? texto : mensagem;
    } catch (...) {
        return texto;
    }
}

void executa(const QStringList& sql, const std::function<void(Query&)>& bind = {})
{
    Query q;
    q.setSql(sql);
    if (bind)
        bind(q);
    q.execSql();
}
} // namespace

// ---- closing and reopening -----------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::AtualizaSituacaoFechamento(bool aberto)
{
    m_fechado = !aberto;
    B_FecharRecebimento->setText(aberto ? tr("&Fechar") : tr("&Reabrir"));
    B_FecharRecebimento->setToolTip(aberto ? tr("Fechar Recebimento Gado") : tr("Reabrir Recebimento Gado"));
    for (TSpeedButton* b : {b_IncluiPesagem, b_AlteraPesagem, b_ExcluiPesagem, SpeedButton11, SpeedButton13})
        b->setEnabled(aberto);
    // Closed receipts keep their invoices in sight: "Altera" opens them read-only then.
    SpeedButton1->setEnabled(true);
    habilitaInclusaoExclusao();
}

void TF_RecebimentoGadoDetalhe::FecharReabrirRecebimento(QChar operacao, double idOrdemCompraGado)
{
    executa(detalhe::fecharReabrirSql(), [&](Query& q) {
        q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompraGado);
        q.paramByName(QStringLiteral("OPERACAO")).setValue(QString(operacao));
    });
    AtualizaSituacaoFechamento(operacao != u'F');
}

void TF_RecebimentoGadoDetalhe::ValidaRecebimentoIntegracao(double idOrdemCompraGado)
{
    Query q;
    q.setSql(detalhe::recebimentoIntegracaoSql());
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompraGado);
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("id_recebimento_gado_integra"))->isNull())
        return;
    showError(
        tr("Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração."));
    throw Abort();
}

ReceivingApi* TF_RecebimentoGadoDetalhe::api()
{
    if (!m_apiMade) {
        m_api = makeReceivingApi(Database::byName(Q_Recebimento->databaseName()));
        m_apiMade = true;
    }
    return m_api.get();
}

void TF_RecebimentoGadoDetalhe::NotificaWebhookRecebimento(QChar operacao)
{
    if (!ExisteRecursoApi(QStringLiteral("QuendralWebhooks"), QStringLiteral("RecebimentoAnimais")))
        return;
    try {
        std::unique_ptr<ReceivingWebhook> webhook =
            makeReceivingWebhook(Database::byName(Q_Recebimento->databaseName()));
        if (!webhook)
            return;
        const QString resultado = webhook->Post_RecebimentoAnimais(chaveTexto(idOrdemCompra()),
                                                                   QString(operacao), QStringLiteral("N"));
        if (resultado != QLatin1String("OK"))
            throw WebhookError(resultado);
    } catch (const Abort&) {
        throw;
    } catch (const WebhookError&) {
        throw;
    } catch (const DbError& e) {
        throw WebhookError(e.message());
    } catch (const std::exception& e) {
        throw WebhookError(QString::fromUtf8(e.what()));
    }
}

void TF_RecebimentoGadoDetalhe::recusaSemNotaFiscal(bool fechar)
{
    if (!ExisteRecursoApi(QStringLiteral("QuendralWebhooks"), QStringLiteral("RecebimentoAnimais")))
        return;
    Query q;
    q.setSql(QStringList{QStringLiteral("SELECT 1 FROM tulka_pec.nota_fiscal_produtor"),
                         QStringLiteral(" WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO LIMIT 1")});
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra());
    q.open();
    if (!q.isEmpty())
        return;
    // The webhook sends one document per producer invoice: without one it can tell nothing.
    showError(
        fechar ? tr("A ordem de compra %1 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos "
                    "uma para ser avisado do fechamento. Inclua a nota fiscal na aba \"Notas Fiscais\" e "
                    "feche novamente.")
                     .arg(chaveTexto(idOrdemCompra()))
               : tr("A ordem de compra %1 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos "
                    "uma para ser avisado da reabertura: o recebimento continua fechado.")
                     .arg(chaveTexto(idOrdemCompra())));
    throw Abort();
}

void TF_RecebimentoGadoDetalhe::B_FecharRecebimentoClick()
{
    if (!B_FecharRecebimento->isEnabled())
        return;
    const bool fechar = !m_fechado;
    if (askQuestion(fechar ? tr("Confirma o Fechamento do Recebimento Gado?")
                           : tr("Confirma a Reabertura do Recebimento Gado?"),
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    Database& db = Database::byName(Q_Recebimento->databaseName());
    // What went wrong is told first (a lost connection before its restoring); then the receipts
    // and the caption show what the database holds.
    bool reconectou = false;
    const QMetaObject::Connection restored =
        connect(&db, &Database::connectionRestored, this, [&reconectou] { reconectou = true; });
    const bool anunciava = db.announcesReconnect();
    db.setAnnounceReconnect(false);
    guarded(this, [&] { executaFechamento(fechar); });
    db.setAnnounceReconnect(anunciava);
    disconnect(restored);
    if (reconectou && anunciava && !m_perdaExplicada)
        showInformation(tr("A conexão com o banco de dados foi restabelecida."));
    guarded(this, [this] {
        abreRecebimento();
        atualizaCabecalho();
    });
}

namespace {
// What the outside calls of a closing or reopening left in the log, settled by its fate.
// A log that cannot be written now keeps the outcomes for its next write; what it left
// pending is checked against the order by the replay before anything is sent again.
bool encerraLote(IntegrationLog& log, IntegrationLog::Destino destino, const QString& motivo)
{
    try {
        log.terminaLote(destino, motivo);
        return true;
    } catch (const DbError&) {
        return false;
    }
}
} // namespace

void TF_RecebimentoGadoDetalhe::atualizaCabecalho()
{
    // The header shows the board's row of the order: that row is read again, on the same order.
    if (!MainTable || !MainTable->isActive())
        return;
    const double id = idOrdemCompra();
    MainTable->refresh();
    MainTable->locate(QStringLiteral("Número Ordem Compra"), id);
}

void TF_RecebimentoGadoDetalhe::executaFechamento(bool fechar)
{
    Database& db = Database::byName(Q_Recebimento->databaseName());
    const bool aberto = !m_fechado;
    const double id = idOrdemCompra();
    const tOperacao operacao = fechar ? tOperacao::tInsere : tOperacao::tDelete;
    const tOperacao inversa = fechar ? tOperacao::tDelete : tOperacao::tInsere;
    m_perdaExplicada = false;
    BusyWindow busy(this, StatusLine);
    busy.step(tr("Verificando a conexão com o banco de dados..."));
    Q_Transacao->close();
    Q_Transacao->open();
    Q_Transacao->close();
    recusaSemNotaFiscal(fechar);

    IntegrationLog& registro = IntegrationSession::of(db).log();
    const QString naoGravado =
        fechar
            ? tr("O fechamento da ordem de compra %1 não foi gravado: esta chamada não deve ser reenviada.")
                  .arg(chaveTexto(id))
            : tr("A reabertura da ordem de compra %1 não foi gravada: esta chamada não deve ser reenviada.")
                  .arg(chaveTexto(id));
    // Whether the integration API heard of the change: certainly, possibly (its answer never
    // came whole), or not at all.
    enum class Aviso
    {
        Nenhum,
        Feito,
        Incerto
    } avisoApi = Aviso::Nenhum;
    // Undoes at the API what the database does not hold: the reverse call now when the API
    // answered, or a pending one for the log's replay when its answer never came (the replay
    // sends it once it finds the order as the call says).
    const auto desfazAviso = [&](const QString& motivo) {
        if (avisoApi == Aviso::Nenhum || !m_api)
            return;
        try {
            if (avisoApi == Aviso::Feito) {
                busy.step(tr("Desfazendo o aviso à API de Integração..."));
                m_api->integrarRecebimentoGado(id, inversa);
            } else {
                m_api->agendarRecebimentoGado(id, inversa, motivo);
            }
        } catch (...) {
            // The user reads the first failure; the reverse call is in the log, pending.
        }
    };

    Transaction transaction(db);
    // The log's rows of the outside calls made from here on belong to this closing.
    registro.comecaLote();
    try {
        executa({QStringLiteral("SELECT ") + detalhe::esperaBloqueioSql()});
        busy.step(tr("Aguardando a ordem de compra %1...").arg(chaveTexto(id)));
        executa(detalhe::bloqueiaOrdemSql(),
                [&](Query& q) { q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id); });
        Query situacao;
        situacao.setSql(detalhe::situacaoFechamentoSql());
        situacao.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id);
        situacao.open();
        // Another workstation closed or reopened the order while this one showed it.
        if (situacao.fieldByName(QStringLiteral("fechado"))->asBoolean() == fechar) {
            showError(fechar ? tr("O recebimento desta ordem de compra já foi fechado em outra estação.")
                             : tr("O recebimento desta ordem de compra já foi reaberto em outra estação."));
            throw Abort();
        }
        const QString chave =
            chaveTexto(situacao.fieldByName(QStringLiteral("id_recebimento_principal"))->value());
        auto integracaoProtheus = [&](int op) {
            if (!ExisteIntegracaoProtheus())
                return;
            busy.step(tr("Executando a integração PROTHEUS..."));
            if (!ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus::riRECEBIMENTOANIMAIS, chave, op))
                throw Abort();
        };
        if (fechar) {
            integracaoProtheus(0);
            busy.step(tr("Fechando os recebimentos..."));
            FecharReabrirRecebimento(u'F', id);
        } else {
            busy.step(tr("Verificando a origem dos recebimentos..."));
            ValidaRecebimentoIntegracao(id);
            busy.step(tr("Reabrindo os recebimentos..."));
            try {
                FecharReabrirRecebimento(u'R', id);
            } catch (const DbError& e) {
                if (e.sqlState() == lockTimeoutState)
                    throw;
                showError(e.message());
                throw Abort();
            }
            integracaoProtheus(2);
        }
        // What the database could still refuse at the commit is checked now, before any
        // outside system hears of the change.
        executa({QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")});
        transaction.throwIfAborted();
        busy.step(tr("Comunicando com a API de Integração..."));
        if (ReceivingApi* integracao = api()) {
            try {
                integracao->integrarRecebimentoGado(id, operacao);
                avisoApi = Aviso::Feito;
            } catch (const ChamadaIncerta&) {
                avisoApi = Aviso::Incerto;
                throw;
            }
        }
        busy.step(tr("Comunicando com o WebHooks..."));
        NotificaWebhookRecebimento(fechar ? u'I' : u'D');
        busy.step(tr("Gravando..."));
        // The commit refuses a transaction a swallowed error aborted.
        transaction.commit();
    } catch (const CommitUnknown& perdida) {
        m_perdaExplicada = true; // what follows tells of the lost connection and its outcome
        try {
            transaction.rollback(); // nothing to send: the connection is gone
        } catch (...) {
        }
        // The server decided one way or the other: ask it, once it can be reached.
        busy.step(tr("Verificando se a gravação foi concluída..."));
        Database::Outcome destino = Database::Outcome::Unknown;
        try {
            destino = db.transactionOutcome(perdida);
        } catch (const DbError&) {
        }
        if (destino == Database::Outcome::Committed) {
            encerraLote(registro, IntegrationLog::Destino::Gravado, {});
            showInformation(fechar
                                ? tr("A conexão com o banco de dados caiu ao confirmar o fechamento, mas o "
                                     "recebimento foi fechado.")
                                : tr("A conexão com o banco de dados caiu ao confirmar a reabertura, mas o "
                                     "recebimento foi reaberto."));
            return;
        }
        AtualizaSituacaoFechamento(aberto);
        if (destino == Database::Outcome::NotCommitted) {
            encerraLote(registro, IntegrationLog::Destino::NaoGravado, naoGravado);
            desfazAviso(naoGravado);
            showWarning(
                fechar ? tr("A conexão com o banco de dados caiu ao confirmar o fechamento e o recebimento "
                            "não foi fechado: nada foi gravado. Feche novamente.")
                       : tr("A conexão com o banco de dados caiu ao confirmar a reabertura e o recebimento "
                            "não foi reaberto: nada foi gravado. Reabra novamente."));
            throw Abort();
        }
        // Nobody can tell now: the calls stay pending, and the replay sends (or undoes) them by
        // what the database turns out to hold.
        encerraLote(registro, IntegrationLog::Destino::Desconhecido, {});
        if (avisoApi != Aviso::Nenhum) {
            try {
                m_api->agendarRecebimentoGado(
                    id, inversa,
                    tr("A gravação não pôde ser confirmada: esta chamada só é feita se a ordem de compra %1 "
                       "estiver como ela diz.")
                        .arg(chaveTexto(id)));
            } catch (...) {
            }
        }
        showWarning(
            fechar ? tr("A conexão com o banco de dados caiu ao confirmar o fechamento e não foi possível "
                        "saber se o recebimento foi fechado. Confira a situação da ordem de compra antes de "
                        "tentar de novo. O reenvio do log de integração (tulka-integracao) acerta a API de "
                        "Integração conforme o que o banco de dados guardou.")
                   : tr("A conexão com o banco de dados caiu ao confirmar a reabertura e não foi possível "
                        "saber se o recebimento foi reaberto. Confira a situação da ordem de compra antes de "
                        "tentar de novo. O reenvio do log de integração (tulka-integracao) acerta a API de "
                        "Integração conforme o que o banco de dados guardou."));
        throw Abort();
    } catch (...) {
        try {
            transaction.rollback();
        } catch (...) {
            // The connection is gone: the server rolled back.
        }
        AtualizaSituacaoFechamento(aberto);
        encerraLote(registro, IntegrationLog::Destino::NaoGravado, naoGravado);
        desfazAviso(naoGravado);
        try {
            throw;
        } catch (const DbError& e) {
            if (e.sqlState() != lockTimeoutState)
                throw;
            showError(palavrasDoServidor(e.fullText()));
            throw Abort();
        }
    }
    if (!encerraLote(registro, IntegrationLog::Destino::Gravado, {}))
        showWarning(
            fechar ? tr("O recebimento foi fechado, mas o log de integração não pôde ser completado: as "
                        "chamadas desta operação aparecem nele como pendentes.")
                   : tr("O recebimento foi reaberto, mas o log de integração não pôde ser completado: as "
                        "chamadas desta operação aparecem nele como pendentes."));
}

} // namespace tulka
