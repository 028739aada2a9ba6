/*
 * Reads a grid's model through a row counter of its own, which is why the grid's current record
 * does not move. Call first before anything else, then alternate text and next until atEnd.
 */
#include "framework/GridRows.h"

#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

namespace framework {
namespace {

constexpr int kFetch = 1000;

} // namespace

GridRows::GridRows(const ui::DBGrid& grid) : m_model(&grid.queryModel()) {}

int GridRows::column(const QString& field) const { return m_model ? m_model->columnOfField(field) : -1; }

void GridRows::first()
{
    // Drops the progress of an earlier, unfinished reading even when this one has no text to show.
    m_progress.reset();
    if (!m_progressText.isEmpty())
        m_progress.emplace(m_progressText);
    m_row = 0;
    reach();
}

bool GridRows::atEnd() const { return !m_model || m_row >= m_model->rowCount(); }

void GridRows::next()
{
    // Stepping comes before the move, so when the user gives up here the counter still points at
    // the row last read.
    if (m_progress)
        m_progress->step();
    ++m_row;
    reach();
    if (atEnd())
        m_progress.reset();
}

QString GridRows::text(int column) const { return m_model ? m_model->text(m_row, column) : QString(); }

// Restores the rule atEnd relies on: the counter lies past the loaded rows only when the model has
// no more to fetch.
void GridRows::reach()
{
    while (m_model && m_row >= m_model->rowCount() && m_model->canFetchMore({}))
        m_model->fetchRows(kFetch);
}

} // namespace framework
