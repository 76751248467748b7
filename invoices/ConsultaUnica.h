#pragma once

#include "Query.h"

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace tulka::nfp {

// Opens a short-lived query with its parameters bound by name; the caller reads its
// first row (or sees it empty) and lets it go.
std::unique_ptr<Query> consulta(const QStringList& sql,
                                std::initializer_list<std::pair<const char*, QVariant>> parametros);
// Runs a statement that returns no rows.
void executa(const QStringList& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros);

} // namespace tulka::nfp
