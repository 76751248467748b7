#pragma once

#include "DatasetJson.h"
#include "LogConnection.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace tulka {

class Database;

// Rules of the webhook connection, kept apart so they can be checked without a server.
namespace webhook {

// "url" + "/" + service with exactly one "/" between them.
QString joinUrl(const QString& url, const QString& service);
// "delete", "insert" or "update" by the first letter.
QString RetornaOperacao(const QString& operacao);
// The request method for an operation letter (empty: nothing is sent) and its log word.
QByteArray RetornaMetodo(const QString& operacao);
QString palavraLog(const QString& operacao);
// {"errorCode":"404","status":"Erro","message":message}
QString RetornaJsonErro(const QString& message);

struct SituacaoLog
{
    QString situacao, ultimaMensagem;
    int resolveIntegracao = 1;
};
SituacaoLog situacaoDoStatus(int status);

constexpr int kStatusConexaoRecusada = 10061;

} // namespace webhook

// The transport of the webhook notifications: sends one JSON document to the
// endpoint registered for an API, checks the answer's convention ("status" and
// "message"), and records every attempt in the integration log on a connection of
// its own, superseding the earlier pending attempts for the same document.
class TConexao
{
public:
    explicit TConexao(Database& main);

    // A resource of that name for an API whose name contains nomeApi, with an address.
    bool RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
    // The resource's path (its stored_procedure), or the resource name when not registered.
    QString RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso);

    // Sends the document; returns "OK" or the answer (see jsonRetorno), or the error
    // text of an endpoint that answered with an error status. Throws on other failures,
    // after logging them.
    QString RequestJson(const QString& nomeApi, const QString& operacao, const QString& servico,
                        const QString& idIntegracao, const Json& json, int& statusCode,
                        const QString& metodoLog, const QString& jsonRetorno);

    // For tests and tools: the clock that stamps log rows.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    void GravaLogIntegracao(double idApi, const QString& servico, const QString& palavra,
                            const QString& nomeApi, const QString& retorno, const QString& mensagem,
                            const QString& jsonEnvio, const QString& chave, int status);

    struct DadosApi
    {
        QString nome;
        double id = 0;
        QString url, usuario, senha;
        bool senhaLida = false;
    };

    Database& m_main;
    LogConnection m_log;
    DadosApi m_api;
    std::function<QDateTime()> m_clock;
};

} // namespace tulka
