#pragma once

#include "db/Query.h"
#include "ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <vector>

namespace ui {

// The rows of a query as a table: rows as fetched so far (more are read as the view scrolls),
// columns as set or, without a list, one per field of the open query.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const { return m_query; }

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return m_effective; }
    QString fieldName(int column) const;
    int columnOfField(const QString& fieldName) const;   // -1 when absent
    // A cell's text as the grid shows it: the value in the column's display format.
    QString text(int row, int column) const;
    // Reads up to count more rows of the query, which the views learn of. Throws what the
    // query throws (the rows read before the failure stay).
    void fetchRows(int count);
    // Reads every row still pending, the same way.
    void fetchAll();

    // The titles are shown again in the active language.
    void retranslateTitles();
    // A column whose title shows that a filter holds.
    void setTitleMark(int column, bool on);

    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The column list changed (the grid sets widths again).
    void columnsReset();

private:
    void reset();
    int fieldIndex(int column) const;   // -1 when the query has no such field
    void announceRowsFrom(int before);

    QPointer<db::Query> m_query;
    std::vector<GridColumn> m_columns;     // as set
    std::vector<GridColumn> m_effective;   // as shown
    std::vector<int> m_fieldIndex;
    bool m_readOnly = true;
    bool m_fetching = false;
    QSet<int> m_marked;
};

} // namespace ui
