#pragma once

#include "support/Session.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {
class TestDatabase;
}

// Raw libpq for the host database tests.
namespace hostdb {

using Value = std::optional<std::string>;

// What one statement gave: its rows, or its failure as the module's database layer reports it.
struct Outcome {
    bool ok = false;
    std::string sqlState;
    // libpq's verbose error text without the LOCATION line; a failure without a SQLSTATE (a
    // lost link) reads "ERROR:  08006: <libpq's message>".
    std::string errorText;
    std::vector<std::vector<Value>> rows;

    // A value as text, "<null>" for null, "<none>" when there is no such row.
    std::string at(std::size_t row = 0, std::size_t column = 0) const;
};

Outcome exec(PGconn* conn, const std::string& sql, const std::vector<Value>& params = {});

// The failure text of a result, in the layout of Outcome::errorText.
std::string errorText(PGconn* conn, const PGresult* result);

using Session = testsupport::Session;

// A login session of the demo user without the role enabled.
Session login(const testsupport::TestDatabase& db, const std::string& user = "valna_demo");
// A login session with the role enabled, as the host opens it.
Session host(const testsupport::TestDatabase& db, const std::string& user = "valna_demo");

// pkg_erro.mensagem_erro of a text.
std::string errorMessage(PGconn* conn, const std::string& text);

} // namespace hostdb
