/*
 * Wraps Query in two one-shot helpers that set the text, bind the named values and run it at once:
 * consulta hands the opened query to the caller, while executa drops its own when done.
 */
#include "ConsultaUnica.h"

namespace tulka::nfp {

namespace {
void liga(Query& q, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    for (const auto& [nome, valor] : parametros)
        q.paramByName(QString::fromUtf8(nome)).setValue(valor);
}
} // namespace

std::unique_ptr<Query> consulta(const QStringList& sql,
                                std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    auto q = std::make_unique<Query>();
    q->setSql(sql);
    liga(*q, parametros);
    q->open();
    return q;
}

void executa(const QStringList& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    Query q;
    q.setSql(sql);
    liga(q, parametros);
    q.execSql();
}

} // namespace tulka::nfp
