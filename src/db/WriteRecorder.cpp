#include "db/WriteRecorder.h"

#include "db/Connection.h"

namespace db {

RecordedWrites::RecordedWrites(Connection& connection, WriteRecorder& recorder)
    : m_connection(connection), m_recorder(&recorder), m_previous(connection.writeRecorder())
{
    connection.setWriteRecorder(&recorder);
}

// A recorder installed after this one and still in force stays: only this one is taken away.
RecordedWrites::~RecordedWrites()
{
    if (m_connection.writeRecorder() == m_recorder)
        m_connection.setWriteRecorder(m_previous);
}

} // namespace db
