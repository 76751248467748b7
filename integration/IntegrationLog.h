#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tulka {

class LogConnection;

// The integration log as the outside calls write it. A call's row is written, and
// committed, before the call leaves (its "intent": no call ever goes out unlogged), and
// the row is locked for this session while its outcome is undecided, so no replay sends it
// meanwhile. The outcome is written afterwards: it waits and travels with the next row's
// round trip, or with the end of the operation.
//
// A closing or reopening makes its calls inside a batch: its rows stay locked until its
// transaction's fate is known, and then are settled together. When the change was not
// stored, the rows still pending are cancelled with the reason, so that no replay sends
// them; when the fate is unknown they stay pending, and the replay checks the order's state
// before it sends one.
class IntegrationLog
{
public:
    explicit IntegrationLog(LogConnection& connection);

    struct Envio
    {
        double idRecurso = 0;
        QString identificador, chave, jsonEnvio;
        double contingencia = 0;
        QDateTime quando; // the workstation's time; invalid: the server's
    };
    struct Registro
    {
        double id = 0;
        int pendentesAnteriores = 0; // earlier pending attempts it superseded
    };
    // Writes the call's row (and what waits to be written); a log connection found lost is
    // opened again once. Throws when the row cannot be written: the call must not leave then.
    Registro registraEnvio(const Envio& envio);

    struct Resultado
    {
        double id = 0;
        QString situacao, jsonRetorno, mensagem;
        bool pendente = true;  // resolve_integracao: still to be resolved by a replay
        QString ultimaMensagem; // the resource's last message, when it is to be written
        QDateTime ponteiro;     // the resource's pointer with it
    };
    void anotaResultado(const Resultado& resultado);

    // At the end of an operation outside a batch: writes the outcomes that wait, in one round
    // trip (nothing when nothing waits).
    void gravaSeForaDeLote();

    enum class Destino
    {
        Gravado,    // the change is stored: its rows stand as they are
        NaoGravado, // rolled back: its pending rows are cancelled
        Desconhecido // a lost COMMIT reply nobody could settle: left to the replay
    };
    void comecaLote();
    bool emLote() const { return m_lote.has_value(); }
    // The rows written since comecaLote.
    QList<double> lote() const { return m_lote.value_or(QList<double>()); }
    // Settles the batch's rows (see Destino) in one round trip and gives their locks back.
    // Throws when the log cannot be written; the batch is over all the same.
    void terminaLote(Destino destino, const QString& motivo);
    // Forgets the batch without touching the database (an operation that never got to settle
    // it); its locks are given back with the next write.
    void abandonaLote();

private:
    void grava(const QList<double>& cancelar, const QString& motivo);

    LogConnection& m_connection;
    QList<Resultado> m_resultados; // outcomes waiting to be written
    QList<double> m_liberar;       // locks to give back with them
    std::optional<QList<double>> m_lote;
};

} // namespace tulka
