/*
 * Remembers, for the whole process rather than per connection, whether the history can be read.
 * The answer is probed once and kept until forget clears it.
 */
#include "groups/HistoryTable.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace groups {
namespace {

enum class Presence { Unknown, Present, Absent };
Presence g_presence = Presence::Unknown;

} // namespace

void HistoryTable::detect(db::Connection& connection)
{
    db::Query q(connection);
    // Returns no rows; opening it is enough to fail when the table is missing. Other errors are
    // rethrown and leave the remembered answer unchanged.
    q.setSql({QStringLiteral("SELECT /*PRG # 1672*/ 1 FROM VALNA_MAT.GRUPO_IDENTIDADE WHERE 1 = 0")});
    try {
        q.open();
        g_presence = Presence::Present;
    } catch (const db::DbError& e) {
        // Undefined table: an installation older than the history kept by the database.
        if (e.sqlState() != QLatin1String("42P01"))
            throw;
        g_presence = Presence::Absent;
    }
}

void HistoryTable::forget() { g_presence = Presence::Unknown; }

bool HistoryTable::available(db::Connection& connection)
{
    if (g_presence == Presence::Unknown)
        detect(connection);
    return g_presence == Presence::Present;
}

} // namespace groups
