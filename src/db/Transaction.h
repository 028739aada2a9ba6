#pragma once

namespace db {

class Connection;

// A transaction on a connection, ended by its guard: commit() commits it; a guard that goes
// without committing rolls it back. The destructor never throws: a rollback that fails while
// an error unwinds is dropped, so that the first error is the one the caller hears of.
//
// When the connection is already inside a transaction the guard joins it (joined()). By
// default it then leaves that transaction to whoever began it: its commit, its rollback and
// its end do nothing to it, and a failure reaches the outer owner, which decides. A guard made
// with Outer::TakeOver ends the outer transaction as if it had begun it: what its caller began
// is saved, or undone, in the same unit.
class Transaction {
public:
    enum class Outer { Leave, TakeOver };

    explicit Transaction(Connection& connection, Outer outer = Outer::Leave);
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();

    // Ends the transaction this guard is to end (nothing when it leaves an outer one); a
    // failure of either is thrown and the guard is over all the same.
    void commit();
    void rollback();

    bool joined() const { return m_joined; }

private:
    Connection* m_connection;
    bool m_joined = false;
    bool m_ends = false;   // still to be ended by this guard
};

} // namespace db
