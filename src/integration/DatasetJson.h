#pragma once

#include "db/Field.h"
#include "integration/JsonText.h"

#include <QVariant>
#include <optional>

namespace db { class Query; }

namespace integration {

// The current row of a dataset as a JSON object: keys are the field names in lower case, pairs
// follow the field order. Nothing when the dataset has no rows.
std::optional<Json> rowJson(db::Query& query);

// One value of a row by the kind of its field (a null value takes the kind's stand-in):
//   text        string                               null: ""
//   integer     number                               null: 0
//   float       number, general form of 15 digits    null: 0
//   date        "yyyy-mm-dd hh:nn:ss"                null: null
//   blob        array of bytes 0..255                null: []
// Any other kind fails with "Cannot find type for field \"<name>\"".
Json fieldJson(db::FieldType type, const QVariant& value, const QString& fieldName);

} // namespace integration
