#pragma once

#include <libpq-fe.h>

namespace db {

// Receives the rows of a streamed statement, a result of one or more rows at a time.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void describe(const PGresult* r) = 0;   // once, before the first row (also with none)
    virtual void addRows(const PGresult* r) = 0;
};

// The rows of a dataset that are still on the session: the session serves nothing else until
// they are all read or abandoned.
class RowStream {
public:
    virtual ~RowStream() = default;
    // Reads until `rows` more rows went to the sink or all was read (-1: all); true when all
    // was read and the session is free again. A failure frees the session before it is thrown.
    virtual bool pump(long rows) = 0;
    // The reader goes halfway: the rest is given up and the session freed. May throw when the
    // link is gone; nothing is left open either way.
    virtual void abandon() = 0;
    virtual long rowsDelivered() const = 0;
    // Rows the statements inserted, changed or deleted, as the server counted them.
    virtual long rowsTouched() const { return 0; }
};

} // namespace db
