#pragma once

#include "db/DbError.h"
#include "db/PgResult.h"
#include "db/ReadOnlyRun.h"
#include "db/RowStream.h"
#include "db/ValueCodec.h"

#include <QByteArray>
#include <deque>
#include <optional>
#include <vector>

namespace db {

// A plain SELECT read through a server-side cursor, page by page.
//
// The planner prepares a cursor for its first rows (cursor_tuple_fraction): an ordered list
// that an index can deliver in order shows its first page at once instead of after sorting the
// whole table. JIT compilation pays off only over a whole large result and costs the first
// page a large part of a second, so it is off in the cursor's block (inside the caller's
// transaction, for the rest of that transaction).
//
// A cursor needs a transaction block. Outside one the stream opens its own (BEGIN ... COMMIT);
// inside the caller's it keeps a savepoint of its own. The connection stays in pipeline mode
// for as long as the cursor is open, so no synchronous statement of anybody else can slip into
// that block. Rows read to the end commit it, as a statement run alone would; a stream given
// up halfway or failed is rolled back, as a cancelled statement is, and the caller's
// transaction stays usable.
//
// Run read-only (ReadOnlyRun), the block is begun READ ONLY, or the savepoint is made read-only
// and always rolled back to at the end, rows read to the end or not; a time limit is set again
// with each page, in the same round trip, so that nothing the statement calls lifts it.
class CursorStream : public RowStream {
public:
    // Sends the declaration; the first pump() reads its outcome with the first page.
    CursorStream(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params,
                 bool insideTransaction, RowSink* sink, const ReadOnlyRun& readOnly = {});
    ~CursorStream() override;
    CursorStream(const CursorStream&) = delete;
    CursorStream& operator=(const CursorStream&) = delete;

    bool pump(long rows) override;
    void abandon() override;
    long rowsDelivered() const override { return m_rows; }

private:
    enum class Step { Open, Plain, Fetch, Close };

    PGconn* m_conn;
    RowSink* m_sink;
    bool m_nested;
    ReadOnlyRun m_readOnly;
    std::deque<Step> m_sent;      // commands whose results were not read yet
    bool m_held = false;          // the block or savepoint of the stream is open
    bool m_described = false;
    bool m_done = false;
    long m_rows = 0;

    void send(Step step, const QByteArray& sql, const std::vector<EncodedParam>& params = {});
    long fetch(long count);
    // Reads the result of the oldest command sent: rows of a FETCH go to the sink (their count
    // is returned), the first failure is noted in `error`.
    long take(std::optional<DbError>& error);
    // Ends the block or savepoint: keeping what the statement did, or undoing it.
    void end(bool keep);
    // Sends the Sync, reads every pending result and leaves pipeline mode.
    std::optional<DbError> sync();
    void undoLeftovers();
    [[noreturn]] void fail(const DbError& e);
};

} // namespace db
