/*
 * Runs one pooler per object through the project's script, with the temporary folder's path
 * telling the start and stop calls which instance is meant.
 */
#include "SessionPooler.h"

#include "ProjectScripts.h"
#include "TestDatabase.h"

#include <QDir>
#include <stdexcept>

namespace tulka::test {

SessionPooler::SessionPooler() : m_dir(QDir::tempPath() + QStringLiteral("/tulka-pool-XXXXXX"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("session pooler: no temporary folder");
    // The script prints the port it chose; its trimmed output is kept as text.
    m_port = runProjectScript(QStringLiteral("scripts/pg-pooler"),
                              {"start", m_dir.path(), TestDatabase::socketDir(), TestDatabase::port()});
}

SessionPooler::~SessionPooler()
{
    try {
        runProjectScript(QStringLiteral("scripts/pg-pooler"), {"stop", m_dir.path()});
    } catch (...) {
        // The folder goes anyway; a pooler left behind holds no data.
    }
}

} // namespace tulka::test
