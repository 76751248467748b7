#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

struct pg_conn;

namespace tulka {

class TDataModule_Library;

// What the exported entry points do, callable from tests without loading the library.
namespace module {

// The load step: creates the module-wide objects once (needs the host's QApplication).
void libraryLoad();
bool isLoaded();

// Attaches the host's connection, takes over the parameters it left in the session
// table (deleting them) and activates its language. Errors propagate to the caller.
void dbSync(pg_conn* handle);

// Opens a new receiving board; modal boards are refused when the server's and this
// computer's clocks differ by more than three hours.
void openBoard(bool modal);

// Frees the module-wide objects before the library is unloaded.
void libExit();
// What the unload does last: the windows still owned by the module go.
void releaseOwnedWindows();

// The clocks the modal check compares; tests inject their own.
using Clock = std::function<QDateTime()>;
void setLocalClock(Clock clock);
void setServerClock(Clock clock);
// True when the two times are at most 0.125 day (three hours) apart, either way.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

// The parameter lines read by the last dbSync ("NAME=value").
QStringList handedOverParameters();

} // namespace module

// The module-wide data module (nullptr before load and after LibExit).
extern TDataModule_Library* DataModule_Library;

} // namespace tulka
