#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"
#include "support/QtPrinters.h"
#include "support/RecordingUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// The module's runtime started and its connection attached to a host session of a fresh
// database, as after DBSync; message boxes are recorded.
class RuntimeFixture : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host;
    testsupport::RecordingUi user;

    void SetUp() override
    {
        host = db.hostSession();
        runtime::startUp();
        database().attach(host.get());
    }
    void TearDown() override
    {
        database().detach();
        runtime::shutDown();
        host = {};
    }

    // First column of the first row, read on the host's session (the work tables show each
    // session its own rows).
    QString hostScalar(const char* sql) { return host.scalar(sql); }
    db::Connection& database() { return runtime::dataBase(); }
};
