#pragma once

#include "db/Field.h"

#include <QByteArray>
#include <QVariant>
#include <libpq-fe.h>
#include <optional>
#include <string_view>

namespace db {

// The kind the module sees for a result column: every number is Float, as the host's driver
// delivered Oracle's NUMBER.
FieldType fieldTypeOf(Oid type);

// A result value in libpq's text form as the module reads it.
QVariant decodeValue(FieldType type, Oid oid, std::string_view text);

// A statement parameter ready for libpq.
struct EncodedParam {
    QByteArray bytes;
    Oid type = 0;
    int format = 0;     // 0 text, 1 binary
    bool null = true;
};

// Float as NUMERIC text (an index on a NUMBER column stays usable), Integer as int8, Date as
// timestamp, Blob as binary bytea, String untyped so that the server converts it by context.
EncodedParam encodeParam(FieldType type, const QVariant& value);

// The kind a value of no declared kind takes.
FieldType typeOfValue(const QVariant& value);

// A value converted to the field's kind (a number field takes numbers and number texts).
QVariant convertValue(FieldType type, const QVariant& value);

// A number's text: whole numbers without decimals, others in their shortest round-trip form.
QString numberText(double v);
// A typed number ("1.5", "1,5", "1.234,5"); nothing when the text is not a number.
std::optional<double> parseNumber(const QString& text);

// A date's text in the module's short format, with the time when it has one.
QString dateTimeText(const QDateTime& v);

} // namespace db
