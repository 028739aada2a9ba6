#pragma once

#include "groups/PermissionGrants.h"

#include <QString>
#include <vector>

namespace db {
struct RowWrite;
}

namespace groups {

// One row of a group's change history: a field a save changed, or a child row it added or
// removed. Texts are null where the history holds null.
struct HistoryEntry {
    GroupPair group;
    QString table;    // as the description names it: VALNA_MAT.GRUPO_CONTA_CONTABIL
    QString key;      // the child row, COLUMN=value lines (CODIGO_EMPRESA=1); null for the group
    QString column;   // null when the whole row was added (after holds it) or removed (before)
    QString before;
    QString after;
};

// The tables whose writes a group's history keeps, each named by the description that writes it.
bool keepsHistory(const QString& table);

// The entries of one written row of a group table (none for another table, nor for a change
// that changed nothing): one per written field whose value changed, or one for the row added
// or removed, holding its fields but the group's key as COLUMN=value lines. The group is the row's own
// (CODIGO_FAMILIA, CODIGO_GRUPO), or `owner` for a row that names none (a category row of an
// account record). A field is recorded as its readers know it: an account by its number, a
// history by its code, when the row holds those.
std::vector<HistoryEntry> historyEntries(const db::RowWrite& row, const GroupPair& owner);

} // namespace groups
