#pragma once

#include "DatasetJson.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace tulka {

class Database;
class IntegrationSession;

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
// its own, superseding the earlier pending attempts for the same document. The row is
// written before the document leaves; its outcome goes with the next row, or when the
// caller ends its operation (IntegrationLog::gravaSeForaDeLote).
class TConexao
{
public:
    explicit TConexao(Database& main);

    // A resource of that name for an API whose name contains nomeApi, with an address.
    bool RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
    // The resource's path (its stored_procedure), or the resource name when not registered.
    QString RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso);

    // Sends the document; returns "OK" or the answer (see jsonRetorno), or the error
    // text of an endpoint that answered with an error status ("HTTP 401 Unauthorized: ...").
    // Throws on other failures, after logging them (ChamadaIncerta when the document went
    // out and no whole answer came back).
    QString RequestJson(const QString& nomeApi, const QString& operacao, const QString& servico,
                        const QString& idIntegracao, const Json& json, int& statusCode,
                        const QString& metodoLog, const QString& jsonRetorno);

    // For tests and tools: the clock that stamps log rows.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    // The resource the service's calls are logged under: the one whose path is the service,
    // or the one named like it; 0 when none (nothing is logged then).
    double recursoDoServico(double idApi, const QString& servico);

    struct DadosApi
    {
        QString nome;
        double id = 0;
        QString url, usuario, senha;
        bool senhaLida = false;
    };

    Database& m_main;
    IntegrationSession& m_session;
    DadosApi m_api;
    QHash<QString, double> m_recursos;
    std::function<QDateTime()> m_clock;
};

} // namespace tulka
