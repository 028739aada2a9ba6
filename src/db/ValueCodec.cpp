/*
 * Translates values between PostgreSQL's wire forms and the QVariants of the module. On the way
 * in, fieldTypeOf picks a kind from the column's OID and decodeValue parses the text by kind and
 * OID; on the way out, encodeParam turns a value into bytes, an OID and a format. Number texts go
 * through parseNumber and numberText in both encodeParam and convertValue, so a bound value and a
 * converted one read the same input alike. Text that is not a number makes those two throw
 * core::Error. The functions keep no state.
 */
#include "db/ValueCodec.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>
#include <charconv>
#include <cmath>

namespace db {
namespace {

// PostgreSQL type OIDs (server/catalog/pg_type_d.h, not shipped with libpq-dev).
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
    kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

// Stops at the end of the text, so a short input gives a smaller number instead of reading past
// it. The characters are taken as digits without a check; the caller passes fixed positions.
int digits(std::string_view s, std::size_t from, std::size_t count)
{
    int v = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+hh[:mm]]" as PostgreSQL writes it in ISO style.
QDateTime parseTimestamp(std::string_view s)
{
    // Fixed positions of the ISO form: year at 0, month at 5, day at 8. A plain date has nothing
    // after position 10 and keeps midnight.
    const QDate date(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    QTime time(0, 0);
    std::size_t i = 10;
    if (s.size() >= 19 && s[10] == ' ') {
        int ms = 0;
        i = 19;
        if (i < s.size() && s[i] == '.') {
            std::size_t j = i + 1;
            // Each digit weighs a tenth of the one before: ".25" gives 2*100 + 5*10 = 250 ms. From
            // the fourth digit on the scale is 0, so microseconds are cut, not rounded, while the
            // loop still steps over them to reach the offset.
            int scale = 100;
            for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j, scale /= 10)
                ms += (s[j] - '0') * scale;
            i = j;
        }
        time = QTime(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2), ms);
    }
    // With an offset the moment is moved to local time; without one the text is taken as local
    // time already. "-03" gives -10800 seconds, and "+05:30" gives 5*3600 + 30*60 = 19800.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        const int sign = s[i] == '-' ? -1 : 1;
        const int offset = digits(s, i + 1, 2) * 3600 + (i + 3 < s.size() && s[i + 3] == ':' ? digits(s, i + 4, 2) * 60 : 0);
        return QDateTime(date, time, QTimeZone(sign * offset)).toLocalTime();
    }
    return QDateTime(date, time);
}

} // namespace

// Integer is not among the results: whole number columns and booleans come out as Float too. A
// type not listed here is read as text.
FieldType fieldTypeOf(Oid type)
{
    switch (type) {
    case kBool: case kInt8: case kInt2: case kInt4: case kOid: case kFloat4: case kFloat8: case kNumeric:
        return FieldType::Float;
    case kDate: case kTimestamp: case kTimestampTz:
        return FieldType::Date;
    case kBytea:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

QVariant decodeValue(FieldType type, Oid oid, std::string_view text)
{
    switch (type) {
    case FieldType::Float: {
        // A boolean shares the Float kind but arrives as "t" or "f", which no number parser takes,
        // so the OID decides before the parsing.
        if (oid == kBool)
            return text == "t" ? 1.0 : 0.0;
        double v = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), v).ec != std::errc())
            v = QByteArray(text.data(), qsizetype(text.size())).toDouble();
        return v;
    }
    case FieldType::Date:
        return parseTimestamp(text);
    case FieldType::Blob: {
        // PQunescapeBytea needs a text ending in a zero byte, which a string_view does not
        // promise; the QByteArray copy adds it.
        const QByteArray escaped(text.data(), qsizetype(text.size()));
        size_t len = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(escaped.constData()), &len);
        // This constructor copies the bytes, so libpq's buffer can be released right after, with
        // PQfreemem because libpq allocated it.
        QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(len));
        PQfreemem(raw);
        return out;
    }
    default:
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
}

FieldType typeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        return FieldType::Float;
    // Booleans count as Integer and are sent as 1 or 0.
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Bool: case QMetaType::Short: case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::QDate: case QMetaType::QDateTime:
        return FieldType::Date;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::UnknownType:
        return FieldType::Unknown;
    default:
        return FieldType::String;
    }
}

EncodedParam encodeParam(FieldType type, const QVariant& value)
{
    // Only an undeclared kind is taken from the value; a declared one wins, so a text bound to a
    // Float parameter is parsed as a number.
    if (type == FieldType::Unknown)
        type = typeOfValue(value);
    EncodedParam p;
    // The type is set before the null check, so a null of a known kind still tells the server its
    // type. String and Unknown leave OID 0, for the server to infer.
    switch (type) {
    case FieldType::Float: p.type = kNumeric; break;
    case FieldType::Integer: p.type = kInt8; break;
    case FieldType::Date: p.type = kTimestamp; break;
    case FieldType::Blob: p.type = kBytea; p.format = 1; break;
    default: break;
    }
    if (value.isNull())
        return p;
    p.null = false;
    switch (type) {
    case FieldType::Float: {
        // A text goes through parseNumber, so "1,5" is sent as "1.5"; QVariant's own conversion
        // would not take the comma.
        const std::optional<double> v = value.typeId() == QMetaType::QString ? parseNumber(value.toString())
                                                                             : std::optional(value.toDouble());
        if (!v)
            throw core::Error(QCoreApplication::translate("db::ValueCodec", "'%1' não é um valor numérico válido.").arg(value.toString()));
        p.bytes = numberText(*v).toLatin1();
        break;
    }
    case FieldType::Integer: p.bytes = QByteArray::number(value.toLongLong()); break;
    case FieldType::Date:
        // The value's own clock time is written to the millisecond, without an offset, to match
        // the timestamp type chosen above.
        p.bytes = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case FieldType::Blob: p.bytes = value.toByteArray(); break;
    default: p.bytes = value.toString().toUtf8(); break;
    }
    return p;
}

QVariant convertValue(FieldType type, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Float:
        if (value.typeId() == QMetaType::QString) {
            const std::optional<double> v = parseNumber(value.toString());
            if (!v)
                throw core::Error(QCoreApplication::translate("db::ValueCodec", "'%1' não é um valor numérico válido.").arg(value.toString()));
            return *v;
        }
        return value.toDouble();
    case FieldType::Integer: return value.toLongLong();
    case FieldType::Date: return value.toDateTime();
    case FieldType::Blob: return value.toByteArray();
    // A double goes through numberText, so a number has the same text here as in a Float
    // parameter.
    case FieldType::String: return value.typeId() == QMetaType::Double ? numberText(value.toDouble()) : value.toString();
    default: return value;
    }
}

QString numberText(double v)
{
    // Negative zero compares equal to 0 as well, so "-0" is not written.
    if (v == 0)
        return QStringLiteral("0");
    // Below 1e15 a whole double fits qint64 exactly: 1500.0 becomes "1500". The limit must stay
    // within qint64's range, or the cast is undefined.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    char buf[32];
    // Fixed form keeps exponents out of ordinary numbers: 0.00001 is written so, not as "1e-05".
    // Outside these limits the general form keeps the text within the 32 characters of buf.
    const auto fixed = std::fabs(v) >= 1e-5 && std::fabs(v) < 1e15 ? std::chars_format::fixed : std::chars_format::general;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

std::optional<double> parseNumber(const QString& text)
{
    const QByteArray s = text.trimmed().toLatin1();
    double v = 0;
    if (!s.isEmpty()) {
        const auto r = std::from_chars(s.constData(), s.constData() + s.size(), v);
        // The whole text must be used up. In "1,5" from_chars stops at the comma with 1, so the
        // text goes on to the Brazilian reading and gives 1.5; "1.234,5" gives 1234.5 the same
        // way. "1.234" is used up here and stays 1.234, since the point form is tried first.
        if (r.ec == std::errc() && r.ptr == s.constData() + s.size())
            return v;
    }
    bool ok = false;
    v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text.trimmed(), &ok);
    return ok ? std::optional(v) : std::nullopt;
}

QString dateTimeText(const QDateTime& v)
{
    if (!v.isValid())
        return {};
    // Midnight counts as having no time, so a value at exactly 00:00:00 shows its date alone.
    return v.time() == QTime(0, 0) ? v.toString(QStringLiteral("dd/MM/yyyy"))
                                   : v.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace db
