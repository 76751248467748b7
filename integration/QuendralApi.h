#pragma once

#include "LogConnection.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace tulka {

class Database;
class Query;
enum class tOperacao;

enum class tModoOperacao
{
    tonline,
    toffline
};

struct TResultado
{
    bool result = false;
    QString jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao;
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
    // Replays the call of a log row on-line; a success is logged as "Resolvido".
    TResultado resolverIntegracao(double idLog);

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
    QString ExecutaRequisicao(const QByteArray& metodo, const QByteArray& corpo);
    void GravaLog(const QString& chave, const QString& identificador, const TResultado& r);

    Database& FDataBase;
    LogConnection m_log;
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
