#pragma once

#include "db/Connection.h"
#include "db/SessionHandle.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// A value read straight on a session, past the dataset layer (a session left in pipeline mode
// refuses), or the session's error.
inline QString sessionScalar(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    const QString value = PQresultStatus(r) == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                : QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    return value;
}

// A fresh host database and "Data_Base" attached to a login session as the host opens it.
class HostSession : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host{db.hostSession()};
    db::Connection conn;

    HostSession() { conn.attach(host.get()); }
};
