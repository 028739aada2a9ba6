/*
 * Asks the database session once for the user's three restrictions and returns them as flags.
 */
#include "framework/UserRestrictions.h"

#include "db/Query.h"

namespace framework {

UserRestrictions UserRestrictions::read(db::Connection& connection)
{
    db::Query q(connection);
    // NVL turns an unset right into 0, and only a value of exactly 1 sets a flag, so a null
    // restricts nothing.
    q.setSql({QStringLiteral("SELECT NVL(valna.pkg_valna.get_NO_INSERT,0) NO_INSERT, "
                             "NVL(valna.pkg_valna.get_NO_UPDATE,0) NO_UPDATE, "
                             "NVL(valna.pkg_valna.get_NO_DELETE,0) NO_DELETE from DUAL")});
    q.open();
    UserRestrictions r;
    r.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asFloat() == 1;
    r.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asFloat() == 1;
    r.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asFloat() == 1;
    return r;
}

} // namespace framework
