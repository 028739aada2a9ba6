#pragma once

#include "db/Connection.h"
#include "db/SessionHandle.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// A fresh host database and "Data_Base" attached to a login session as the host opens it.
class HostSession : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host{db.hostSession()};
    db::Connection conn;

    HostSession() { conn.attach(host.get()); }
};
