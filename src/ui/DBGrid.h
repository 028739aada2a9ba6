#pragma once

#include "ui/GridColumn.h"

#include <QTableView>
#include <vector>

namespace db {
class Query;
}

namespace ui {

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
    int selectedColumn() const;
    void setSelectedColumn(int column);

signals:
    void titleClicked(int column, const QString& fieldName);

private:
    void applyWidths();
    void followQuery();
    void currentRowChanged(const QModelIndex& current);

    QueryModel* m_model;
    bool m_following = false;
};

} // namespace ui
