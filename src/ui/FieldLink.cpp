/*
 * Ties a control to a query field in both directions. Query signals lead to the control's refresh
 * callback, which can ask field() for what to show; for input, fieldForWriting() prepares the
 * query and writeTyped() converts the text. The field is looked up by name at each call, so no
 * field pointer is kept between them.
 */
#include "ui/FieldLink.h"

#include "db/Query.h"
#include "db/ValueCodec.h"
#include "ui/Refusal.h"

#include <QCoreApplication>

namespace ui {

FieldLink::FieldLink(QObject* owner, std::function<void()> refresh)
    : QObject(owner), m_refresh(std::move(refresh))
{
}

void FieldLink::bind(db::Query& query, const QString& fieldName)
{
    // Without this, a control bound anew would still be refreshed by its former query, or twice by
    // the same one.
    if (m_query)
        m_query->disconnect(this);
    m_query = &query;
    m_fieldName = fieldName;
    const auto refresh = [this] { m_refresh(); };
    connect(&query, &db::Query::opened, this, refresh);
    connect(&query, &db::Query::closed, this, refresh);
    connect(&query, &db::Query::currentChanged, this, refresh);
    connect(&query, &db::Query::rowsReset, this, refresh);
    connect(&query, &db::Query::stateChanged, this, refresh);
    // Changes to records other than the current one do not affect what the control shows.
    connect(&query, &db::Query::recordChanged, this, [this](int row) {
        if (m_query && row == m_query->recNo())
            m_refresh();
    });
    connect(&query, &db::Query::fieldChanged, this, [this](db::Field* f) {
        if (f && f->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0)
            m_refresh();
    });
    m_refresh();
}

db::Field* FieldLink::field() const
{
    if (!m_query || !m_query->isActive())
        return nullptr;
    return m_query->findField(m_fieldName);
}

db::Field* FieldLink::fieldForWriting() const
{
    db::Field* f = field();
    // A query in a state other than Browse is left in it.
    if (f && m_query->state() == db::Query::State::Browse)
        m_query->edit();
    return f;
}

void writeTyped(db::Field& field, const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty()) {
        field.clear();
    } else if (field.dataType() == db::FieldType::Float || field.dataType() == db::FieldType::Integer) {
        const std::optional<double> number = db::parseNumber(trimmed);
        if (!number)
            refuse(QCoreApplication::translate("ui::FieldLink", "'%1' não é um número válido.").arg(trimmed));
        field.setValue(*number);
    } else {
        // Text keeps its outer spaces: " ab " is stored whole, though "   " alone clears the
        // field.
        field.setAsString(typed);
    }
}

} // namespace ui
