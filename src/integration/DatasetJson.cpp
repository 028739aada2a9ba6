/*
 * Converts the current row of a query to a JSON object, field by field, choosing the JSON form by
 * the field's declared type rather than by the value it holds. One field of unknown type fails the
 * whole row.
 */
#include "integration/DatasetJson.h"

#include "core/Error.h"
#include "db/Query.h"

#include <QDateTime>
#include <stdexcept>

namespace integration {

std::optional<Json> rowJson(db::Query& query)
{
    if (query.isEmpty())
        return std::nullopt;
    Json object = Json::object();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::Field& f = query.field(i);
        // Names that differ only in case share one key, and the later field's value replaces the
        // earlier one.
        object[f.fieldName().toLower().toStdString()] = fieldJson(f.dataType(), f.value(), f.fieldName());
    }
    return object;
}

Json fieldJson(db::FieldType type, const QVariant& value, const QString& fieldName)
{
    const bool null = value.isNull();
    switch (type) {
    case db::FieldType::String:
        return null ? std::string() : value.toString().toStdString();
    case db::FieldType::Integer:
        return null ? 0 : value.toLongLong();
    case db::FieldType::Float:
        return null ? 0.0 : value.toDouble();
    case db::FieldType::Date:
        // Tested before formatting, since an invalid date would format as an empty string instead
        // of null.
        if (null)
            return nullptr;
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    case db::FieldType::Blob: {
        Json bytes = Json::array();
        // char may be signed: without the cast the byte 0xFF could be written as -1 instead of
        // 255. A null blob has no bytes and gives an empty array.
        for (const char b : value.toByteArray())
            bytes.push_back(static_cast<unsigned char>(b));
        return bytes;
    }
    // The switch has no default, so a compiler can warn when a new field type is not handled here.
    case db::FieldType::Unknown:
        break;
    }
    throw core::Error("Cannot find type for field \"" + fieldName.toStdString() + "\"");
}

} // namespace integration
