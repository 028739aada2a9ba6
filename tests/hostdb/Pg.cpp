/*
 * Runs SQL over libpq connections and copies each result into an Outcome, so that a test never
 * holds a PGresult. exec is the centre: it binds the parameters, turns a failure into a SQLSTATE
 * and a text by way of errorText, copies the rows and frees the result. login and host open the
 * sessions whose connection is then handed to exec. errorMessage is an ordinary exec too, sending
 * an earlier failure's text back to the server to be reduced to its message.
 */
#include "Pg.h"

#include "support/TestDatabase.h"

#include <sstream>
#include <stdexcept>

namespace hostdb {

std::string Outcome::at(std::size_t row, std::size_t column) const
{
    if (row >= rows.size() || column >= rows[row].size())
        return "<none>";
    return rows[row][column].value_or("<null>");
}

std::string errorText(PGconn* conn, const PGresult* result)
{
    // libpq returns null here for a null result as well, so a result that could not be created
    // takes this branch too.
    if (!PQresultErrorField(result, PG_DIAG_SQLSTATE)) {
        std::string message = PQerrorMessage(conn);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        return "ERROR:  08006: " + message;
    }
    char* verbose = PQresultVerboseErrorMessage(result, PQERRORS_VERBOSE, PQSHOW_CONTEXT_ERRORS);
    std::istringstream lines(verbose ? verbose : "");
    // The stream holds its own copy, so the libpq buffer can go before the lines are read.
    PQfreemem(verbose);
    std::string text, line;
    while (std::getline(lines, line)) {
        if (line.rfind("LOCATION:", 0) == 0)
            continue;
        text += text.empty() ? line : "\n" + line;
    }
    return text;
}

Outcome exec(PGconn* conn, const std::string& sql, const std::vector<Value>& params)
{
    std::vector<const char*> values;
    // The pointers borrow from params; a null pointer is sent as SQL NULL, unlike an empty string.
    for (const Value& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    PGresult* r = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    Outcome out;
    const ExecStatusType status = PQresultStatus(r);
    out.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!out.ok) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        out.sqlState = state ? state : "08006";
        out.errorText = errorText(conn, r);
    }
    // A failed result has no tuples, which leaves rows empty.
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<Value> row;
        // PQgetvalue gives an empty string for NULL, so PQgetisnull has to decide first.
        for (int j = 0; j < PQnfields(r); ++j)
            row.push_back(PQgetisnull(r, i, j) ? Value() : Value(PQgetvalue(r, i, j)));
        out.rows.push_back(std::move(row));
    }
    PQclear(r);
    return out;
}

Session login(const testsupport::TestDatabase& db, const std::string& user)
{
    Session s(PQconnectdb(db.conninfo(QString::fromStdString(user)).toUtf8().constData()));
    // PQconnectdb returns a connection object even when the login fails, and the reason is read
    // from it.
    if (PQstatus(s.get()) != CONNECTION_OK)
        throw std::runtime_error("login failed: " + std::string(PQerrorMessage(s.get())));
    return s;
}

Session host(const testsupport::TestDatabase& db, const std::string& user)
{
    return db.hostSession(QString::fromStdString(user));
}

std::string errorMessage(PGconn* conn, const std::string& text)
{
    return exec(conn, "SELECT valna.pkg_erro_mensagem_erro($1)", {text}).at();
}

} // namespace hostdb
