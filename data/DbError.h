#pragma once

#include <QString>
#include <stdexcept>

namespace tulka {

// An error reported by the database server or by the connection to it. It keeps
// the server's own fields so the error dialog can show the whole technical text.
class DbError : public std::runtime_error
{
public:
    DbError(const QString& message, const QString& sqlState = {}, const QString& detail = {},
            const QString& hint = {}, const QString& severity = {});

    const QString& message() const { return m_message; }
    const QString& sqlState() const { return m_sqlState; }
    const QString& detail() const { return m_detail; }
    const QString& hint() const { return m_hint; }
    const QString& severity() const { return m_severity; }
    // "ERROR:  23505: duplicate key ...\nDETAIL:  ...\nHINT:  ..." as libpq's verbose form.
    QString fullText() const;

    // The connection to the server is gone (SQLSTATE class 08, or the server ended the session).
    bool isConnectionLoss() const { return isConnectionLossState(m_sqlState); }
    static bool isConnectionLossState(const QString& sqlState);

    // What the user reads for an error the client wrote itself in the user's words (a lost
    // connection, a statement cancelled or timed out, a server that is read-only for the
    // moment), given its full text; empty for any other text, which the server's translation
    // handles. The server cannot word a lost connection: it is the part that is gone.
    static QString clientWording(const QString& fullText);

private:
    QString m_message, m_sqlState, m_detail, m_hint, m_severity;
};

// The COMMIT was sent but its reply never came: the transaction may or may not have been
// stored. transactionId() names it so that, once the connection is back, the server can tell
// (Database::transactionOutcome); empty when the transaction had written nothing.
// serverTimeline() is the history the server that ran it was on (a promoted standby starts a
// new one): the number means that transaction only there.
class CommitUnknown : public DbError
{
public:
    CommitUnknown(const QString& message, const QString& detail, QString transactionId,
                  QString serverTimeline = {})
        : DbError(message, QStringLiteral("08007"), detail), m_transactionId(std::move(transactionId)),
          m_serverTimeline(std::move(serverTimeline))
    {
    }
    const QString& transactionId() const { return m_transactionId; }
    const QString& serverTimeline() const { return m_serverTimeline; }

private:
    QString m_transactionId;
    QString m_serverTimeline;
};

// A refusal the module words itself: `message` is the user's text (Portuguese, translated
// where it is raised) and is shown as it is; the code stays in the technical text.
class Refusal : public DbError
{
public:
    explicit Refusal(const QString& message, const QString& sqlState = {}) : DbError(message, sqlState) {}
};

// A row that changed or went away since it was read: storing over it would undo what
// another user (or workstation) stored meanwhile.
class RecordConflict : public Refusal
{
public:
    explicit RecordConflict(const QString& message) : Refusal(message, QStringLiteral("40001")) {}
};

// A refused action: its message was already shown, so the event wrapper swallows it.
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace tulka
