#include "db/CursorStream.h"

namespace db {
namespace {

// Rows per FETCH when the whole rest is wanted: few round trips, a bounded result in memory.
constexpr long kDrainPage = 10000;

const char* const kUndoSavepoint = "ROLLBACK TO SAVEPOINT valna_cursor; RELEASE SAVEPOINT valna_cursor";

} // namespace

CursorStream::CursorStream(PGconn* c, const QByteArray& sql, const std::vector<EncodedParam>& params,
                           bool insideTransaction, RowSink* sink, const ReadOnlyRun& readOnly)
    : m_conn(c), m_sink(sink), m_nested(insideTransaction), m_readOnly(readOnly)
{
    if (!PQenterPipelineMode(c))
        throw sessionError(c, "55000");
    try {
        send(Step::Open, m_nested ? QByteArrayLiteral("SAVEPOINT valna_cursor") : m_readOnly.begin());
        send(Step::Plain, "SET LOCAL jit = off");
        for (const QByteArray& setting : m_readOnly.settings(m_nested))
            send(Step::Plain, setting);
        send(Step::Plain, "DECLARE valna_cursor NO SCROLL CURSOR FOR " + sql, params);
    } catch (const DbError& e) {
        fail(e);
    }
}

CursorStream::~CursorStream()
{
    try {
        abandon();
    } catch (...) {
        // The owner is going away; the rows nobody reads are of no interest.
    }
}

void CursorStream::send(Step step, const QByteArray& sql, const std::vector<EncodedParam>& params)
{
    sendStatement(m_conn, sql, params);
    m_sent.push_back(step);
}

bool CursorStream::pump(long rows)
{
    if (m_done)
        return true;
    long delivered = 0;
    while (rows < 0 || delivered < rows) {
        const long page = rows < 0 ? kDrainPage : std::min(rows - delivered, kDrainPage);
        const long got = fetch(page);
        delivered += got;
        if (got < page) {
            end(true);
            return true;
        }
    }
    return false;
}

void CursorStream::abandon()
{
    if (!m_done)
        end(false);
}

long CursorStream::fetch(long count)
{
    try {
        // The statement may have changed its own time limit (set_config) while it ran.
        if (const QByteArray limit = m_readOnly.timeLimitSetting(); !limit.isEmpty())
            send(Step::Plain, limit);
        send(Step::Fetch, "FETCH FORWARD " + QByteArray::number(qlonglong(count)) + " FROM valna_cursor");
        if (!PQsendFlushRequest(m_conn) || PQflush(m_conn) != 0)
            throw sessionError(m_conn, "08006");
    } catch (const DbError& e) {
        fail(e);
    }
    std::optional<DbError> error;
    long got = 0;
    try {
        while (!m_sent.empty())
            got = take(error);
    } catch (const DbError& e) {
        fail(e);
    }
    if (error)
        fail(*error);
    return got;
}

long CursorStream::take(std::optional<DbError>& error)
{
    const Step step = m_sent.front();
    PgResult r(PQgetResult(m_conn));
    // Every command has a result before the null that closes it; none means the link is gone.
    if (!r || PQstatus(m_conn) == CONNECTION_BAD)
        throw linkError(m_conn);
    while (PgResult(PQgetResult(m_conn)))
        ;
    m_sent.pop_front();
    switch (PQresultStatus(r.get())) {
    case PGRES_COMMAND_OK:
        if (step == Step::Open)
            m_held = true;
        else if (step == Step::Close)
            m_held = false;
        return 0;
    case PGRES_TUPLES_OK:
        if (step != Step::Fetch)
            return 0;
        if (!m_described) {
            m_described = true;
            m_sink->describe(r.get());
        }
        m_sink->addRows(r.get());
        m_rows += PQntuples(r.get());
        return PQntuples(r.get());
    case PGRES_FATAL_ERROR:
    case PGRES_NONFATAL_ERROR:
    case PGRES_BAD_RESPONSE:
        if (!error)
            error = resultError(r.get());
        return 0;
    default:   // skipped after an earlier failure of the pipeline
        return 0;
    }
}

void CursorStream::end(bool keep)
{
    m_done = true;
    std::optional<DbError> error;
    try {
        if (m_nested) {
            // A read-only savepoint is never kept: rolling back to it takes its settings away
            // (and nothing else, it could change nothing).
            const bool undo = !keep || m_readOnly.on;
            send(Step::Plain, undo ? "ROLLBACK TO SAVEPOINT valna_cursor" : "CLOSE valna_cursor");
            send(Step::Close, "RELEASE SAVEPOINT valna_cursor");
        } else {
            send(Step::Close, keep ? "COMMIT" : "ROLLBACK");
        }
        error = sync();
    } catch (const DbError& e) {
        fail(e);
    }
    if (error)
        fail(*error);
}

std::optional<DbError> CursorStream::sync()
{
    if (!PQpipelineSync(m_conn))
        throw sessionError(m_conn, "08006");
    std::optional<DbError> error;
    while (!m_sent.empty())
        take(error);
    PgResult r(PQgetResult(m_conn));
    if (!r || PQresultStatus(r.get()) != PGRES_PIPELINE_SYNC)
        throw linkError(m_conn);
    PQexitPipelineMode(m_conn);
    // Outside a transaction the server's own answer tells whether the block is still open.
    if (!m_nested)
        m_held = PQtransactionStatus(m_conn) != PQTRANS_IDLE;
    return error;
}

// After a failure: the block or savepoint of the stream must not outlive it.
void CursorStream::undoLeftovers()
{
    if (!m_held)
        return;
    m_held = false;
    PgResult(PQexec(m_conn, m_nested ? kUndoSavepoint : "ROLLBACK"));
}

void CursorStream::fail(const DbError& e)
{
    m_done = true;
    if (PQstatus(m_conn) == CONNECTION_OK) {
        try {
            if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
                sync();
            undoLeftovers();
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
    }
    // A server that ends the session says why first (FATAL); what matters is the lost link.
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw e.connectionLost() ? e : linkError(m_conn);
    throw e;
}

} // namespace db
