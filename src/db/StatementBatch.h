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
// commits by itself. The rows of a statement may go to a sink of its own; the last one's page
// by page. A statement the session ran before goes by its prepared name (PreparedStatements).
//
// Run read-only (ReadOnlyRun), the statements go in a block of their own begun READ ONLY
// outside a transaction, and inside one in the savepoint made read-only, which is rolled back
// to at the end whatever happened.
class StatementBatch : public RowStream {
public:
    // sinks: one per statement of t (null: its rows, if any, go nowhere), or none at all.
    StatementBatch(PGconn* c, const Translation& t, const std::vector<std::vector<EncodedParam>>& params,
                   bool savepoint, const std::vector<RowSink*>& sinks, const ReadOnlyRun& readOnly = {});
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
    long rowsTouched() const override { return m_touched; }

private:
    PGconn* m_conn;
    bool m_savepoint;
    bool m_ownBlock = false;   // a read-only block begun outside a transaction
    int m_streamItem = -1;    // the last item with a sink, read row by row
    int m_item = 0;           // results of earlier items were all read
    int m_described = -1;     // the item whose sink was last told its columns
    bool m_singleRow = false;
    bool m_lastWasNull = false;
    bool m_done = false;
    bool m_cancelled = false;
    bool m_lost = false;
    long m_rows = 0;
    long m_touched = 0;
    std::optional<DbError> m_error;
    bool m_errorByName = false;   // the failing item ran a prepared statement
    // What was sent, in the order of the results: each statement (or preparation), where its
    // rows go and whether it ran by a prepared name.
    struct Item {
        QByteArray sql;
        RowSink* sink = nullptr;
        bool byName = false;
    };
    std::vector<Item> m_items;
    // The statements prepared by this batch, by the item of their preparation's result.
    struct Preparation {
        int item;
        QByteArray sql;
        std::vector<EncodedParam> params;
        bool done = false;
    };
    std::vector<Preparation> m_preparations;

    void send(const QByteArray& sql, const std::vector<EncodedParam>& params);
    // A statement of the translation: run by name once its text was run before on the session.
    void sendStatementOf(const QByteArray& sql, const std::vector<EncodedParam>& params, RowSink* sink);
    void preparationDone(int item);
    // Preparations sent whose result never came back as done are not kept.
    void dropUndone();
    void complete();
};

} // namespace db
