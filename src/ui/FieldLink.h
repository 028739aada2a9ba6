#pragma once

#include "db/Query.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace ui {

// The tie between a data-aware control and one field of a query: finds the field of the
// current record and calls the control back whenever the query may show something else.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QObject* owner, std::function<void()> refresh);

    void bind(db::Query& query, const QString& fieldName);
    db::Query* query() const { return m_query; }
    const QString& fieldName() const { return m_fieldName; }

    // The field of the current record; nullptr when the query is closed or has no such field.
    db::Field* field() const;
    // Puts a browsing query into Edit so the control can write (the platform's auto-edit);
    // returns the field to write, nullptr when there is nothing to write to.
    db::Field* fieldForWriting() const;

private:
    QPointer<db::Query> m_query;
    QString m_fieldName;
    std::function<void()> m_refresh;
};

// Writes what the user typed into the field by the rules of a form's edit: an empty text
// clears it; a number field reads "1.234,5" or "1234.5" and refuses any other text, saying why.
void writeTyped(db::Field& field, const QString& typed);

} // namespace ui
