#pragma once

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/ReadOnlyRun.h"
#include "db/SessionHandle.h"
#include "db/StatementBatch.h"
#include "db/TranslationCache.h"

#include <functional>
#include <memory>
#include <vector>

namespace db {

// A single plain SELECT: it only reads, so running it again changes nothing.
bool readsOnly(const Translation& t);

// What Query and UpdateSql use of a connection; not part of the public interface.
struct Connection::Impl {
    explicit Impl(Connection& o) : owner(o) {}

    Connection& owner;
    SessionHandle session;
    std::vector<Query*> queries;
    // A query whose rows are still coming: the session is busy until they are all read.
    std::unique_ptr<RowStream> active;
    Query* streaming = nullptr;
    // Each statement text is translated once while it is among the recently used ones.
    TranslationCache translations;
    // Statements that go with the commit (Connection::executeAtCommit), parameters encoded.
    Translation atCommit;
    std::vector<std::vector<EncodedParam>> atCommitParams;

    // Opens the own session when there is none (as a dataset opened on a closed database did).
    void ensureConnected();
    // Runs a translation. With a sink the last statement's rows go to it; the first `page` rows
    // are read before returning and the rest stay on the session for fetch() (q is the reader).
    // A plain SELECT is read through a cursor, which the planner prepares for its first rows,
    // unless q looks up a few rows (Query::setFewRows).
    // Run read-only, it must be one plain SELECT (or WITH); anything else is refused unsent.
    // Returns the rows the statements inserted, changed or deleted.
    long run(const Translation& t, const std::vector<const Param*>& params, RowSink* sink = nullptr,
             Query* q = nullptr, long page = 0, const ReadOnlyRun& readOnly = {});
    // Single queries read in one round trip, each one's rows (all of them) to its sink.
    struct Reading {
        const Translation* translation;
        std::vector<const Param*> params;
        RowSink* sink;
    };
    void readTogether(const std::vector<Reading>& readings);
    // Starts a stream (savepoint: inside a transaction) and reads `page` rows of it (-1: all),
    // again once on a new session when the link went and it only reads (reads) or when a
    // statement kept on the server went stale; a stream left unfinished becomes q's. Returns
    // the rows the statements touched.
    long attempt(const Translation& t, bool reads, long page, Query* q,
                 const std::function<std::unique_ptr<RowStream>(bool savepoint)>& start);
    // More rows of q's stream; true when it has ended.
    bool fetch(Query* q, long rows);
    // A block's COMMIT may have ended the transaction: the owner learns of it.
    void noteCommitted();
    // Reads a pending stream to its end into its query, so that the session is free.
    void finishActive();
    // q closes: its stream, if any, is cancelled and dropped.
    void dropActive(Query* q);
    // Runs work as one unit: all of it or nothing, the transaction (if any) staying usable.
    void atomically(const std::function<void()>& work);
    void command(const char* sql);
    // Commits the open transaction, the statements kept for the commit sent in the same round
    // trip; when one fails the transaction is rolled back and the failure raised. With no
    // transaction open any more, the kept statements run by themselves.
    void commitWithKept(bool open);
    void dropKept();
    bool reconnect();
    DbError scrubbed(const DbError& e) const;
    PGconn* conn() const { return session.get(); }
    std::vector<EncodedParam> encode(const TranslatedStatement& s, const std::vector<const Param*>& params) const;
};

} // namespace db
