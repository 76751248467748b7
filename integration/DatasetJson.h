#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <optional>

namespace tulka {

class Dataset;
using Json = nlohmann::ordered_json;

// Query rows as the JSON documents the webhook endpoints receive: one member per
// field, named by the field in lower case, in field order. Null text is "", a null
// number 0, a null date null; bytes become an array of numbers.
// Nothing (nullopt) when the dataset is not open or has no rows.
std::optional<Json> rowToObject(const Dataset& dataset);
// Every row, in order; the dataset stays on the row it was on.
std::optional<Json> rowsToArray(const Dataset& dataset);

// The integration API's form of the rows: null fields are left out, dates and
// date-times are "yyyy-mm-dd hh:nn:ss", booleans and bytes are left out. Always an
// array (empty when there are no rows).
Json rowsToApiArray(const Dataset& dataset);

// Writes a document compactly, as the webhooks send it (UTF-8, characters outside
// ASCII as themselves).
QByteArray compactText(const Json& document);
// Writes a document in the integration API's readable layout: one member or element
// a line, two blanks a level, "name":value without blanks, CR LF between lines.
QByteArray readableText(const Json& document);

} // namespace tulka
