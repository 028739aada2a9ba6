#pragma once

#include "core/Error.h"
#include "db/UpdateSql.h"

#include <QString>

namespace db {

// The operation a caller asked for when the database failed: where an error came from.
enum class Operation {
    Unknown,
    Connect,
    Open,
    Fetch,
    Post,
    Delete,
    ApplyUpdates,
    ExecSql,
    Execute,
    StartTransaction,
    Commit,
    Rollback,
};

// Its name in a log ("open", "apply updates", ...).
QString operationName(Operation operation);

// What the server said of a failure, field by field as libpq gives them (empty when absent).
struct ServerText {
    QString severity = QStringLiteral("ERROR");
    QString primary;
    QString detail;
    QString hint;
    QString context;
    QString schema;
    QString table;
    QString column;
    QString datatype;
    QString constraint;
};

// A failure reported by the database or by libpq.
//
// text() is the whole message in libpq's verbose layout, without the LOCATION line:
//
//   ERROR:  23505: duplicate key value violates unique constraint "pk_grupo"
//   DETAIL:  Key (codigo_familia, codigo_grupo)=(1, 1) already exists.
//   SCHEMA NAME:  valna_mat
//   TABLE NAME:  grupo
//   CONSTRAINT NAME:  pk_grupo
//
// It is the text the host's error function (pkg_erro.mensagem_erro) reads, and the one users
// and logs read; formatText() alone lays it out. Errors raised on the client side (lost link,
// bad parameter) carry a SQLSTATE of their own: class 08 for the connection.
//
// Beside the text it tells the statement as sent (the one the server refused, or the text that
// could not be translated) and the operation it came from. No password ever appears in either:
// a statement that sets or carries one is recorded with it replaced by asterisks.
class DbError : public core::Error {
public:
    DbError(const QString& sqlState, const ServerText& server);
    // One raised on our side: severity ERROR and this primary text.
    DbError(const QString& sqlState, const QString& primary);

    const QString& sqlState() const { return m_sqlState; }
    const ServerText& server() const { return m_server; }
    const QString& text() const { return message(); }
    const QString& statement() const { return m_statement; }
    Operation operation() const { return m_operation; }
    bool connectionLost() const { return m_sqlState.startsWith(QLatin1String("08")); }

    // The same error with the statement (redacted), told once by the innermost step that knows
    // it, or with the operation it came from, told last by the outermost: the caller's.
    DbError withStatement(const QString& sql) const;
    DbError during(Operation operation) const;
    // The same, told to the error itself, which keeps its type when it is thrown on.
    void setOperation(Operation operation) { m_operation = operation; }
    // The same error with every occurrence of a secret in its texts replaced by asterisks.
    DbError without(const QString& secret) const;

protected:
    void setStatement(const QString& sql);

private:
    QString m_sqlState;
    ServerText m_server;
    QString m_statement;
    Operation m_operation = Operation::Unknown;
};

// A statement of an update object that did not touch exactly the one row it was written for.
// A change or a deletion that touched none found its row changed or deleted by another session
// since it was read (the statements compare the values as read); a statement that touched
// several would have written rows it was not meant for. Either way the apply it belongs to is
// undone: the save must not go on as if the row were stored.
class UpdateConflict : public DbError {
public:
    using Kind = UpdateSql::Kind;
    UpdateConflict(Kind kind, long touched, const QString& statement);

    Kind kind() const { return m_kind; }
    long touched() const { return m_touched; }

private:
    Kind m_kind;
    long m_touched;
};

// A statement tried to change data where it may not: the server refused it with SQLSTATE 25006
// (read_only_sql_transaction), as it does with every write of a statement run read-only
// (Query::setReadOnly), whichever function or sub-select tried it. Nothing was changed.
class ReadOnlyViolation : public DbError {
public:
    explicit ReadOnlyViolation(const DbError& e) : DbError(e) {}
};

// The server stopped a statement before it ended: its time limit ran out (statement_timeout,
// as a read-only run with a time limit sets it) or somebody cancelled it; SQLSTATE 57014
// (query_canceled). What the statement did is undone.
class StatementCancelled : public DbError {
public:
    explicit StatementCancelled(const DbError& e) : DbError(e) {}
};

// Throws a plain DbError as the type its SQLSTATE names (ReadOnlyViolation, StatementCancelled)
// and returns for any other: the one place that tells them apart. Every operation of the layer
// passes its errors through it, so a caller may catch the type it can react to.
void throwTyped(const DbError& e);

// libpq's verbose layout of a server text: the one place it is written.
QString formatText(const QString& sqlState, const ServerText& server);

// The statement with the passwords it carries (IDENTIFIED BY, PASSWORD, a connection string's
// password or a URI's user:password@) replaced by asterisks.
QString redactedStatement(const QString& sql);

// Runs work; a DbError leaving it came from `operation` (unless an outer step says otherwise).
template <class Work>
decltype(auto) during(Operation operation, Work&& work)
{
    try {
        return work();
    } catch (DbError& e) {
        e.setOperation(operation);
        throwTyped(e);
        throw;
    }
}

} // namespace db
