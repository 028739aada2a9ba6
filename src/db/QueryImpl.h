#pragma once

#include "db/LargeBlocks.h"
#include "db/Query.h"
#include "db/RowStore.h"
#include "db/StatementBatch.h"
#include "db/UpdateSql.h"

#include <list>

namespace db {

// The cached change of one row. "As read" is the stored row (raw) or, once earlier changes
// were committed to the cache, the settled values; an inserted row has none.
struct RowChange {
    Query::UpdateKind kind = Query::UpdateKind::None;
    std::vector<QVariant> values;      // current values
    std::vector<QVariant> settled;     // values as read when raw is null and the row was not inserted
    const char* raw = nullptr;
    int position = -1;                 // where a deleted row stood
};

struct RowRef {
    const char* raw = nullptr;
    RowChange* change = nullptr;
};

struct Query::Impl : RowSink {
    explicit Impl(Query& q) : q(q) {}

    Query& q;
    QStringList sql;
    std::vector<std::unique_ptr<Param>> params;
    bool connectionGone = false;
    ReadOnlyRun readOnly;
    bool fewRows = false;

    bool active = false;
    State state = State::Inactive;
    std::vector<Oid> oids;
    std::vector<std::unique_ptr<Field>> fields;
    RowStore store;
    std::vector<RowRef, LargeBlockAllocator<RowRef>> rows;
    std::list<RowChange> changes;      // in the order the rows were first changed
    bool streaming = false;
    int cur = -1;
    bool bof = true;
    bool eof = true;
    std::vector<QVariant> editing;     // the record in Edit or Insert state
    std::vector<bool> blobWritten;

    // RowSink
    void describe(const PGresult* r) override;
    void addRows(const PGresult* r) override;
    void streamEnded();

    QVariant decode(const char* raw, int column) const;
    QVariant current(int row, int column) const;
    QVariant asRead(const RowRef& row, int column) const;
    std::vector<QVariant> currentValues(int row) const;

    void setField(int column, const QVariant& v);
    void requireActive() const;
    void fetchPage(long rows);
    void fetchAll();
    bool ensureRow(int row);
    void moved();
    void checkBrowse();
    void beginInsert(std::size_t at);
    void clearResult();
    std::vector<const Param*> paramList() const;

    // Runs the update statement of that kind with :FIELD bound to `values` and :OLD_FIELD to
    // `old`. An INSERT, UPDATE or DELETE must touch exactly one row: UpdateConflict otherwise.
    void runUpdate(const UpdateSql& u, UpdateSql::Kind kind, const std::vector<QVariant>& values,
                   const std::vector<QVariant>& old);
    // Writes a cached change (not None).
    void applyChange(const RowChange& c);
    void applyCurrent(const UpdateSql& u, UpdateSql::Kind kind);
};

class DbError;
// The error of an operation the dataset's state does not allow.
DbError stateError(const QString& text);

} // namespace db
