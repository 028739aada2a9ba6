#pragma once

#include "db/Field.h"
#include "db/ReadOnlyRun.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;
class UpdateSql;

// The dataset: an Oracle-text statement with named parameters, its rows, a current record and
// a cache of changes written by an UpdateSql.
//
// Parameters are named by the :name markers of the text; a parameter keeps its type and value
// when the text changes while its name stays. Fields are looked up without regard to case; a
// Field object lives until the query is destroyed or reopens without that column.
//
// Every post and deletion goes to the cache; applyUpdates() runs the UpdateSql statement of
// each cached change (:FIELD is the new value, :OLD_FIELD the value as read), all of them or
// none (inside a transaction a savepoint undoes a failed apply, which leaves the transaction
// usable); a failing apply leaves the cache as it was, for a retry. The cache stays until
// commitUpdates(), so an apply repeated after a rollback writes the same changes again;
// commitUpdates() forgets the cache (the rows keep their new values as "read");
// cancelUpdates() puts the rows back as read. A row inserted and deleted before the apply
// simply goes.
//
// Rows stream in: open() reads the first page and the rest comes as the rows are reached
// (next, last, recordCount, locate, fetchMore). Another statement on the same connection first
// reads the rest into this query, so nothing is lost. Numbers are Float (a double), texts
// String, dates Date, bytea Blob.
//
// Event hooks run synchronously; a hook that throws stops the operation (a throwing
// beforePost leaves the record in Edit or Insert).
class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateKind { None, Inserted, Modified, Deleted };

    explicit Query(Connection& conn, QObject* parent = nullptr);
    ~Query() override;

    Connection& connection() const { return m_conn; }

    // --- statement
    const QStringList& sql() const;
    void setSql(const QStringList& lines);      // closes the query
    void setSqlText(const QString& text);       // the same, split at line breaks
    QString sqlText() const;                    // lines joined with "\n"
    void addSqlLine(const QString& line);       // closes the query

    int paramCount() const;
    Param& param(int index);
    Param& paramByName(const QString& name);    // DbError when there is none
    Param* findParam(const QString& name);

    // --- SQL a user typed: run where it can change nothing
    // The query's own statement (open, the rows it streams, execSql; never the statements of
    // its UpdateSql) runs where PostgreSQL lets it change no data, and, with a time limit, is
    // stopped by the server when one round trip of it takes longer (ReadOnlyRun tells how).
    // A write it tries throws ReadOnlyViolation, a limit run out StatementCancelled; either way
    // nothing it did stays, the session is not left read-only and a transaction open on the
    // connection goes on as it was. Only one plain SELECT (or WITH) runs so; anything else is
    // refused (ReadOnlyViolation) without being sent. Stays when the statement changes.
    void setReadOnly(bool on, std::chrono::milliseconds timeLimit = {});
    bool isReadOnly() const;

    // --- a lookup of a row or a few by key
    // Read in one round trip without a cursor (which costs a second one to close): for a
    // statement known to find a few rows, never a list a user pages through.
    void setFewRows(bool on);
    bool fewRows() const;
    // Opens such lookups, all of one connection, in one round trip, each as open() would; one
    // already open stays as it is. When one fails, none is opened.
    static void openTogether(const std::vector<Query*>& queries);

    // --- life
    void open();
    void close();
    void execSql();                              // statement without a result set
    bool isActive() const;
    State state() const;

    // --- fields of the current record
    int fieldCount() const;
    Field& field(int index);
    Field& fieldByName(const QString& name);    // DbError when there is none
    Field* findField(const QString& name);

    // --- navigation (over the visible rows: deleted ones are skipped)
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recNo() const;                          // 0-based; -1 when empty
    void setRecNo(int row);
    int recordCount() const;                    // reads every row still pending
    bool locate(const QString& fieldName, const QVariant& value);

    // Raw access by row for grid models, without moving the current record.
    QVariant valueAt(int row, int fieldIndex) const;
    // Rows fetched so far; canFetchMore()/fetchMore() read the rest in pages.
    int fetchedCount() const;
    bool canFetchMore() const;
    void fetchMore(int rows);

    // --- editing
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    // Deletes the current record (into the cache); a record being edited goes with its
    // changes. A record being inserted was never stored: it is only dropped, as by cancel().
    void deleteRecord();

    // --- cached updates
    void setUpdateObject(UpdateSql* u) { m_update = u; }
    UpdateSql* updateObject() const { return m_update; }
    bool updatesPending() const;
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    UpdateKind updateStatus() const;             // of the current record

    // --- events
    std::function<void(Query&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Query&)> beforeInsert, afterInsert, beforeEdit, afterEdit;
    std::function<void(Query&)> beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(Query&)> beforeDelete, afterDelete, afterScroll;

signals:
    void stateChanged(db::Query::State state);
    void opened();
    void closed();
    void currentChanged(int row);                // the current record moved
    void recordChanged(int row);                 // values of one row changed
    void fieldChanged(db::Field* field);         // a field of the current record was written
    void rowsReset();                            // rows were added or removed (insert, delete, cancel, fetch)

private:
    friend class Field;
    friend class UpdateSql;
    friend class Connection;
    struct Impl;
    std::unique_ptr<Impl> d;
    Connection& m_conn;
    UpdateSql* m_update = nullptr;

    // The query's rows came: it is open on its first row, and says so.
    void becameOpen();
};

} // namespace db
