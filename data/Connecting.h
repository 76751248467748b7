#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

struct pg_conn;

namespace tulka {

// libpq connection keywords and their values, in order.
using ConnectionKeywords = QList<QPair<QByteArray, QByteArray>>;

// Opens a connection with these keywords while the windows keep painting; whether it was made,
// PQstatus tells (nullptr only when out of memory). libpq's blocking call does the work, on a
// thread of its own: only that call gives each server of a multi-host list its own
// connect_timeout and then goes on to the next one, whether the server refuses, never answers
// the connection (a machine that died) or takes it and stays silent (a hung server).
// With an indicator delay of 0 or more, the wait notice shows after it and its "Cancelar"
// gives up the wait at once: it returns nullptr with `cancelled` set, and the abandoned attempt
// is closed on its thread when it ends.
pg_conn* openConnection(const ConnectionKeywords& keywords, int indicatorDelayMs = -1,
                        bool* cancelled = nullptr);

// The same for a connection reset in place with its own settings (PQreset).
void resetConnection(pg_conn* c);

// For a connection that asked for a server taking writes (target_session_attrs read-write or
// primary) and found none: whether a server of its list answers read-only, as a standby does
// while a fail-over is under way.
bool readOnlyServerAnswers(pg_conn* failed);

} // namespace tulka
