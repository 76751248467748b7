/*
 * Opens a PostgreSQL connection through libpq and returns it in a pointer whose deleter closes it.
 * Filled-in options become parallel keyword and value arrays. A failed attempt returns null after
 * its error text is copied out.
 */
#include "Conexao.h"

#include <QByteArray>

#include <libpq-fe.h>
#include <utility>
#include <vector>

namespace tulka::tecnico {

void FechaConexao::operator()(pg_conn* c) const
{
    PQfinish(c);
}

Conexao abreConexao(const OpcoesConexao& opcoes, QString* erro)
{
    // Changes the whole process and must come before the connect call, which would otherwise read
    // the variable.
    qunsetenv("PGPASSWORD");

    std::vector<std::pair<QByteArray, QByteArray>> pares;
    const auto adiciona = [&](const char* chave, const QString& valor) {
        if (!valor.isEmpty())
            pares.emplace_back(chave, valor.toUtf8());
    };
    adiciona("host", opcoes.host);
    adiciona("port", opcoes.porta);
    adiciona("dbname", opcoes.banco);
    adiciona("user", opcoes.usuario);
    pares.emplace_back("application_name", "tulka-balanca-tecnico");
    pares.emplace_back("client_encoding", "UTF8");
    // A wrong address should not leave the technician waiting for minutes.
    if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT"))
        pares.emplace_back("connect_timeout", "10");

    // These pointers borrow the bytes held in pares, which must outlive the connect call.
    std::vector<const char*> chaves, valores;
    for (const auto& [k, v] : pares) {
        chaves.push_back(k.constData());
        valores.push_back(v.constData());
    }
    chaves.push_back(nullptr);
    valores.push_back(nullptr);

    Conexao c(PQconnectdbParams(chaves.data(), valores.data(), 0));
    if (!c || PQstatus(c.get()) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before c is destroyed on return.
        if (erro)
            *erro = c ? QString::fromUtf8(PQerrorMessage(c.get())).trimmed()
                      : QStringLiteral("sem memória para a conexão");
        return nullptr;
    }
    return c;
}

} // namespace tulka::tecnico
