#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTextStream>
#include <functional>
#include <optional>

namespace tulka {
class Database;
}

namespace tulka::integracao {

// One call of the integration API recorded in the log and still to be resolved.
struct Pendencia
{
    qint64 idLog = 0;
    QString quando, recurso, identificador, chave, situacao, mensagem;
    qint64 contingencia = 0;
};

struct Filtro
{
    qint64 linha = 0;
    QDate de, ate;    // inclusive; invalid: open
    QString situacao; // "", "falha" or "offline"
};

// Pending calls (failed or sent off-line) of a production line in a period, oldest first.
QList<Pendencia> listar(Database& db, const Filtro& filtro);
// The pending calls of a contingency period; refused (message) while the period is open.
QList<Pendencia> daContingencia(Database& db, qint64 idContingencia, QString* recusa);
// The given log rows, in the order given; a row that does not exist is reported.
QList<Pendencia> dosRegistros(Database& db, const QList<qint64>& ids, QString* recusa);

enum class Resultado
{
    Resolvido,
    Falhou,
    JaResolvido,
    Simulado,
    Dispensado, // not sent: the order is no longer as the call says (its closing was undone)
    EmAndamento // another workstation or replay holds the row right now
};

// Replays each call through the API client, one at a time, telling `progresso`
// after each. A row that a previous replay already superseded is skipped, and so is a
// row another session holds under its lock (two replays never send a call twice).
struct Totais
{
    int resolvidos = 0, falhas = 0, ignorados = 0, dispensados = 0;
};
Totais reenviar(Database& db, const QList<Pendencia>& lista, bool simular,
                const std::function<void(int, int, const Pendencia&, Resultado, const QString&)>& progresso);

} // namespace tulka::integracao
