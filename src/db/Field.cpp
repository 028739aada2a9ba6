/*
 * Converts between the cells of a query's current record and the types callers ask for. Reads
 * start from value(), which takes the cell at the query's cursor from the shared Impl, and the
 * typed readers convert that QVariant; writes end in setValue(), which passes them to
 * Impl::setField. The field caches no value, so moving the query's cursor changes what its readers
 * return.
 */
#include "db/Field.h"

#include "core/Error.h"
#include "db/DisplayFormat.h"
#include "db/QueryImpl.h"
#include "db/ValueCodec.h"

#include <QCoreApplication>
#include <cmath>

namespace db {

void Param::setValue(const QVariant& v)
{
    // Once a type is known, a later value of another kind does not change it.
    if (m_type == FieldType::Unknown)
        m_type = typeOfValue(v);
    m_value = v;
}

QVariant Field::value() const
{
    const auto& d = *m_query->d;
    // cur is -1 when there is no record; the check answers null instead of indexing outside rows.
    if (d.cur < 0 || d.cur >= int(d.rows.size()))
        return {};
    return d.current(d.cur, m_index);
}

QVariant Field::oldValue() const
{
    const auto& d = *m_query->d;
    if (d.cur < 0 || d.cur >= int(d.rows.size()))
        return {};
    return d.asRead(d.rows[std::size_t(d.cur)], m_index);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return parseNumber(v.toString()).value_or(0);
    return v.toDouble();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Text
    // that is no number gives 0 through asFloat().
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Double)
        return qint64(std::llround(asFloat()));
    return v.toLongLong();
}

QString Field::asString() const
{
    const QVariant v = value();
    // Without this test a null number would be shown as the text of 0.
    if (v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Float: return numberText(v.toDouble());
    case FieldType::Date: return dateTimeText(v.toDateTime());
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

QDateTime Field::asDateTime() const { return value().toDateTime(); }
QByteArray Field::asBlob() const { return value().toByteArray(); }

QString Field::displayText() const
{
    const QVariant v = value();
    if (v.isNull() || m_displayFormat.isEmpty())
        return asString();
    if (m_type == FieldType::Float)
        return formatNumber(v.toDouble(), m_displayFormat);
    if (m_type == FieldType::Date)
        return formatDateTime(v.toDateTime(), m_displayFormat);
    return asString();
}

void Field::setValue(const QVariant& v) { m_query->d->setField(m_index, v); }

void Field::setAsString(const QString& v)
{
    // Blank text clears any field but a String one, which keeps its blanks: three spaces are
    // stored as they are there, and become null in a Float.
    if (v.trimmed().isEmpty() && m_type != FieldType::String) {
        setValue(QVariant());
        return;
    }
    switch (m_type) {
    case FieldType::Float: {
        const std::optional<double> n = parseNumber(v);
        if (!n)
            throw core::Error(QCoreApplication::translate("db::Field", "'%1' não é um valor numérico válido.").arg(v));
        setValue(*n);
        return;
    }
    case FieldType::Date: {
        // The text must match a whole format, so "05/03/2024" fails the first two and is read by
        // the third as 5 March at midnight.
        for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(v.trimmed(), QLatin1String(f));
            if (d.isValid()) {
                setValue(d);
                return;
            }
        }
        throw core::Error(QCoreApplication::translate("db::Field", "'%1' não é uma data válida.").arg(v));
    }
    default:
        // An empty text is NULL, as Oracle stores it.
        setValue(v.isEmpty() ? QVariant() : QVariant(v));
    }
}

bool Field::isModified() const
{
    const auto& d = *m_query->d;
    // Posting and cancelling leave blobWritten filled, so the state test keeps old flags from
    // counting outside an edit.
    return (d.state == Query::State::Edit || d.state == Query::State::Insert)
           && std::size_t(m_index) < d.blobWritten.size() && d.blobWritten[std::size_t(m_index)];
}

} // namespace db
