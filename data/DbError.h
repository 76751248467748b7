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

private:
    QString m_message, m_sqlState, m_detail, m_hint, m_severity;
};

// A refusal the module words itself: `message` is the user's text (Portuguese, translated
// where it is raised) and is shown as it is; the code stays in the technical text.
class Refusal : public DbError
{
public:
    explicit Refusal(const QString& message, const QString& sqlState = {}) : DbError(message, sqlState) {}
};

// A refused action: its message was already shown, so the event wrapper swallows it.
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace tulka
