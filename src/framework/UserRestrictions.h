#pragma once

namespace db {
class Connection;
}

namespace framework {

// What the connected user may not do, as the session package tells it.
struct UserRestrictions {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Reads the three rights on the connection; a failure propagates.
    static UserRestrictions read(db::Connection& connection);
};

} // namespace framework
