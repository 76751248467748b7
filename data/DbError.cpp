/*
 * Composes the full technical text of a database error once, in the constructor, and hands it to
 * the base class, so what() and fullText() carry the same words while the separate parts stay
 * readable through their members.
 */
#include "DbError.h"

#include <QRegularExpression>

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
    : std::runtime_error(compose(severity, sqlState, message, detail, hint).toStdString()),
      m_message(message), m_sqlState(sqlState), m_detail(detail), m_hint(hint), m_severity(severity)
{
}

QString DbError::fullText() const
{
    // The constructor stored the text through toStdString(), which writes UTF-8; decoding it the
    // same way keeps accented letters.
    return QString::fromUtf8(what());
}

bool DbError::isConnectionLossState(const QString& sqlState)
{
    // The prefix takes in the whole class, so the 08007 of a CommitUnknown counts as a lost
    // connection; a cancelled statement (57014) does not.
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

QString DbError::clientWording(const QString& fullText)
{
    // The client's own errors carry no severity: "08006: <words>\nDETAIL:  <libpq's text>".
    static const QRegularExpression own(QStringLiteral("^(08[0-9A-Z]{3}|57014|55006|25006): ([^\\n]+)"));
    // The pattern is anchored at the start, so a text that opens with a severity, as "ERROR:
    // 57014: ...", yields an empty result.
    const QRegularExpressionMatch m = own.match(fullText);
    if (m.hasMatch())
        return m.captured(2).trimmed();
    return {};
}

} // namespace tulka
