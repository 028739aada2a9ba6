#pragma once

#include "db/Connection.h"
#include "support/TestDatabase.h"


namespace testsupport {

// A fresh database and the module's connection attached to a host session on it, as after
// DBSync. Shared by the tests of the layers above the database.
struct HostSession {
    TestDatabase database;
    Session handle = database.hostSession();
    db::Connection conn;

    HostSession() { conn.attach(handle.get()); }
    ~HostSession() { conn.close(); }
};

} // namespace testsupport
