#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tulka::test {

// Runs one of the project's own scripts (a path under the checkout: "scripts/pg-cluster",
// "db/apply") with these arguments and extra environment lines ("NAME=value"); its standard
// output, trimmed. Throws with its error output when it fails or outlives two minutes.
QString runProjectScript(const QString& script, const QStringList& arguments,
                         const QStringList& environment = {});

// Waits, with the event loop turning, until `done` holds; throws naming `what` after
// `deadlineMs`.
void waitUntil(const std::function<bool()>& done, int deadlineMs, const char* what);

} // namespace tulka::test
