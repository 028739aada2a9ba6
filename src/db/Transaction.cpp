#include "db/Transaction.h"

#include "db/Connection.h"

namespace db {

Transaction::Transaction(Connection& connection, Outer outer) : m_connection(&connection)
{
    m_joined = connection.inTransaction();
    if (!m_joined)
        connection.startTransaction();
    m_ends = !m_joined || outer == Outer::TakeOver;
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_connection(other.m_connection), m_joined(other.m_joined), m_ends(other.m_ends)
{
    other.m_ends = false;
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (...) {
        // The error that brought us here is the one to report; on a lost link the server has
        // dropped the transaction by itself.
    }
}

void Transaction::commit()
{
    if (!m_ends)
        return;
    m_ends = false;
    // A block's COMMIT may have ended it already.
    if (m_connection->inTransaction())
        m_connection->commit();
}

void Transaction::rollback()
{
    if (!m_ends)
        return;
    m_ends = false;
    if (m_connection->inTransaction())
        m_connection->rollback();
}

} // namespace db
