#pragma once

namespace db {
class Connection;
}

namespace groups {

// Whether the host database keeps the groups' change history (VALNA_MAT.GRUPO_HISTORICO, written
// by the database's own triggers, and the groups' identities it is read by). An installation
// older than it has neither, or the history table of an earlier version without them: then
// nothing offers to show it.
class HistoryTable {
public:
    // Found by detect (at DBSync), or by the first question after forget (the module released).
    static bool available(db::Connection& connection);
    static void detect(db::Connection& connection);
    static void forget();
};

} // namespace groups
