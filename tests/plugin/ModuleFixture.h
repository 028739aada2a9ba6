#pragma once

#include "db/Query.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"
#include "support/QtPrinters.h"
#include "support/RecordingUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// The module loaded and attached to a host session of a fresh database, as the host does it.
class ModuleFixture : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host;
    testsupport::RecordingUi user;

    void SetUp() override
    {
        host = db.hostSession();
        plugin::startUp();
    }
    void TearDown() override
    {
        plugin::LibExit();
        host = {};
    }

    // Publishes rows of valna_session on the host's session.
    void publish(const QList<std::tuple<QString, QVariant, int>>& rows)
    {
        for (const auto& [name, value, order] : rows) {
            const QByteArray n = name.toUtf8(), v = value.toString().toUtf8(), o = QByteArray::number(order);
            const char* values[] = {n.constData(), value.isNull() ? nullptr : v.constData(), o.constData()};
            PGresult* r = PQexecParams(host.get(), "INSERT INTO valna.valna_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                                       3, nullptr, values, nullptr, nullptr, 0);
            ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
            PQclear(r);
        }
    }
    // First column of the first row, read on the host's session (the work tables show each
    // session its own rows).
    QString hostScalar(const char* sql) { return host.scalar(sql); }
    void dbSync() { plugin::DBSync(0, reinterpret_cast<std::intptr_t>(host.get()), 0); }
    db::Connection& database() { return DataModule_Library->Database1; }
};
