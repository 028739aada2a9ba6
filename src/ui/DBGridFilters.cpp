/*
 * Filters a grid by hiding rows in the view rather than removing them from the model. Filters are
 * kept in m_filters by column, and a row stays visible when it passes them all. titleMenu() turns
 * the user's choice into a setColumnFilter() call, which updates the map and the title's mark and
 * then has applyFilters() test the rows through matches(). Model resets and insertions lead to
 * applyFilters() too, so records that arrive later obey the same filters.
 */
#include "ui/DBGrid.h"

#include "ui/Guard.h"
#include "ui/QueryModel.h"
#include "ui/Ui.h"

#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <algorithm>

namespace ui {
namespace {

// Values offered in a title's menu at most; the "contains" text reaches the others.
constexpr int kMenuValues = 100;

} // namespace

void DBGrid::setColumnFiltersEnabled(bool on)
{
    if (m_filtersEnabled == on)
        return;
    m_filtersEnabled = on;
    QHeaderView* header = horizontalHeader();
    if (on) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QHeaderView::customContextMenuRequested, this,
                [this](const QPoint& pos) { guard(this, [&] { titleMenu(pos); }); });
        // A reset can change every row, so testing restarts at 0; an insertion leaves the rows
        // above it alone and tests from its first row on.
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyFilters(0); });
        connect(m_model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first) { applyFilters(first); });
    } else {
        header->setContextMenuPolicy(Qt::DefaultContextMenu);
        header->disconnect(this);
        clearColumnFilters();
    }
}

void DBGrid::setColumnFilter(int column, const QString& text, bool contains)
{
    if (column < 0 || column >= m_model->columnCount() || !m_model->columns()[size_t(column)].filterable)
        return;
    // An empty text means no filter, so it is never stored as an entry.
    if (text.isEmpty())
        m_filters.erase(column);
    else
        m_filters[column] = {text, contains};
    m_model->setTitleMark(column, !text.isEmpty());
    applyFilters(0);
}

void DBGrid::clearColumnFilters()
{
    // The map names the marked columns, so the marks must go before it is emptied. With no filters
    // left, applyFilters() shows the hidden rows again.
    for (const auto& [column, filter] : m_filters)
        m_model->setTitleMark(column, false);
    m_filters.clear();
    applyFilters(0);
}

bool DBGrid::isColumnFiltered(int column) const { return m_filters.count(column) > 0; }

std::vector<int> DBGrid::shownRows()
{
    // Rows not loaded yet would be missing from the result. An exception from this call reaches
    // the caller, unlike in applyFilters().
    m_model->fetchAll();
    std::vector<int> rows;
    const int n = m_model->rowCount();
    rows.reserve(size_t(n));
    for (int row = 0; row < n; ++row)
        if (!isRowHidden(row))
            rows.push_back(row);
    return rows;
}

bool DBGrid::matches(int row) const
{
    for (const auto& [column, filter] : m_filters) {
        const QString text = m_model->index(row, column).data(Qt::DisplayRole).toString();
        // A "contains" filter ignores case, a picked value must be equal: "ana" contained accepts
        // "Mariana" and "ANA", while the value "Ana" rejects "ANA".
        if (filter.contains ? !text.contains(filter.text, Qt::CaseInsensitive) : text != filter.text)
            return false;
    }
    return true;
}

void DBGrid::applyFilters(int firstRow)
{
    // Matching records may not be loaded yet. With the guard, a failed load still leaves the rows
    // already present to be filtered, so the count is taken afterwards.
    if (!m_filters.empty())
        guard(this, [this] { m_model->fetchAll(); });
    const int n = m_model->rowCount();
    for (int row = std::max(firstRow, 0); row < n; ++row) {
        const bool hide = !m_filters.empty() && !matches(row);
        if (isRowHidden(row) != hide)
            setRowHidden(row, hide);
    }
}

// The menu of a title: all rows, a text the column contains, or one of its values.
void DBGrid::titleMenu(const QPoint& pos)
{
    const int column = horizontalHeader()->logicalIndexAt(pos);
    if (column < 0 || !m_model->columns()[size_t(column)].filterable)
        return;
    m_model->fetchAll();
    QStringList values;
    QSet<QString> seen;
    // Stops at 100 distinct texts in row order; the sort below therefore orders the ones gathered,
    // which need not be the column's alphabetically first.
    for (int row = 0; row < m_model->rowCount() && values.size() < kMenuValues; ++row) {
        const QString text = m_model->index(row, column).data(Qt::DisplayRole).toString();
        if (!seen.contains(text)) {
            seen.insert(text);
            values << text;
        }
    }
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });

    QMenu menu(this);
    QAction* all = menu.addAction(tr("(Todos)"));
    QAction* custom = menu.addAction(tr("(Contendo...)"));
    menu.addSeparator();
    for (const QString& v : values)
        menu.addAction(v.isEmpty() ? tr("(Vazios)") : v)->setData(v);
    QAction* chosen = menu.exec(horizontalHeader()->mapToGlobal(pos));
    if (!chosen)
        return;
    if (chosen == all) {
        setColumnFilter(column, {});
    } else if (chosen == custom) {
        const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Cancelling gives no value and keeps the filter as it was, while accepting an emptied
        // text removes it.
        const std::optional<QString> text =
            current().input(tr("Filtrar"), title, m_filters.count(column) ? m_filters[column].text : QString());
        if (text)
            setColumnFilter(column, *text, true);
    } else {
        setColumnFilter(column, chosen->data().toString());
    }
}

} // namespace ui
