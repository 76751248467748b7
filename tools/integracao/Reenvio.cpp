/*
 * Picks out logged QuendralAPI calls and sends them again one at a time. The three queries build
 * on the same SELECT and pass their rows through the same reader, so they all give the same kind
 * of list: by line and filters, by closed contingency period, or by explicit log ids. That list is
 * only a snapshot, so the resend loop has each row's state looked up again before deciding its
 * outcome. A dry run stops at that lookup, while a real run hands the id to tQuendralApi and sorts
 * the answer into the totals.
 */
#include "Reenvio.h"

#include "Database.h"
#include "DbError.h"
#include "LogConnection.h"
#include "QuendralApi.h"

#include <libpq-fe.h>

namespace tulka::integracao {

namespace {

// The order of the columns is a contract with ler, which reads them by position. The text must end
// inside the WHERE clause, since callers append further AND conditions, and its last condition
// must keep its exact wording because dosRegistros cuts the string there.
const QString kColunas = QStringLiteral(
    "SELECT l.id_integracao_log, to_char(l.timestamp_log, 'DD/MM/YYYY HH24:MI:SS'), ir.nome_recurso, "
    "l.identificador,"
    "       coalesce(l.chave_caracter, l.chave), l.situacao, coalesce(l.mensagem_retorno, ''),"
    "       coalesce(l.id_quendralapi_contingencia, 0)"
    "  FROM tulka_mat.integracao_log l"
    "  JOIN tulka_mat.integracao_recurso ir ON ir.id_integracao_recurso = l.id_integracao_recurso"
    "  JOIN tulka_mat.integracao_api ia ON ia.id_integracao_api = ir.id_integracao_api"
    " WHERE upper(ia.nome) = 'QUENDRALAPI' AND l.resolve_integracao = 1");

// A NULL column arrives from libpq as an empty string, so a row without a key gets an empty chave.
// A contingencia of 0 means the call belongs to no contingency period.
QList<Pendencia> ler(const PgResult& r)
{
    QList<Pendencia> out;
    pg_result* res = r.get();
    for (int i = 0; i < PQntuples(res); ++i) {
        const auto t = [&](int c) {
            return QString::fromUtf8(PQgetvalue(res, i, c));
        };
        Pendencia p;
        p.idLog = t(0).toLongLong();
        p.quando = t(1);
        p.recurso = t(2);
        p.identificador = t(3);
        p.chave = t(4);
        p.situacao = t(5);
        // Line breaks and runs of spaces in the returned message collapse to single spaces, so it
        // fits on one line.
        p.mensagem = t(6).simplified();
        p.contingencia = t(7).toLongLong();
        out << p;
    }
    return out;
}

// Reads without locking, so the answer can be out of date a moment later. That is enough for a dry
// run, its only user. The id travels as a double, which is exact up to 2^53.
bool aindaPendente(Database& db, qint64 id)
{
    return scalarOf(db,
                    QStringLiteral("SELECT resolve_integracao FROM tulka_mat.integracao_log WHERE "
                                   "id_integracao_log = $1::numeric"),
                    {double(id)})
               .toString() == QLatin1String("1");
}

} // namespace

QList<Pendencia> listar(Database& db, const Filtro& f)
{
    // The line of a call: its contingency period's, or that of the order, lot or
    // slaughter day it was about.
    QString sql =
        kColunas +
        QStringLiteral("   AND (EXISTS (SELECT 1 FROM tulka_pcp.quendralapi_contingencia c"
                       "                 WHERE c.id_quendralapi_contingencia = l.id_quendralapi_contingencia "
                       "AND c.id_linha_producao = $1::numeric)"
                       "     OR EXISTS (SELECT 1 FROM tulka_pec.ordem_compra_gado oc"
                       "                 WHERE l.identificador LIKE '%(Ordem Compra Gado)' AND "
                       "oc.id_ordem_compra_gado::text = l.chave"
                       "                   AND oc.id_linha_producao = $1::numeric)"
                       "     OR EXISTS (SELECT 1 FROM tulka_pec.lote_abate la"
                       "                  JOIN tulka_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = "
                       "la.id_ordem_compra_gado"
                       "                 WHERE oc.id_linha_producao = $1::numeric"
                       "                   AND ((l.identificador LIKE '%(id_lote_abate)' AND "
                       "la.id_lote_abate::text = l.chave)"
                       "                     OR (l.identificador LIKE '%(Data Abate)' AND to_char(la.data, "
                       "'DD/MM/YYYY') = l.chave))))"
                       "   AND ($2::timestamp IS NULL OR l.timestamp_log >= $2::timestamp)"
                       "   AND ($3::timestamp IS NULL OR l.timestamp_log < $3::timestamp + interval '1 day')"
                       "   AND ($4 = '' OR ($4 = 'falha' AND l.situacao = 'Falha na Execução') OR ($4 = "
                       "'offline' AND l.situacao = 'Offline'))"
                       " ORDER BY l.id_integracao_log");
    // An invalid date becomes an empty QVariant, meant for the IS NULL branch that lifts that
    // limit. The upper limit is midnight plus one day, exclusive: with de and ate both 5 March, a
    // call at 23:59 on the 5th is in and one at 00:00 on the 6th is out.
    const auto dia = [](const QDate& d) {
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    };
    return ler(db.exec(sql, {double(f.linha), dia(f.de), dia(f.ate), f.situacao}));
}

// An empty list has two meanings: with recusa written, the period was refused; with recusa
// untouched, nothing in it is pending. The caller must pass a valid pointer and start with an
// empty text to tell them apart.
QList<Pendencia> daContingencia(Database& db, qint64 idContingencia, QString* recusa)
{
    const PgResult c =
        db.exec(QStringLiteral("SELECT data_fim IS NOT NULL FROM tulka_pcp.quendralapi_contingencia"
                               " WHERE id_quendralapi_contingencia = $1::numeric"),
                {double(idContingencia)});
    if (PQntuples(c.get()) == 0) {
        *recusa = QStringLiteral("Período de contingência %1 não encontrado.").arg(idContingencia);
        return {};
    }
    // PostgreSQL's text format gives a boolean as t or f; f here means data_fim is still null.
    if (QByteArray(PQgetvalue(c.get(), 0, 0)) != "t") {
        *recusa =
            QStringLiteral("O período de contingência %1 ainda está aberto: encerre-o antes de reenviar.")
                .arg(idContingencia);
        return {};
    }
    return ler(db.exec(
        kColunas +
            QStringLiteral(" AND l.id_quendralapi_contingencia = $1::numeric ORDER BY l.id_integracao_log"),
        {double(idContingencia)}));
}

// All or nothing: one unknown id discards the rows already read. The result follows the order of
// ids, and a repeated id appears twice.
QList<Pendencia> dosRegistros(Database& db, const QList<qint64>& ids, QString* recusa)
{
    QList<Pendencia> out;
    for (qint64 id : ids) {
        // Keeps only the text before the pending condition, so a row already resolved is still
        // found and can later be reported as such. If the separator no longer matched, section
        // would return the whole text and such a row would be refused as nonexistent.
        const auto uma = ler(db.exec(kColunas.section(QStringLiteral(" AND l.resolve_integracao = 1"), 0, 0) +
                                         QStringLiteral(" AND l.id_integracao_log = $1::numeric"),
                                     {double(id)}));
        if (uma.isEmpty()) {
            *recusa = QStringLiteral("Registro %1 do log não existe ou não é da QuendralAPI.").arg(id);
            return {};
        }
        out << uma.first();
    }
    return out;
}

Totais reenviar(Database& db, const QList<Pendencia>& lista, bool simular,
                const std::function<void(int, int, const Pendencia&, Resultado, const QString&)>& progresso)
{
    Totais t;
    // Built at the first real send and reused for the following rows; a dry run never creates it.
    std::optional<tQuendralApi> api;
    for (int i = 0; i < lista.size(); ++i) {
        const Pendencia& p = lista[i];
        const auto conta = [&](Resultado r, const QString& mensagem) {
            // Positions count from 1, so a list of three reports 1, 2 and 3 of 3.
            progresso(i + 1, int(lista.size()), p, r, mensagem);
        };
        if (simular) {
            if (aindaPendente(db, p.idLog)) {
                // A row that would be sent is reported but enters no total.
                conta(Resultado::Simulado, {});
            } else {
                ++t.ignorados;
                conta(Resultado::JaResolvido, {});
            }
            continue;
        }
        // Building the API object is inside the try as well: if that throws, the optional stays
        // empty, this row counts as a failure and the next row tries again.
        try {
            if (!api)
                api.emplace(db);
            // The row is taken under a lock and checked again there: see resolverIntegracao.
            const TResultado r = api->resolverIntegracao(double(p.idLog));
            switch (r.reenvio) {
            case Reenvio::OutraSessao:
                ++t.ignorados;
                conta(Resultado::EmAndamento, {});
                break;
            case Reenvio::JaResolvido:
                ++t.ignorados;
                conta(Resultado::JaResolvido, {});
                break;
            case Reenvio::Dispensado:
                ++t.dispensados;
                conta(Resultado::Dispensado, r.mensagemRetorno);
                break;
            case Reenvio::Enviado:
                // Enviado says only that the call was made; result tells whether it succeeded.
                if (r.result) {
                    ++t.resolvidos;
                    conta(Resultado::Resolvido, r.mensagemRetorno);
                } else {
                    ++t.falhas;
                    conta(Resultado::Falhou, r.mensagemRetorno);
                }
                break;
            }
        } catch (const DbError& e) {
            ++t.falhas;
            conta(Resultado::Falhou, e.message());
        } catch (const std::exception& e) {
            ++t.falhas;
            conta(Resultado::Falhou, QString::fromUtf8(e.what()));
        }
    }
    return t;
}

} // namespace tulka::integracao
