/*
 * Turns a field value into list text, choosing the conversion by field type and, for numbers and
 * dates, by whether a mask is given.
 */
#include "ui/DisplayFormat.h"

#include "db/DisplayFormat.h"
#include "db/ValueCodec.h"

namespace ui {

QString formatValue(const QVariant& value, db::FieldType type, const QString& mask)
{
    if (value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
        return mask.isEmpty() ? db::numberText(value.toDouble()) : db::formatNumber(value.toDouble(), mask);
    case db::FieldType::Date:
        return mask.isEmpty() ? db::dateTimeText(value.toDateTime())
                              : db::formatDateTime(value.toDateTime(), mask);
    // The bytes are read as UTF-8 text, and the mask is ignored.
    case db::FieldType::Blob:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace ui
