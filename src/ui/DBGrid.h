#pragma once

#include "ui/GridColumn.h"

#include <QPointer>
#include <QTableView>
#include <functional>
#include <map>
#include <vector>

namespace db {
class Query;
}

namespace ui {

class CellButton;
class QueryModel;

// A list over a query: whole-row selection that follows the query's current record (and moves
// it), column titles that can be clicked, rows read as the user scrolls.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void bind(db::Query& query);
    db::Query* query() const;
    QueryModel& queryModel() const { return *m_model; }

    void setColumns(std::vector<GridColumn> columns);
    // Read-only by default; an editable grid writes into the current record.
    void setGridReadOnly(bool on);

    QString fieldName(int column) const;
    // The alignment a column's title is shown with.
    Qt::Alignment titleAlignment(int column) const;
    int selectedColumn() const;
    void setSelectedColumn(int column);

    // A button in the column's cell of the current row (a lookup's "..."): a click on it, or
    // F3 anywhere in the grid, runs action inside the guard. Only while the grid may be edited.
    void setCellButton(int column, std::function<void()> action);
    // Where that button is drawn in a row (viewport coordinates); empty when it is not there.
    QRect cellButtonRect(int row) const;

    // Filters in the column titles (a right click on a title offers the column's values and a
    // "contains" text): a row is shown only while it matches the filter of every column. Off
    // until enabled; columns not filterable never offer one. Filters hold across reopenings.
    void setColumnFiltersEnabled(bool on);
    // text empty removes the column's filter; contains compares without case.
    void setColumnFilter(int column, const QString& text, bool contains = false);
    void clearColumnFilters();
    bool isColumnFiltered(int column) const;
    // The rows the grid shows, in display order, over every row of the query: the rows not
    // read yet are read first (throws what reading throws).
    std::vector<int> shownRows();

signals:
    void titleClicked(int column, const QString& fieldName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyWidths();
    void followQuery();
    void currentRowChanged(const QModelIndex& current);
    struct ColumnFilter {
        QString text;
        bool contains = false;
    };
    bool matches(int row) const;
    void applyFilters(int firstRow);
    void titleMenu(const QPoint& pos);

    QueryModel* m_model;
    QPointer<CellButton> m_cellButton;
    int m_cellButtonColumn = -1;
    bool m_following = false;
    bool m_filtersEnabled = false;
    std::map<int, ColumnFilter> m_filters;
};

} // namespace ui
