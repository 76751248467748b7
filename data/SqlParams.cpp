/*
 * Rewrites named parameters into numbered ones in a single left-to-right scan. Each pass of the
 * main loop looks at the character at the read position, decides what starts there, and either
 * copies that stretch unchanged or, for a parameter, writes its number. Every branch moves the
 * position forward, so malformed text ends the scan too: an unclosed quote, comment or dollar body
 * is copied to the end.
 */
#include "SqlParams.h"

namespace tulka {

namespace {
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
} // namespace

ParsedStatement parseNamedParameters(const QString& sql)
{
    ParsedStatement out;
    out.text.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies the source from the read position up to, not including, `end` and moves the position
    // there.
    auto copyUntil = [&](qsizetype end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                // E'...' strings may escape a quote with a backslash.
                if (c == u'\'' && sql[j] == u'\\' && i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e'))
                    ++j;
                ++j;
            }
            // On a closed quote j rests on the quote, so j + 1 takes it in. Unclosed text can
            // leave j at n, or one past it after a final backslash; the minimum keeps the copy
            // inside the text.
            copyUntil(qMin(j + 1, n));
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // Block comments nest in PostgreSQL.
            qsizetype j = i + 2;
            int depth = 1;
            while (j < n && depth > 0) {
                if (sql[j] == u'/' && j + 1 < n && sql[j + 1] == u'*') {
                    ++depth;
                    j += 2;
                } else if (sql[j] == u'*' && j + 1 < n && sql[j + 1] == u'/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            copyUntil(j);
        } else if (c == u'$' && (i == 0 || !isIdentChar(sql[i - 1]))) {
            // Dollar quote: $$...$$ or $tag$...$tag$.
            qsizetype j = i + 1;
            // A tag cannot start with a digit, so "$1" stops here at once: the dollar sign is
            // copied alone and the digit follows as plain text.
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_') && !(j == i + 1 && sql[j].isDigit()))
                ++j;
            if (j < n && sql[j] == u'$') {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype close = sql.indexOf(tag, j + 1);
                copyUntil(close < 0 ? n : close + tag.size());
            } else {
                copyUntil(j);
            }
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                copyUntil(i + 2); // a cast
            } else if (i + 1 < n && sql[i + 1] == u'=') {
                copyUntil(i + 2); // an assignment
            } else if (i + 1 < n && (isIdentStart(sql[i + 1]) || sql[i + 1].isDigit() || sql[i + 1] == u'"')) {
                // :NAME, or :"Name with blanks" for fields named by their captions.
                qsizetype j = i + 1;
                QString name;
                if (sql[j] == u'"') {
                    const qsizetype close = sql.indexOf(u'"', j + 1);
                    if (close < 0) {
                        copyUntil(n);
                        continue;
                    }
                    name = sql.mid(j + 1, close - j - 1);
                    j = close + 1;
                } else {
                    // The name ends at the first colon, so ":seq::regclass" becomes
                    // "$1::regclass", the cast being copied on the next pass.
                    while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                        ++j;
                    name = sql.mid(i + 1, j - i - 1);
                }
                qsizetype pos = -1;
                // ":ID, :id, :NOME" gives "$1, $1, $2" with the names ID and NOME.
                for (qsizetype k = 0; k < out.names.size(); ++k) {
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                        pos = k;
                        break;
                    }
                }
                if (pos < 0) {
                    out.names << name;
                    pos = out.names.size() - 1;
                }
                out.text += u'$' + QString::number(pos + 1);
                i = j;
            } else {
                copyUntil(i + 1);
            }
        } else {
            // Starting after i guarantees progress when the current character is a lone '-' or '/'
            // that opened no comment.
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                if (d == u'\'' || d == u'"' || d == u'-' || d == u'/' || d == u'$' || d == u':')
                    break;
                ++j;
            }
            copyUntil(j);
        }
    }
    return out;
}

} // namespace tulka
