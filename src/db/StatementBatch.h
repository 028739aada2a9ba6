#pragma once

#include "db/Dialect.h"
#include "db/DbError.h"
#include "db/ReadOnlyRun.h"
#include "db/RowStream.h"
#include "db/ValueCodec.h"

#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace db {

// The statements of one translation sent in one round trip (libpq pipeline mode) and read back
// in order. Inside a transaction they are wrapped in a savepoint sent in the same round trip:
// a failure undoes them alone and the transaction stays usable, as Oracle undoes one statement.
// Outside one, the statements up to the pipeline's sync form one implicit transaction that
// commits by itself. The rows of the last statement may go to a sink, page by page.
//
// Run read-only (ReadOnlyRun), the statements go in a block of their own begun READ ONLY
// outside a transaction, and inside one in the savepoint made read-only, which is rolled back
// to at the end whatever happened.
class StatementBatch : public RowStream {
public:
    StatementBatch(PGconn* c, const Translation& t, const std::vector<std::vector<EncodedParam>>& params,
                   bool savepoint, RowSink* sink, const ReadOnlyRun& readOnly = {});
    ~StatementBatch();
    StatementBatch(const StatementBatch&) = delete;
    StatementBatch& operator=(const StatementBatch&) = delete;

    // Reads until `rows` more rows went to the sink or all was read; true when all was read.
    // Throws the first failure once all was read (after undoing the savepoint).
    bool pump(long rows) override;
    void finish() { pump(-1); }
    // Asks the server to stop the statement; the cancellation itself is then no error.
    void cancel();
    void abandon() override;
    bool done() const { return m_done; }
    long rowsDelivered() const override { return m_rows; }
    // Rows the statements inserted, changed or deleted, as the server counted them.
    long rowsTouched() const { return m_touched; }

private:
    PGconn* m_conn;
    RowSink* m_sink;
    bool m_savepoint;
    bool m_ownBlock = false;   // a read-only block begun outside a transaction
    int m_streamItem = -1;
    int m_item = 0;           // results of earlier items were all read
    bool m_described = false;
    bool m_singleRow = false;
    bool m_lastWasNull = false;
    bool m_done = false;
    bool m_cancelled = false;
    bool m_lost = false;
    long m_rows = 0;
    long m_touched = 0;
    std::optional<DbError> m_error;
    std::vector<QByteArray> m_sent;   // the statements in the order of their results

    void send(const QByteArray& sql, const std::vector<EncodedParam>& params);
    void complete();
};

} // namespace db
