#pragma once

#include <QByteArray>
#include <QList>
#include <chrono>

namespace db {

// How a statement that carries SQL a user typed runs (Query::setReadOnly): where it cannot
// change data, and for at most so long. PostgreSQL enforces both, whatever the text says.
//
// Outside a transaction the statement runs in a transaction block of its own begun READ ONLY.
// Inside the caller's transaction it runs in a savepoint made read-only (SET LOCAL
// transaction_read_only = on), which is rolled back to afterwards, also when the statement
// succeeded: the session is never left read-only and the caller's transaction goes on as it
// was. The time limit is a statement_timeout local to that block or savepoint; it holds for each
// round trip of the statement (a cursor's declaration and each page it fetches), and the
// session's own setting is back afterwards.
struct ReadOnlyRun {
    bool on = false;
    std::chrono::milliseconds timeLimit{0};   // none when zero

    // What begins the block of its own outside a transaction.
    QByteArray begin() const;
    // What follows the beginning of the block (or of the savepoint inside a transaction).
    QList<QByteArray> settings(bool insideTransaction) const;
    // The time limit alone, to set again; empty without one.
    QByteArray timeLimitSetting() const;
};

} // namespace db
