/*
 * Queues a whole batch on a libpq pipeline in the constructor and reads the results back in
 * pump(), in one call or several. m_items gets one entry for each command sent and m_item counts
 * through it as results arrive, so every send must be recorded in the same order. When reading
 * ends, complete() leaves pipeline mode, undoes a failed savepoint or block and throws the first
 * error kept. Until then the connection cannot serve a plain PQexec.
 */
#include "db/StatementBatch.h"

#include "db/PgResult.h"
#include "db/PreparedStatements.h"

#include <cstdlib>

namespace db {
namespace {

const char* const kSavepoint = "SAVEPOINT valna_stmt";
const char* const kRelease = "RELEASE SAVEPOINT valna_stmt";
// Two commands in one string work only through PQexec, after the pipeline was left; within it each
// command is sent by itself, hence kUndo and kRelease.
const char* const kRollback = "ROLLBACK TO SAVEPOINT valna_stmt; RELEASE SAVEPOINT valna_stmt";
const char* const kUndo = "ROLLBACK TO SAVEPOINT valna_stmt";

} // namespace

StatementBatch::StatementBatch(PGconn* c, const Translation& t,
                               const std::vector<std::vector<EncodedParam>>& params, bool savepoint,
                               const std::vector<RowSink*>& sinks, const ReadOnlyRun& readOnly)
    : m_conn(c), m_savepoint(savepoint), m_ownBlock(readOnly.on && !savepoint)
{
    if (!PQenterPipelineMode(c))
        throw sessionError(c, "55000");
    try {
        // A read-only savepoint with a time limit and one unprepared statement queues SAVEPOINT,
        // two SET LOCAL, the statement, ROLLBACK TO and RELEASE: the statement is item 3.
        if (savepoint)
            send(kSavepoint, {});
        else if (m_ownBlock)
            send(readOnly.begin(), {});
        for (const QByteArray& setting : readOnly.settings(savepoint))
            send(setting, {});
        // params needs an entry for every statement; sinks may be shorter.
        for (std::size_t i = 0; i < t.statements.size(); ++i)
            sendStatementOf(t.statements[i].sql.toUtf8(), params[i], i < sinks.size() ? sinks[i] : nullptr);
        // A read-only savepoint is never kept: it could change nothing but its own settings.
        if (savepoint && readOnly.on)
            send(kUndo, {});
        // Needed after the undo as well: ROLLBACK TO leaves the savepoint itself in place.
        if (savepoint)
            send(kRelease, {});
        if (m_ownBlock)
            send("COMMIT", {});
        if (savepoint && t.commit)
            send("COMMIT", {});
        if (!PQpipelineSync(c))
            throw sessionError(c, "08006");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the cleanup has to happen
        // here.
        m_done = true;
        dropUndone();
        if (PQstatus(c) == CONNECTION_OK) {
            while (PGresult* r = PQgetResult(c))
                PQclear(r);
            PQexitPipelineMode(c);
        }
        throw;
    }
}

StatementBatch::~StatementBatch()
{
    if (m_done)
        return;
    // Cancelling shortens the wait, but the results must still be read up to the sync before the
    // connection can leave pipeline mode.
    try {
        cancel();
        finish();
    } catch (...) {
        // The owner is going away; the outcome of a statement nobody reads is of no interest.
    }
}

void StatementBatch::send(const QByteArray& sql, const std::vector<EncodedParam>& params)
{
    sendStatement(m_conn, sql, params);
    m_items.push_back({sql});
}

void StatementBatch::sendStatementOf(const QByteArray& sql, const std::vector<EncodedParam>& params, RowSink* sink)
{
    const PreparedStatements::Use use = PreparedStatements::use(m_conn, sql, params);
    // Recorded before it is sent, so that dropUndone() also covers a send that throws. The
    // preparation is an item of its own: with 2 items queued it becomes item 2 and the statement
    // item 3.
    if (use.prepare) {
        m_preparations.push_back({int(m_items.size()), sql, params});
        PreparedStatements::sendPrepare(m_conn, use.name, sql, params);
        m_items.push_back({sql});
    }
    // Taken after a preparation was counted and before the statement is, so it is the index the
    // statement gets below. A later statement with a sink replaces it.
    if (sink)
        m_streamItem = int(m_items.size());
    if (use.name.isEmpty())
        sendStatement(m_conn, sql, params);
    else
        PreparedStatements::sendPrepared(m_conn, use.name, params);
    m_items.push_back({sql, sink, !use.name.isEmpty()});
}

void StatementBatch::preparationDone(int item)
{
    for (Preparation& p : m_preparations)
        if (p.item == item)
            p.done = true;
}

void StatementBatch::dropUndone()
{
    // After an error the server skips the rest of the pipeline, so a preparation queued behind it
    // was not made.
    for (const Preparation& p : m_preparations)
        if (!p.done)
            PreparedStatements::notPrepared(m_conn, p.sql, p.params);
    m_preparations.clear();
}

void StatementBatch::cancel()
{
    if (m_done)
        return;
    m_cancelled = true;
    if (PGcancel* c = PQgetCancel(m_conn)) {
        char err[256];
        PQcancel(c, err, sizeof err);
        PQfreeCancel(c);
    }
}

void StatementBatch::abandon()
{
    cancel();
    finish();
}

bool StatementBatch::pump(long rows)
{
    if (m_done)
        return true;
    long delivered = 0;
    bool synced = false;
    while (!synced) {
        // Checked before each read: pump(50) on a result of exactly 50 rows returns false, and
        // only the next call finds the sync and returns true. An earlier item with a sink arrives
        // as one whole result and can exceed the limit.
        if (rows >= 0 && delivered >= rows)
            return false;
        // Single-row mode applies to the statement whose results come next: set it when the
        // streamed one is at the head of the pipeline.
        if (m_item == m_streamItem && !m_singleRow)
            m_singleRow = PQsetSingleRowMode(m_conn) == 1;
        PGresult* r = PQgetResult(m_conn);
        if (!r) {
            // One NULL ends each item; two in a row mean the link is gone.
            if (m_lastWasNull || PQstatus(m_conn) == CONNECTION_BAD) {
                m_lost = true;
                break;
            }
            m_lastWasNull = true;
            ++m_item;
            continue;
        }
        m_lastWasNull = false;
        PgResult owned(r);
        switch (PQresultStatus(r)) {
        case PGRES_PIPELINE_SYNC:
            synced = true;
            break;
        case PGRES_COMMAND_OK:
            m_touched += std::atol(PQcmdTuples(r));
            preparationDone(m_item);
            break;
        case PGRES_SINGLE_TUPLE:
        case PGRES_TUPLES_OK:
            if (RowSink* sink = std::size_t(m_item) < m_items.size() ? m_items[std::size_t(m_item)].sink : nullptr) {
                // Single-row mode delivers many results for one item, but the sink is told the
                // columns once. A query without rows still brings one empty result, so it is
                // described too.
                if (m_described != m_item) {
                    m_described = m_item;
                    sink->describe(r);
                }
                sink->addRows(r);
                m_rows += PQntuples(r);
                delivered += PQntuples(r);
            }
            break;
        case PGRES_FATAL_ERROR:
        case PGRES_NONFATAL_ERROR:
        case PGRES_BAD_RESPONSE:
            if (PQstatus(m_conn) == CONNECTION_BAD)
                m_lost = true;
            else if (!m_error) {
                // Only the first failure is kept; the items skipped after it come back as
                // PGRES_PIPELINE_ABORTED and reach the default case.
                const bool known = std::size_t(m_item) < m_items.size();
                m_error = resultError(r).withStatement(known ? QString::fromUtf8(m_items[std::size_t(m_item)].sql)
                                                             : QString());
                m_errorByName = known && m_items[std::size_t(m_item)].byName;
            }
            break;
        default:
            break;
        }
        if (m_lost)
            break;
    }
    complete();
    return true;
}

void StatementBatch::complete()
{
    // Set before anything can throw, so that the destructor does not read again.
    m_done = true;
    dropUndone();
    if (m_lost || PQstatus(m_conn) == CONNECTION_BAD)
        throw linkError(m_conn);
    // Must come before the rollbacks, as PQexec is refused in pipeline mode.
    PQexitPipelineMode(m_conn);
    if (!m_error)
        return;
    if (m_savepoint)
        PgResult(PQexec(m_conn, kRollback));
    else if (m_ownBlock && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        PgResult(PQexec(m_conn, "ROLLBACK"));
    // A statement_timeout reports 57014 as well, so the code is ignored only after cancel() was
    // called.
    if (m_cancelled && m_error->sqlState() == QLatin1String("57014"))
        return;
    // PostgreSQL reports 0A000 when a prepared statement's result columns have changed and 26000
    // when its name is unknown. StaleStatement sets these apart from the same codes raised by a
    // statement sent as text.
    if (m_errorByName
        && (m_error->sqlState() == QLatin1String("0A000") || m_error->sqlState() == QLatin1String("26000"))) {
        PreparedStatements::forget(m_conn);
        throw StaleStatement(*m_error);
    }
    throw *m_error;
}

} // namespace db
