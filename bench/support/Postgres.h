#pragma once

#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using Session = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// Runs one statement without parameters; a failure is thrown, named after the program.
inline void exec(PGconn* c, const std::string& sql, const std::string& program)
{
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string error = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(program + ": " + error);
}

// A session of the cluster's administrator (PGUSER and PGPASSWORD) on a database.
inline Session administrator(const std::string& database, const std::string& program)
{
    Session c(PQconnectdb(("dbname=" + database).c_str()), PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(program + ": " + PQerrorMessage(c.get()));
    return c;
}

// Drops the benchmark's own database.
inline void dropDatabase(PGconn* admin, const std::string& database, const std::string& program)
{
    exec(admin, "DROP DATABASE IF EXISTS " + database, program);
}

// A new database copied from the demo database (VALNA_DEMO_DB, default valna), one of that
// name dropped first; the administrator's session on it.
inline Session demoCopy(PGconn* admin, const std::string& database, const std::string& program)
{
    const char* demo = std::getenv("VALNA_DEMO_DB");
    dropDatabase(admin, database, program);
    exec(admin, "CREATE DATABASE " + database + " TEMPLATE \"" + (demo && *demo ? demo : "valna") + "\"", program);
    return administrator(database, program);
}

// A benchmark's end on a failure: the failure told and its database dropped (a failure of the
// drop is not told: the first one is). Returns the program's exit status.
inline int failed(const std::exception& e, PGconn* admin, const std::string& database, const std::string& program)
{
    std::fprintf(stderr, "%s\n", e.what());
    try {
        if (admin)
            dropDatabase(admin, database, program);
    } catch (const std::exception&) {
        // The failure told is the first one.
    }
    return 1;
}

// A statement with its values as text; a null pointer is a null value.
struct PipelinedStatement {
    const char* sql;
    std::vector<const char*> values;
};

// Sends every statement in one pipeline with one sync at the end and reads them all back; the
// first failure is thrown.
inline void pipeline(PGconn* c, const std::vector<PipelinedStatement>& statements, const std::string& program)
{
    PQenterPipelineMode(c);
    for (const PipelinedStatement& s : statements)
        if (!PQsendQueryParams(c, s.sql, int(s.values.size()), nullptr, s.values.data(), nullptr, nullptr, 0))
            throw std::runtime_error(program + ": " + PQerrorMessage(c));
    PQpipelineSync(c);
    std::string error;
    for (std::size_t done = 0; done < statements.size();) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            ++done;
            continue;
        }
        if (PQresultStatus(r) == PGRES_FATAL_ERROR && error.empty())
            error = PQresultErrorMessage(r);
        PQclear(r);
    }
    PQclear(PQgetResult(c));   // the end of the pipeline
    PQexitPipelineMode(c);
    if (!error.empty())
        throw std::runtime_error(program + ": " + error);
}

} // namespace bench
