/*
 * Keeps the log rows of outside calls in step with those calls through two stored routines, one
 * for the row before a call and one for outcomes. Outcomes and locks to release gather in
 * m_resultados and m_liberar, and whichever write comes next carries both. The lists are emptied
 * after a successful write, so a failed one leaves the outcomes queued. Inside a batch, opened by
 * comecaLote(), m_lote holds the ids whose locks must wait for terminaLote() or abandonaLote().
 */
#include "IntegrationLog.h"

#include "Database.h"
#include "DbError.h"
#include "LogConnection.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <libpq-fe.h>

namespace tulka {

namespace {


// Whole seconds without a zone offset: the value goes into a plain SQL timestamp, in the time the
// QDateTime itself shows.
QString timestampText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// numeric[] in its text form; Null when empty.
QVariant arrayText(const QList<double>& ids)
{
    if (ids.isEmpty())
        return {};
    QStringList parts;
    for (double id : ids)
        parts << QString::fromLatin1(Database::parameterText(id));
    return QString(u'{' + parts.join(u',') + u'}');
}

// The keys are the contract with the stored routines. "resolve" is 1 while the row is still
// pending and 0 once settled.
QVariant resultadosJson(const QList<IntegrationLog::Resultado>& resultados)
{
    if (resultados.isEmpty())
        return {};
    QJsonArray array;
    for (const IntegrationLog::Resultado& r : resultados) {
        QJsonObject o{{QStringLiteral("id"), r.id},
                      {QStringLiteral("situacao"), r.situacao},
                      {QStringLiteral("json_retorno"), r.jsonRetorno},
                      {QStringLiteral("mensagem_retorno"), r.mensagem},
                      {QStringLiteral("resolve"), r.pendente ? 1 : 0}};
        // The resource's last message and pointer are left out when there is nothing to write. A
        // pointer without a message is not sent.
        if (!r.ultimaMensagem.isEmpty()) {
            o.insert(QStringLiteral("ultima_mensagem"), r.ultimaMensagem);
            if (r.ponteiro.isValid())
                o.insert(QStringLiteral("ponteiro"), timestampText(r.ponteiro));
        }
        array.append(o);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

IntegrationLog::IntegrationLog(LogConnection& connection) : m_connection(connection) {}

// Built once before the loop, the values are the same in both attempts, including the waiting
// outcomes and locks. An error other than a lost connection, or a second loss, is thrown at once
// with its SQL state kept.
IntegrationLog::Registro IntegrationLog::registraEnvio(const Envio& envio)
{
    const QVariantList values{envio.idRecurso,
                              envio.identificador,
                              envio.chave,
                              envio.jsonEnvio,
                              envio.contingencia,
                              envio.quando.isValid() ? QVariant(timestampText(envio.quando)) : QVariant(),
                              resultadosJson(m_resultados),
                              arrayText(m_liberar)};
    const QString sql = QStringLiteral(
        "SELECT id_integracao_log, pendentes_anteriores FROM pkg_integracao_log.registrar_envio("
        "p_id_integracao_recurso => $1::numeric, p_identificador => $2, p_chave => $3, p_jsonenvio => $4,"
        " p_id_quendralapi_contingencia => $5::numeric, p_timestamp => $6::timestamp,"
        " p_resultados => $7::jsonb, p_liberar => $8::numeric[])");
    PgResult r;
    for (int attempt = 0;; ++attempt) {
        try {
            r = m_connection.database().exec(sql, values);
            break;
        } catch (const DbError& e) {
            // A connection the server or the network dropped since the last call is made anew
            // by the next statement: one more try. Should the lost reply have carried a row
            // after all, the new row supersedes it.
            if (attempt == 0 && e.isConnectionLoss())
                continue;
            throw DbError(QCoreApplication::translate("tulka::IntegrationLog", "Não foi possível gravar o log de integração, e por isso a chamada não foi feita: %1")
                              .arg(e.message()),
                          e.sqlState(), e.detail());
        }
    }
    // Reached after the statement succeeded; clearing earlier would lose the outcomes when it
    // throws.
    m_resultados.clear();
    m_liberar.clear();
    Registro registro;
    registro.id = QString::fromLatin1(PQgetvalue(r.get(), 0, 0)).toDouble();
    registro.pendentesAnteriores = QByteArray(PQgetvalue(r.get(), 0, 1)).toInt();
    // Registers the row with the batch, so that anotaResultado() holds its lock back.
    if (m_lote)
        m_lote->append(registro.id);
    return registro;
}

// Queues without touching the database. With a batch of rows 7 and 8, an outcome for 7 leaves its
// lock held, while one for row 5 also queues 5 for release.
void IntegrationLog::anotaResultado(const Resultado& resultado)
{
    m_resultados.append(resultado);
    if (!m_lote || !m_lote->contains(resultado.id))
        m_liberar.append(resultado.id);
}

// Does nothing inside a batch, where the outcomes wait for the next row or for terminaLote().
void IntegrationLog::gravaSeForaDeLote()
{
    if (!m_lote && (!m_resultados.isEmpty() || !m_liberar.isEmpty()))
        grava({}, {});
}

// An empty list is an open batch, unlike no list at all. A batch already open must be ended first,
// since this assignment replaces its ids and their locks would not be queued for release.
void IntegrationLog::comecaLote()
{
    m_lote = QList<double>();
}

void IntegrationLog::abandonaLote()
{
    if (m_lote)
        m_liberar += *m_lote;
    m_lote.reset();
}

void IntegrationLog::terminaLote(Destino destino, const QString& motivo)
{
    // Copies the ids before the reset empties the batch. Resetting ahead of the write is what
    // leaves the batch closed even if grava() throws.
    const QList<double> ids = lote();
    m_lote.reset();
    m_liberar += ids;
    if (m_resultados.isEmpty() && m_liberar.isEmpty())
        return;
    // Only a change that was not stored passes ids to cancel. Gravado and Desconhecido both write
    // the outcomes and release the locks, leaving pending rows pending.
    grava(destino == Destino::NaoGravado ? ids : QList<double>(), motivo);
}

// Sends outcomes, cancellations and lock releases in a single call. The reason goes along only
// when there are ids to cancel. After an error that is not a connection loss, both lists stay as
// they were.
void IntegrationLog::grava(const QList<double>& cancelar, const QString& motivo)
{
    const QVariantList values{resultadosJson(m_resultados), arrayText(cancelar),
                              cancelar.isEmpty() ? QVariant() : QVariant(motivo), arrayText(m_liberar)};
    try {
        m_connection.database().exec(
            QStringLiteral("CALL pkg_integracao_log.registrar_resultados($1::jsonb, $2::numeric[], $3, $4::numeric[])"),
            values);
    } catch (const DbError& e) {
        // The locks went with the lost connection; the outcomes wait for the next write.
        if (e.isConnectionLoss())
            m_liberar.clear();
        throw DbError(QCoreApplication::translate("tulka::IntegrationLog", "Não foi possível completar o log de integração: %1").arg(e.message()), e.sqlState(),
                      e.detail());
    }
    m_resultados.clear();
    m_liberar.clear();
}

} // namespace tulka
