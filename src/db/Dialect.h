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

// One PostgreSQL statement.
struct TranslatedStatement {
    QString sql;                           // PostgreSQL text with $1..$n
    std::vector<TranslatedParam> params;   // what $1..$n carry, in order
};

// What one Oracle text becomes: a single statement, or the statements of an anonymous block,
// which run in order in one round trip and succeed or fail together.
struct Translation {
    std::vector<TranslatedStatement> statements;
    // The block ended with COMMIT: the session's transaction commits once the statements ran.
    bool commit = false;
    // A plain SELECT outside a block: it only reads, so running it again changes nothing.
    bool query = false;
    // One INSERT, UPDATE or DELETE outside a block: the server tells how many rows it touched.
    bool write = false;

    // The statements joined with ";\n" (and a final "COMMIT"), for reading and for tests.
    QString text() const;
};

// Turns the Oracle text the module holds into the text PostgreSQL runs. Pure: no database.
// Throws DbError (SQLSTATE 42601) for a construct it does not support instead of guessing, and
// for a text over 50,000 characters or with parentheses nested more than 100 deep.
//
// Oracle's '' is NULL; PostgreSQL keeps it an empty text. The module does not rely on it and
// the translation does not emulate it.
Translation translateOracle(const QString& oracleSql);

// The :name parameters of an Oracle text, in order of first appearance, each once (names
// compared without case). Never throws.
QStringList parameterNames(const QString& oracleSql);

// Result column names come back as Oracle names them: an unquoted name (folded to lower case
// by PostgreSQL) in upper case; a quoted alias with lower-case letters as written.
QString oracleFieldName(const QString& postgresName);

// A field name written into a statement as a quoted identifier: in double quotes, with an inner
// double quote doubled.
QString quotedIdentifier(const QString& name);

} // namespace db
