/*
 * Turns the rows just written to a table into change history entries and stores them together over
 * the same connection.
 */
#include "groups/ChangeHistory.h"

#include "groups/HistoryEntries.h"
#include "db/TableWrites.h"
#include "groups/HistoryTable.h"

namespace groups {

void ChangeHistory::written(db::Connection& connection, const std::vector<db::RowWrite>& rows)
{
    // The empty test must come first, as front() needs a row. The first row's table decides for
    // the whole batch.
    if (rows.empty() || !keepsHistory(rows.front().table.table) || !HistoryTable::available(connection))
        return;
    const GroupPair owner = m_owner();
    std::vector<HistoryEntry> entries;
    for (const db::RowWrite& row : rows) {
        std::vector<HistoryEntry> more = historyEntries(row, owner);
        entries.insert(entries.end(), more.begin(), more.end());
    }
    HistoryTable::write(connection, entries);
}

} // namespace groups
