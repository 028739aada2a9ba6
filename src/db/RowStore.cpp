/*
 * Packs each libpq row into one record and reads single values back by subtracting neighbouring
 * end offsets. A record that does not fit the current chunk opens a new one, and the old chunk's
 * tail stays unused. A record does not store its column count, so the store and the result must
 * agree on it.
 */
#include "db/RowStore.h"

#include <algorithm>
#include <cstring>

namespace db {

const char* RowStore::append(const PGresult* r, int row)
{
    const std::size_t header = sizeof(quint32) * std::size_t(m_columns);
    std::size_t size = header;
    for (int c = 0; c < m_columns; ++c)
        size += std::size_t(PQgetlength(r, row, c));
    // Rounded up to a multiple of 4 so that the next record's offsets are aligned: 3 columns with
    // 5 bytes of text take 12 + 5 = 17 bytes, stored as 20.
    size = (size + 3) & ~std::size_t(3);
    if (size > m_left) {
        // Small results stay small; large ones grow by chunks of up to 2 MiB.
        const std::size_t chunk = std::max(size, std::clamp(m_allocated, kFirstChunk, kChunk));
        m_chunks.emplace_back(chunk);
        m_free = m_chunks.back().get();
        m_left = chunk;
        m_allocated += chunk;
    }
    char* start = m_free;
    auto* endsOut = reinterpret_cast<quint32*>(start);
    quint32 offset = 0;
    for (int c = 0; c < m_columns; ++c) {
        const int len = PQgetlength(r, row, c);
        std::memcpy(start + header + offset, PQgetvalue(r, row, c), std::size_t(len));
        offset += quint32(len);
        endsOut[c] = offset | (PQgetisnull(r, row, c) ? kNull : 0);
    }
    m_free += size;
    m_left -= size;
    return start;
}

std::string_view RowStore::value(const char* row, int column) const
{
    const quint32* e = ends(row);
    // The previous end is masked too, since a NULL in the column before carries the mark.
    const quint32 from = column == 0 ? 0 : e[column - 1] & ~kNull;
    const quint32 to = e[column] & ~kNull;
    return {row + sizeof(quint32) * std::size_t(m_columns) + from, to - from};
}

} // namespace db
