#pragma once

#include <QString>

#include <memory>

struct pg_conn;

namespace tulka::tecnico {

// Where the database is; empty values leave it to libpq's PG* variables.
struct OpcoesConexao
{
    QString host;
    QString porta;
    QString banco;
    QString usuario;
};

struct FechaConexao
{
    void operator()(pg_conn* c) const;
};
using Conexao = std::unique_ptr<pg_conn, FechaConexao>;

// Opens a connection for the tool. The password comes only from the password file
// (~/.pgpass or PGPASSFILE): a PGPASSWORD in the environment is dropped, because any
// user of the machine can read another process's environment. Null, with the reason
// in erro, when the server cannot be reached or refuses the login.
Conexao abreConexao(const OpcoesConexao& opcoes, QString* erro);

} // namespace tulka::tecnico
