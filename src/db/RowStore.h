#pragma once

#include "db/LargeBlocks.h"

#include <QtGlobal>
#include <libpq-fe.h>
#include <string_view>
#include <vector>

namespace db {

// Rows as read, packed: per row the end offset of each value (the top bit marks NULL) and then
// the values' bytes in libpq's text form, in chunks that never move. A row is known by the
// address of its start. About 4 bytes per value besides the text itself.
class RowStore {
public:
    explicit RowStore(int columns = 0) : m_columns(columns) {}

    int columns() const { return m_columns; }
    const char* append(const PGresult* r, int row);

    bool isNull(const char* row, int column) const { return ends(row)[column] & kNull; }
    std::string_view value(const char* row, int column) const;

private:
    static constexpr quint32 kNull = 0x80000000u;
    static constexpr std::size_t kFirstChunk = 4096;
    static constexpr std::size_t kChunk = 2 << 20;   // a large block (LargeBlocks.h)

    int m_columns;
    std::vector<LargeBlock> m_chunks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_allocated = 0;

    static const quint32* ends(const char* row) { return reinterpret_cast<const quint32*>(row); }
};

} // namespace db
