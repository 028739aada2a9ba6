/*
 * Feeds a report from a database query, treating an inactive query as one without rows.
 */
#include "report/RowSource.h"

#include "db/Query.h"

namespace report {

int QueryRows::column(const QString& field) const
{
    const db::Field* f = m_query.isActive() ? m_query.findField(field) : nullptr;
    return f ? f->index() : -1;
}

void QueryRows::first()
{
    if (m_query.isActive())
        m_query.first();
}

// The inactive case comes first, so eof() is asked only of an active query.
bool QueryRows::atEnd() const { return !m_query.isActive() || m_query.eof(); }

void QueryRows::next() { m_query.next(); }

QString QueryRows::text(int column) const { return m_query.field(column).displayText(); }

} // namespace report
