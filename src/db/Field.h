#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Kinds the module sees. Every NUMBER is Float (a double), as the host's driver delivered it.
enum class FieldType { Unknown, Float, Integer, String, Date, Blob };

// A statement parameter: name, type and value (null allowed). Floats are sent as numbers,
// integers as integers, dates as timestamps, blobs as bytes; strings go untyped so that the
// server converts them by context, as Oracle does.
class Param {
public:
    explicit Param(const QString& name = {}) : m_name(name) {}

    const QString& name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType t) { m_type = t; }

    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    void clear() { m_value = QVariant(); }
    void setValue(const QVariant& v);     // type follows the value when none is set

    void setAsFloat(double v) { m_type = FieldType::Float; m_value = v; }
    void setAsInteger(qint64 v) { m_type = FieldType::Integer; m_value = v; }
    void setAsString(const QString& v) { m_type = FieldType::String; m_value = v; }
    void setAsDateTime(const QDateTime& v) { m_type = FieldType::Date; m_value = v; }
    void setAsBlob(const QByteArray& v) { m_type = FieldType::Blob; m_value = v; }

private:
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

class Query;

// A column of the current record of a Query. Reads and writes go to that record; writes need
// the query in Edit or Insert state (DbError otherwise).
class Field {
public:
    const QString& fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int index() const { return m_index; }
    int size() const { return m_size; }

    QVariant value() const;        // null QVariant when null
    QVariant oldValue() const;     // value as read (null for an inserted record)
    bool isNull() const { return value().isNull(); }

    double asFloat() const;        // 0 when null
    qint64 asInteger() const;      // 0 when null
    QString asString() const;      // "" when null; numbers in their shortest form
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    QString displayText() const;   // with displayFormat() applied

    void setValue(const QVariant& v);
    void setAsFloat(double v) { setValue(v); }
    void setAsString(const QString& v);  // typed text: a number field refuses a non-number
    void clear() { setValue(QVariant()); }

    // A blob field that was written since the record was read.
    bool isModified() const;

    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& f) { m_displayFormat = f; }
    const QString& displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString& l) { m_label = l; }

private:
    friend class Query;
    Field(Query* q, int index, const QString& name, FieldType type, int size)
        : m_query(q), m_index(index), m_name(name), m_type(type), m_size(size) {}

    Query* m_query;
    int m_index;
    QString m_name;
    FieldType m_type;
    int m_size;
    QString m_displayFormat;
    QString m_label;
};

} // namespace db
