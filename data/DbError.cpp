#include "DbError.h"

namespace tulka {

namespace {
QString compose(const QString& severity, const QString& state, const QString& message, const QString& detail,
                const QString& hint)
{
    // Errors raised by the module itself carry no severity and read as plain text.
    QString text = severity.isEmpty() ? QString() : severity + QStringLiteral(":  ");
    if (!state.isEmpty())
        text += state + QStringLiteral(": ");
    text += message;
    if (!detail.isEmpty())
        text += QStringLiteral("\nDETAIL:  ") + detail;
    if (!hint.isEmpty())
        text += QStringLiteral("\nHINT:  ") + hint;
    return text;
}
} // namespace

DbError::DbError(const QString& message, const QString& sqlState, const QString& detail, const QString& hint,
                 const QString& severity)
    : std::runtime_error(compose(severity, sqlState, message, detail, hint).toStdString()), m_message(message),
      m_sqlState(sqlState), m_detail(detail), m_hint(hint), m_severity(severity)
{
}

QString DbError::fullText() const
{
    return QString::fromUtf8(what());
}

} // namespace tulka
