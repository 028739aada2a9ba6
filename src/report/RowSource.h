#pragma once

#include <QString>

namespace db {
class Query;
}

namespace report {

// The rows a report prints, read one at a time as the detail bands are drawn.
class RowSource {
public:
    virtual ~RowSource() = default;

    // The column of a field, looked up once per printing; -1 when there is none (it prints
    // empty).
    virtual int column(const QString& field) const = 0;
    // Back to the first row (each printing starts there).
    virtual void first() = 0;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
    // The current row's value as the list shows it.
    virtual QString text(int column) const = 0;
};

// The rows of a dataset in its current order, each value in its field's display format. The
// dataset's current record walks along with the printing; a closed dataset has no rows.
class QueryRows : public RowSource {
public:
    explicit QueryRows(db::Query& query) : m_query(query) {}

    int column(const QString& field) const override;
    void first() override;
    bool atEnd() const override;
    void next() override;
    QString text(int column) const override;

private:
    db::Query& m_query;
};

} // namespace report
