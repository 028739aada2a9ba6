#pragma once

#include <QString>
#include <vector>

namespace db {

// One lexical piece of an Oracle statement. Joining the texts of all tokens gives the statement
// back unchanged, so a rewrite edits tokens and never loses comments or spacing.
struct SqlToken {
    enum class Kind { Space, Comment, String, QuotedName, Word, Number, Param, Symbol };
    Kind kind;
    QString text;

    bool isWord(QLatin1String w) const { return kind == Kind::Word && text.compare(w, Qt::CaseInsensitive) == 0; }
    bool isSymbol(QLatin1String s) const { return kind == Kind::Symbol && text == s; }
    bool isBlank() const { return kind == Kind::Space || kind == Kind::Comment; }
    // A bare or quoted name: what may stand for a schema, table, column or alias.
    bool isName() const { return kind == Kind::Word || kind == Kind::QuotedName; }
    // The name of a :name parameter, without the colon.
    QString paramName() const { return text.mid(1); }
};

using SqlTokens = std::vector<SqlToken>;

// Splits Oracle text into tokens: '...' literals (with '' inside), "..." names, -- and /* */
// comments, :name and :1 parameters (":=" is the PL/SQL assignment, "::" never a parameter),
// words, numbers and symbols ("||", "<=", ">=", "<>", "!=", ":=", "=>" as one).
SqlTokens tokenizeSql(const QString& text);

QString joinTokens(const SqlTokens& tokens, std::size_t from = 0, std::size_t to = SIZE_MAX);

} // namespace db
