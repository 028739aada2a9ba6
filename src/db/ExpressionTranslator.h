#pragma once

#include "db/Dialect.h"
#include "db/SqlToken.h"

namespace db {

[[noreturn]] void unsupportedSql(const QString& what);

// Index of the next / previous token that is neither blank nor comment; tokens.size() / npos
// when there is none.
std::size_t nextSignificant(const SqlTokens& t, std::size_t i);
std::size_t prevSignificant(const SqlTokens& t, std::size_t i);

// Rewrites the Oracle text of one statement, token by token, into PostgreSQL text and numbers
// its :name parameters $1..$n (one number per name, names compared without case).
class ExpressionTranslator {
public:
    explicit ExpressionTranslator(SqlTokens tokens);

    // The whole statement: row limits, DUAL, derived-table aliases, then every expression.
    TranslatedStatement translate();

    // For statements built by hand around a translated part (calls, SET ROLE).
    QString translateAll();
    int literalParam(const QString& value);
    std::vector<TranslatedParam> takeParams() { return std::move(m_params); }

private:
    SqlTokens m_t;
    std::vector<TranslatedParam> m_params;

    void rewriteRowLimits();
    void dropFromDual();
    void aliasDerivedTables();

    QString translateRange(std::size_t from, std::size_t to);
    QString placeholder(const QString& name);
    std::size_t translateName(std::size_t i, std::size_t to, QString& out);
    std::size_t translateFunction(std::size_t i, std::size_t to, const QString& upper, QString& out);
    QString selectListRowNum(std::size_t i) const;
    std::vector<QString> arguments(std::size_t open, std::size_t close);
    std::size_t matchingParen(std::size_t open) const;
};

} // namespace db
