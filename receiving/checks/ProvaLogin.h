#pragma once

#include <QString>

namespace tulka {

class Database;

// Proves a database user name and password by opening a connection of its own to the
// database the module works on (the service, host, port and database name of `db`),
// closed again at once. True only when the server asked for a password and accepted
// this one: a server that lets the user in without a password (trust, peer) proves
// nothing. A local socket folder as host becomes "localhost" over TCP, where the
// server asks for passwords. An empty password fails without a connection attempt
// (libpq would otherwise take one from the password file or the environment).
// The password is never logged; the copy made for the connection is wiped.
// A server that cannot be reached, or that never asks for the password, leaves the login
// unproven (NaoConferida) with the reason in `motivo`: that is not a wrong password.
enum class Prova
{
    Aceita,
    Recusada,
    NaoConferida
};
Prova ProvaLogin(Database& db, const QString& usuario, const QString& senha, QString* motivo = nullptr);

} // namespace tulka
