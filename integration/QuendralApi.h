#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace tulka {

class Database;
class IntegrationSession;
class Query;
enum class tOperacao;

enum class tModoOperacao
{
    tonline,
    toffline
};

// What a replay did with a pending row of the log.
enum class Reenvio
{
    Enviado,     // the call was made again (its outcome in `result`)
    Dispensado,  // not sent: the order no longer is as the call says; settled with the reason
    OutraSessao, // another workstation or replay holds the row now: left alone
    JaResolvido  // no longer pending
};

struct TResultado
{
    bool result = false;
    QString jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao;
    Reenvio reenvio = Reenvio::Enviado;
};

// Reads the service's answer: an object whose "result" is 1 succeeded, with its
// "status" as the message; anything else failed with the answer as the message.
// During a replay a success is "Resolvido"; off-line every call is "Offline".
TResultado AvaliaRetorno(const QString& jsonEnvio, const QString& jsonRetorno, bool resolve,
                         tModoOperacao modo);

// The central integration service ("QUENDRALAPI"): receipts, slaughter schedules and
// carcass weighings are sent (PUT, whole data) or deleted there (POST, key only),
// per production line on-line or in contingency (then only logged, with the open
// contingency period, to be replayed later by resolverIntegracao).
class tQuendralApi
{
public:
    explicit tQuendralApi(Database& dataBase);
    ~tQuendralApi();

    TResultado integrarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao);
    TResultado integrarEscalaAbate(const QDate& dataAbate, tOperacao operacao);
    TResultado integrarPesagensAbate(double idLoteAbate, const QDate& dataAbate, tOperacao operacao);
    // Replays the call of a log row on-line; a success is logged as "Resolvido". The row is
    // held under a lock meanwhile (a row another session holds is left alone), and a receipt's
    // closing or deletion is sent only while the order's receipts are closed or open: else
    // the row is settled as "Dispensada", with the reason.
    TResultado resolverIntegracao(double idLog);
    // Leaves a receipt's call to the replay instead of making it now: a pending row with the
    // body it would send and the reason. For the undo of a call whose outcome is unknown.
    void agendarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao, const QString& motivo);

private:
    bool BuscaRecurso(const QString& nomeRecurso);
    bool prepara(Query& linha);
    void BuscaContingencia(const QVariant& idLinhaProducao);
    TResultado enviarRecebimento(double id);
    TResultado excluirRecebimento(double id);
    TResultado enviarEscalaAbate(const QDate& data);
    TResultado excluirEscalaAbate(const QDate& data);
    TResultado enviarPesagensAbate(double idLote);
    TResultado excluirPesagensAbate(double idLote);
    TResultado executa(const QString& recurso, const QByteArray& metodo, const QString& identificador,
                       const QString& chave, const std::function<QByteArray()>& corpo);
    // The answer's text; `incerta` tells that the request went out without a whole answer.
    QString ExecutaRequisicao(const QByteArray& metodo, const QByteArray& corpo, bool& incerta);
    void GravaLog(double idLog, const TResultado& r);
    TResultado resolve(const QString& identificador, const QString& chave, double idRecurso);
    QByteArray corpoExclusao(double idOrdemCompraGado);
    QByteArray corpoRecebimento(double idOrdemCompraGado);

    Database& FDataBase;
    IntegrationSession& m_session;
    tModoOperacao FModoOperacao = tModoOperacao::tonline;
    QString FUrl, FUsuario, FSenha;
    double FIdApi = 0;
    bool FSenhaLida = false;
    QString FServico, FServicoHost;
    double FServicoIdRecurso = 0;
    bool FResolve = false;
    QVariant FidQuendralAPIContingencia;
};

} // namespace tulka
