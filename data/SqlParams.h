#pragma once

#include <QString>
#include <QStringList>

namespace tulka {

// A statement written with named parameters (":ID_ORDEM") rewritten into
// PostgreSQL's positional form ("$1"). Quoted text, quoted identifiers, comments,
// dollar-quoted bodies and "::" casts are left alone. A name used twice gets one
// position. Names compare case-insensitively, as the ERP's statements expect.
struct ParsedStatement
{
    QString text;      // with $n in place of :NAME
    QStringList names; // position n-1 -> parameter name as first written
};

ParsedStatement parseNamedParameters(const QString& sql);

} // namespace tulka
