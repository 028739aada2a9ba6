#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {

// One positional parameter ($n) of a translated statement.
struct TranslatedParam {
    QString name;                       // the :name it stands for (as written, without the colon)
    std::optional<QString> literal;     // a value lifted out of the text (SET ROLE's password)
};

struct TranslatedStatement {
    QString sql;                           // PostgreSQL text with $1..$n
    std::vector<TranslatedParam> params;   // what $1..$n carry, in order
};

// Turns the Oracle text the module holds into the text PostgreSQL runs. Pure: no database.
// Throws DbError (SQLSTATE 42601) for a construct it does not support instead of guessing.
TranslatedStatement translateOracle(const QString& oracleSql);

// Result column names come back as Oracle names them: an unquoted name (folded to lower case
// by PostgreSQL) in upper case; a quoted alias with lower-case letters as written.
QString oracleFieldName(const QString& postgresName);

} // namespace db
