#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;

namespace db {

class Query;
class Param;

// One libpq session.
//
// Attached: works on a handle it does not own (the host's session); never closes or resets it.
// Opened:   its own session, made from the parameter list (NAME=value lines):
//             SERVER NAME  a libpq connection string without credentials
//             USER NAME    the login
//             PASSWORD     its password (never shown in an error or a log)
//           then afterConnect runs (role, NLS, company). Without a server name and a login
//           it opens nothing (libpq's defaults are never a session of the host's).
//
// Outside a transaction every statement commits by itself. Inside one, a failing statement is
// undone alone (a savepoint around each) and the transaction stays usable, as on Oracle.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString& databaseName = QStringLiteral("Data_Base"),
                        QObject* parent = nullptr);
    ~Connection() override;

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& databaseName() const { return m_databaseName; }

    // Parameter list; may be replaced only while neither attached nor open.
    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& params);
    // Value of the first line NAME=value with that name (names compared without case).
    QString param(const QString& name) const;

    void attach(PGconn* handle);
    void detach();
    void open();           // own session from params(), then afterConnect
    void close();          // closes the datasets, then detaches or finishes the own session
    bool isConnected() const;
    bool isAttached() const;
    PGconn* handle() const;

    // Runs after open() made a session of its own; a throw makes open() fail.
    std::function<void(Connection&)> afterConnect;

    // The own session (not an attached one) may reconnect once by itself when the link drops
    // outside a transaction (afterConnect runs again). A plain SELECT is then repeated on the
    // new session; any other statement is not (it may have been done), its caller gets the
    // lost-link error (SQLSTATE 08006) and the next statement runs on the new session.
    void setReconnectOnce(bool on) { m_reconnectOnce = on; }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Closes every dataset open on this connection.
    void closeDatasets();

    // Runs one Oracle-text statement (or anonymous block) with named parameters, matched to
    // params by name without case; no result kept. For ad-hoc work prefer a Query.
    // A block runs its statements in order as one unit; a COMMIT ending it commits the
    // session's transaction (inTransaction() is then false).
    void execute(const QString& oracleSql, const std::vector<const Param*>& params);
    // Runs one Oracle-text statement with the commit of the transaction under way, in the same
    // round trip, after everything else the transaction did (outside a transaction: at once).
    // Its parameters are taken now. A failure of it undoes the whole transaction, and commit()
    // raises it; a rollback drops it.
    void executeAtCommit(const QString& oracleSql, const std::vector<const Param*>& params);
    // Runs the statement once for each set of parameters, without a round trip each: the runs
    // go pipelined, up to perTrip of them per round trip; outside a transaction each trip
    // commits as one unit, inside one it joins the transaction. A failing run stops the work:
    // the runs before it stay done (inside a transaction, until its owner ends it), the later
    // ones never run, and its error is thrown. done(n) hears the runs done so far after each
    // trip.
    void executeEach(const QString& oracleSql, const std::vector<std::vector<Param>>& runs,
                     const std::function<void(std::size_t)>& done = {}, std::size_t perTrip = 1000);

private:
    friend class Query;
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_databaseName;
    QStringList m_params;
    bool m_inTransaction = false;
    bool m_reconnectOnce = false;

    void registerQuery(Query* q);
    void unregisterQuery(Query* q);
};

} // namespace db
