/*
 * Turns one Oracle text into the statements PostgreSQL runs. translateOracle has the text
 * measured, split into tokens and checked for depth; a BEGIN block is then cut at its semicolons
 * into calls and DML, while other text is taken as one statement. SET ROLE, UPDATE DUAL and DELETE
 * without FROM are handled here, and the rest goes to an ExpressionTranslator. Each translator
 * serves one statement, so the parameters of the next start at $1 again. Unsupported constructs
 * throw from deep inside, and translateOracle adds the Oracle text to the error on its way out.
 */
#include "db/Dialect.h"

#include "db/DbError.h"
#include "db/ExpressionTranslator.h"

#include <QSet>

namespace db {
namespace {

using Kind = SqlToken::Kind;

// The largest text the translation takes and the deepest nesting of parentheses in it: far above
// any statement of the module, low enough that a criterion typed into the filter builder can
// neither exhaust the stack of the nested translation nor keep it busy for long.
constexpr qsizetype kMaxLength = 50000;
constexpr int kMaxNesting = 100;

// The count rises before it is compared, so 100 open parentheses pass and the 101st throws. It has
// to run ahead of the translator, whose translateRange is entered again for the arguments of each
// nested DECODE or SUBSTR.
void checkNesting(const SqlTokens& t)
{
    int depth = 0;
    for (const SqlToken& k : t) {
        if (k.isSymbol(QLatin1String("(")) && ++depth > kMaxNesting)
            unsupportedSql(QStringLiteral("mais de %1 níveis de parênteses").arg(kMaxNesting));
        if (k.isSymbol(QLatin1String(")")))
            --depth;
    }
}

// Tokens without the spaces at both ends and without a final ";" (comments stay: the marker
// comments the ordering and filter rewrites look for are part of the text).
SqlTokens trimmed(SqlTokens t)
{
    // Spaces and semicolons may alternate at the end, so one loop takes both.
    while (!t.empty() && (t.back().kind == SqlToken::Kind::Space || t.back().isSymbol(QLatin1String(";"))))
        t.pop_back();
    std::size_t first = 0;
    while (first < t.size() && t[first].isBlank())
        ++first;
    t.erase(t.begin(), t.begin() + first);
    return t;
}

// SET ROLE name IDENTIFIED BY password: the host's function enables the role; the password
// travels as a parameter, never in the text of the statement.
TranslatedStatement setRole(const SqlTokens& t)
{
    // nextSignificant looks past the index it is given, so the inner call finds ROLE and the outer
    // one the name after it. With nothing left it returns t.size(), and each index is tested
    // against that before its token is read.
    std::size_t role = nextSignificant(t, nextSignificant(t, 0));
    std::size_t identified = nextSignificant(t, role);
    std::size_t by = nextSignificant(t, identified);
    if (role >= t.size() || !t[role].isName() || identified >= t.size()
        || !t[identified].isWord(QLatin1String("IDENTIFIED")) || by >= t.size()
        || !t[by].isWord(QLatin1String("BY")))
        unsupportedSql(QStringLiteral("SET ROLE sem IDENTIFIED BY"));
    QString name = t[role].text;
    // An unquoted role is folded to upper case, as Oracle does, and a quoted one only loses its
    // quotes: app_user is passed as APP_USER, "App" as App.
    name = t[role].kind == Kind::QuotedName ? name.mid(1, name.size() - 2) : name.toUpper();
    // The password may have been split into several tokens, so everything after BY is joined
    // again.
    QString password = joinTokens(t, by + 1).trimmed();
    if (password.size() >= 2 && password.startsWith(QLatin1Char('"')) && password.endsWith(QLatin1Char('"')))
        password = password.mid(1, password.size() - 2);

    // This translator has no tokens and only numbers the password as a literal parameter: n is 1,
    // and the text ends in "$1)".
    ExpressionTranslator x{SqlTokens{}};
    const int n = x.literalParam(password);
    return {QStringLiteral("SELECT valna.habilita_papel('%1', $%2)")
                .arg(name.replace(QLatin1Char('\''), QLatin1String("''")))
                .arg(n),
            x.takeParams()};
}

// Compares the significant tokens in upper case, so spacing and letter case do not matter, but one
// token more, such as a WHERE, makes it false.
bool isDualNoOp(const SqlTokens& t)
{
    QStringList words;
    for (const SqlToken& k : t)
        if (!k.isBlank())
            words << k.text.toUpper();
    return words == QStringList{QStringLiteral("UPDATE"), QStringLiteral("DUAL"), QStringLiteral("SET"),
                                QStringLiteral("DUMMY"), QStringLiteral("="), QStringLiteral("DUMMY")};
}

// One statement outside a block, or one DML statement inside it.
TranslatedStatement statement(SqlTokens t)
{
    const SqlToken& first = t.front();
    const std::size_t second = nextSignificant(t, 0);
    if (first.isWord(QLatin1String("SET"))) {
        if (second < t.size() && t[second].isWord(QLatin1String("ROLE")))
            return setRole(t);
        unsupportedSql(joinTokens(t));
    }
    if (first.isWord(QLatin1String("UPDATE")) && second < t.size() && t[second].isWord(QLatin1String("DUAL"))) {
        if (!isDualNoOp(t))
            unsupportedSql(joinTokens(t));
        return {QStringLiteral("SELECT 1 WHERE false"), {}};
    }
    // Oracle lets DELETE go without FROM, PostgreSQL does not. The inserted token brings its own
    // space: DELETE grupo becomes DELETE FROM grupo.
    if (first.isWord(QLatin1String("DELETE")) && second < t.size() && !t[second].isWord(QLatin1String("FROM")))
        t.insert(t.begin() + second, {Kind::Word, QStringLiteral("FROM ")});
    return ExpressionTranslator(std::move(t)).translate();
}

// A procedure call of a block: "schema.proc(args)" or "schema.pkg.proc" becomes a SELECT.
TranslatedStatement call(SqlTokens t)
{
    // Steps over the dotted name by a dot and a name at a time: for a.b.c, i ends at 4, the index
    // of c. After it only an opening parenthesis or the end is accepted.
    std::size_t i = 0;
    while (i + 2 < t.size() && t[i].isName() && t[i + 1].isSymbol(QLatin1String(".")) && t[i + 2].isName())
        i += 2;
    const std::size_t next = nextSignificant(t, i);
    const bool withArgs = next < t.size() && t[next].isSymbol(QLatin1String("("));
    for (const SqlToken& k : t)
        if (k.isSymbol(QLatin1String(":=")))
            unsupportedSql(QStringLiteral("atribuição em bloco PL/SQL"));
    if (!t[0].isName() || (next < t.size() && !withArgs))
        unsupportedSql(QStringLiteral("instrução de bloco PL/SQL: ") + joinTokens(t));
    ExpressionTranslator x(std::move(t));
    QString sql = x.translateAll();
    // The translator already closes a package member without arguments with "()", so the test
    // keeps it from getting a second pair.
    if (!withArgs && !sql.endsWith(QLatin1String("()")))
        sql += QStringLiteral("()");
    return {QStringLiteral("SELECT ") + sql, x.takeParams()};
}

// BEGIN ... END; holding calls, DML, NULL and a final COMMIT.
Translation block(const SqlTokens& t, std::size_t begin)
{
    // Walks back over blanks and semicolons to the last real token, which must be END. If there is
    // none, end wraps from 0 to the largest size_t, which equals npos and is caught by the next
    // test.
    std::size_t end = t.size();
    while (end-- > 0 && (t[end].isBlank() || t[end].isSymbol(QLatin1String(";"))))
        ;
    if (end == std::string::npos || end <= begin || !t[end].isWord(QLatin1String("END")))
        unsupportedSql(QStringLiteral("bloco sem END"));

    static const QSet<QString> dml{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    static const QSet<QString> control{QStringLiteral("BEGIN"), QStringLiteral("DECLARE"), QStringLiteral("IF"),
                                       QStringLiteral("LOOP"), QStringLiteral("FOR"), QStringLiteral("WHILE"),
                                       QStringLiteral("EXCEPTION"), QStringLiteral("ROLLBACK"),
                                       QStringLiteral("SELECT"), QStringLiteral("EXECUTE"), QStringLiteral("RAISE")};
    Translation out;
    SqlTokens piece;
    int depth = 0;
    // END itself is visited too and closes the last piece, even when no semicolon stands before
    // it. A semicolon inside parentheses does not cut.
    for (std::size_t i = begin + 1; i <= end; ++i) {
        const SqlToken& k = t[i];
        if (k.isSymbol(QLatin1String("(")))
            ++depth;
        else if (k.isSymbol(QLatin1String(")")))
            --depth;
        if (i < end && !(depth == 0 && k.isSymbol(QLatin1String(";")))) {
            piece.push_back(k);
            continue;
        }
        SqlTokens s = trimmed(std::move(piece));
        piece.clear();
        // Empty pieces and NULL are dropped before the COMMIT test, so "COMMIT; NULL; END" is
        // accepted while a call after COMMIT throws.
        if (s.empty() || s.front().isWord(QLatin1String("NULL")))
            continue;
        if (out.commit)
            unsupportedSql(QStringLiteral("instruções depois de COMMIT no bloco"));
        // A quoted first name gives an empty word, matches no keyword and is therefore taken as a
        // call.
        const QString word = s.front().kind == Kind::Word ? s.front().text.toUpper() : QString();
        if (word == QLatin1String("COMMIT"))
            out.commit = true;
        else if (dml.contains(word))
            out.statements.push_back(statement(std::move(s)));
        else if (control.contains(word))
            unsupportedSql(word + QStringLiteral(" em bloco PL/SQL"));
        else
            out.statements.push_back(call(std::move(s)));
    }
    return out;
}

} // namespace

QString Translation::text() const
{
    QStringList parts;
    for (const TranslatedStatement& s : statements)
        parts << s.sql;
    if (commit)
        parts << QStringLiteral("COMMIT");
    return parts.join(QStringLiteral(";\n"));
}

namespace {

Translation translated(const QString& oracleSql)
{
    if (oracleSql.size() > kMaxLength)
        unsupportedSql(QStringLiteral("texto com mais de %1 caracteres").arg(kMaxLength));
    SqlTokens t = tokenizeSql(oracleSql);
    checkNesting(t);
    // nextSignificant never tests the index it is given, so token 0 is looked at on its own.
    const std::size_t first = t.empty() || !t[0].isBlank() ? 0 : nextSignificant(t, 0);
    if (first >= t.size())
        unsupportedSql(QStringLiteral("texto vazio"));
    if (t[first].isWord(QLatin1String("DECLARE")))
        unsupportedSql(QStringLiteral("DECLARE"));
    if (t[first].isWord(QLatin1String("BEGIN")))
        return block(t, first);
    Translation out;
    t = trimmed(std::move(t));
    if (t.front().isWord(QLatin1String("COMMIT")) && nextSignificant(t, 0) >= t.size())
        out.commit = true;
    else {
        // Both flags must be read before the tokens are moved into statement(). The DUAL update is
        // no write because it is sent as a SELECT.
        out.query = t.front().isWord(QLatin1String("SELECT")) || t.front().isWord(QLatin1String("WITH"));
        out.write = (t.front().isWord(QLatin1String("INSERT")) || t.front().isWord(QLatin1String("UPDATE"))
                     || t.front().isWord(QLatin1String("DELETE")))
                    && !isDualNoOp(t);
        out.statements.push_back(statement(std::move(t)));
    }
    return out;
}

} // namespace

Translation translateOracle(const QString& oracleSql)
{
    try {
        return translated(oracleSql);
    } catch (const DbError& e) {
        // The inner functions see only tokens or pieces, so the statement is attached here, where
        // the whole text is known.
        throw e.withStatement(oracleSql);
    }
}

QStringList parameterNames(const QString& oracleSql)
{
    QStringList names;
    // The first spelling met is the one returned: :Cod followed by :COD gives just Cod.
    // ExpressionTranslator matches names in the same way when it hands out $n.
    for (const SqlToken& t : tokenizeSql(oracleSql))
        if (t.kind == SqlToken::Kind::Param && !names.contains(t.paramName(), Qt::CaseInsensitive))
            names << t.paramName();
    return names;
}

QString oracleFieldName(const QString& postgresName)
{
    // One upper-case letter shows that the name was quoted, since PostgreSQL would have folded it
    // otherwise: codigo_grupo becomes CODIGO_GRUPO, Total stays Total.
    for (QChar c : postgresName)
        if (c.isUpper())
            return postgresName;
    return postgresName.toUpper();
}

QString quotedIdentifier(const QString& name)
{
    // replace() changes the string in place, so it works on a copy. Inside quotes PostgreSQL does
    // not fold, so the caller must give the name in the case the column is stored in.
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace db
