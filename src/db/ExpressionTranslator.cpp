/*
 * Translates the tokens of one Oracle statement into PostgreSQL text with numbered parameters.
 * translate() first edits the token list m_t in three passes (row limits, FROM DUAL, subquery
 * aliases) and then writes it out; translateAll() does the writing alone. The writer,
 * translateRange, turns :names into $n and hands names to translateName, which returns the index
 * to go on from; functions whose arguments change shape send each argument back through
 * translateRange. The steps share m_t and m_params, so takeParams() must come after the writing.
 */
#include "db/ExpressionTranslator.h"

#include "db/DbError.h"

#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace db {
namespace {

using Kind = SqlToken::Kind;

// Words that end a FROM item or begin the next clause: after them no alias is being given.
const QSet<QString>& clauseWords()
{
    // FROM is listed for the select list: in SELECT ROWNUM FROM t the word after ROWNUM is not its
    // alias.
    static const QSet<QString> words{
        QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"), QStringLiteral("MINUS"), QStringLiteral("JOIN"),
        QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("ON"),
        QStringLiteral("CONNECT"), QStringLiteral("START"), QStringLiteral("FOR"),
        QStringLiteral("LIMIT"), QStringLiteral("FETCH"), QStringLiteral("FROM")};
    return words;
}

// Oracle words that PostgreSQL spells otherwise, wherever they stand.
const QHash<QString, QString>& wordRenames()
{
    // statement_timestamp() moves on with each statement, where now() would stay at the start of
    // the transaction. The cast leaves no time zone and no fraction of a second, as Oracle's DATE
    // has neither.
    static const QHash<QString, QString> renames{
        {QStringLiteral("SYSDATE"), QStringLiteral("CAST(statement_timestamp() AS timestamp(0))")},
        {QStringLiteral("SYSTIMESTAMP"), QStringLiteral("CURRENT_TIMESTAMP")},
        {QStringLiteral("MINUS"), QStringLiteral("EXCEPT")}};
    return renames;
}

// Oracle functions that PostgreSQL has under another name with the same arguments.
const QHash<QString, QString>& functionRenames()
{
    // Applied only to an unqualified name followed by a parenthesis, so a column called nvl keeps
    // its name.
    static const QHash<QString, QString> renames{{QStringLiteral("NVL"), QStringLiteral("COALESCE")}};
    return renames;
}

// Oracle folds an unquoted name to upper case, PostgreSQL to lower case. A quoted name without
// lower-case letters is what Oracle would have made of an unquoted one: give PostgreSQL its own
// folding of it so that it finds the column.
QString quotedName(const QString& quoted)
{
    for (QChar c : quoted)
        if (c.isLower())
            return quoted;
    // Only ASCII letters are lowered, as PostgreSQL does in a multibyte encoding: "TOTAL" becomes
    // "total", but "AÇÃO" becomes "aÇÃo".
    QString out = quoted;
    for (QChar& c : out)
        if (c.unicode() < 128)
            c = c.toLower();
    return out;
}

QString foldName(const SqlToken& t)
{
    return t.kind == Kind::QuotedName ? quotedName(t.text) : t.text.toLower();
}

// The operators rewriteRowLimits can turn into a LIMIT; > and >= are left out and refused later by
// selectListRowNum.
bool isComparison(const SqlToken& t)
{
    return t.isSymbol(QLatin1String("<=")) || t.isSymbol(QLatin1String("<"))
           || t.isSymbol(QLatin1String("="));
}

} // namespace

// Does not return. Callers rely on the throw: they read tokens right after their check, and
// matchingParen ends on this call without a return value. 42601 is PostgreSQL's code for a syntax
// error.
void unsupportedSql(const QString& what)
{
    const QString msg = QStringLiteral("Construção SQL não suportada: ") + what;
    throw DbError(QStringLiteral("42601"), msg);
}

// Token i itself is not tested. When only blanks follow, the result is t.size(), so callers
// compare with the size before they read.
std::size_t nextSignificant(const SqlTokens& t, std::size_t i)
{
    for (++i; i < t.size(); ++i)
        if (!t[i].isBlank())
            return i;
    return t.size();
}

// Returns npos, not t.size(), when nothing significant stands before i, so it needs a different
// test from nextSignificant.
std::size_t prevSignificant(const SqlTokens& t, std::size_t i)
{
    while (i-- > 0)
        if (!t[i].isBlank())
            return i;
    return std::string::npos;
}

ExpressionTranslator::ExpressionTranslator(SqlTokens tokens) : m_t(std::move(tokens)) {}

TranslatedStatement ExpressionTranslator::translate()
{
    // This has to be done before the writing, which takes a remaining unqualified ROWNUM for one
    // in a select list.
    rewriteRowLimits();
    dropFromDual();
    aliasDerivedTables();
    const QString sql = translateAll();
    return {sql, takeParams()};
}

QString ExpressionTranslator::translateAll() { return translateRange(0, m_t.size()); }

// The entry has a value and no name, and placeholder() skips it, so a :name never shares its
// number. Numbers count from 1, like $n.
int ExpressionTranslator::literalParam(const QString& value)
{
    m_params.push_back({QString(), value});
    return int(m_params.size());
}

QString ExpressionTranslator::placeholder(const QString& name)
{
    // A name keeps one number however often it occurs: :cod, :dt, :COD gives $1, $2, $1.
    for (std::size_t i = 0; i < m_params.size(); ++i)
        if (!m_params[i].literal && m_params[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return QLatin1Char('$') + QString::number(i + 1);
    m_params.push_back({name, std::nullopt});
    return QLatin1Char('$') + QString::number(m_params.size());
}

std::size_t ExpressionTranslator::matchingParen(std::size_t open) const
{
    // open must be the index of an opening parenthesis, which raises the depth to 1; the first
    // return to 0 is its partner.
    int depth = 0;
    for (std::size_t i = open; i < m_t.size(); ++i) {
        if (m_t[i].isSymbol(QLatin1String("(")))
            ++depth;
        else if (m_t[i].isSymbol(QLatin1String(")")) && --depth == 0)
            return i;
    }
    unsupportedSql(QStringLiteral("parêntese sem fechamento"));
}

// "WHERE ... ROWNUM <= n" (also "< n", "= 1") becomes "LIMIT n" at the end of the same query
// level, after its ORDER BY. Oracle numbers the rows before ordering them; PostgreSQL limits
// after: the same rows whenever the query has no ORDER BY of its own, as in the module.
void ExpressionTranslator::rewriteRowLimits()
{
    for (std::size_t i = 0; i < m_t.size(); ++i) {
        if (!m_t[i].isWord(QLatin1String("ROWNUM")))
            continue;
        // After a dot ROWNUM is an ordinary column name and stays.
        const std::size_t before = prevSignificant(m_t, i);
        if (before != std::string::npos && m_t[before].isSymbol(QLatin1String(".")))
            continue;
        const std::size_t op = nextSignificant(m_t, i);
        if (op >= m_t.size() || !isComparison(m_t[op]))
            continue;
        // The LIMIT is written as a fixed number, so ROWNUM <= :n is refused.
        const std::size_t num = nextSignificant(m_t, op);
        if (num >= m_t.size() || m_t[num].kind != Kind::Number)
            unsupportedSql(QStringLiteral("ROWNUM comparado com ") + joinTokens(m_t, op + 1));
        // LIMIT includes its bound, so "< 10" becomes LIMIT 9. Oracle gives out number 2 only
        // after a row has taken 1, so ROWNUM = 2 never matches there and is refused here.
        qint64 limit = m_t[num].text.toLongLong();
        if (m_t[op].isSymbol(QLatin1String("<")))
            --limit;
        else if (m_t[op].isSymbol(QLatin1String("=")) && limit != 1)
            unsupportedSql(QStringLiteral("ROWNUM = ") + m_t[num].text);
        // The condition can be cut out only where it follows WHERE or AND; with an OR behind it,
        // removing it would change which rows the rest selects.
        const std::size_t after = nextSignificant(m_t, num);
        if (before == std::string::npos
            || !(m_t[before].isWord(QLatin1String("WHERE")) || m_t[before].isWord(QLatin1String("AND")))
            || (after < m_t.size() && m_t[after].isWord(QLatin1String("OR"))))
            unsupportedSql(QStringLiteral("ROWNUM fora de uma condição simples do WHERE"));

        // End of this query level: its closing parenthesis, or the end of the statement.
        std::size_t end = num + 1;
        // A closing parenthesis met at depth 0 ends the level; those of inner calls and subqueries
        // only lower the depth. A set operator that follows is refused, because a LIMIT at the end
        // would cut the combined result instead of this query's.
        for (int depth = 0; end < m_t.size(); ++end) {
            const SqlToken& t = m_t[end];
            if (t.isSymbol(QLatin1String("(")))
                ++depth;
            else if (t.isSymbol(QLatin1String(")")) && depth-- == 0)
                break;
            else if (depth == 0 && (t.isWord(QLatin1String("UNION")) || t.isWord(QLatin1String("MINUS"))
                                    || t.isWord(QLatin1String("INTERSECT"))))
                unsupportedSql(QStringLiteral("ROWNUM em consulta com ") + t.text.toUpper());
        }
        while (end > num + 1 && m_t[end - 1].isBlank())
            --end;
        // The token inserted below holds the word and its number together, so this finds a LIMIT
        // from an earlier turn of the loop. Two limits on one level are refused, not merged.
        if (m_t[end - 1].kind == Kind::Word && m_t[end - 1].text.startsWith(QLatin1String("LIMIT ")))
            unsupportedSql(QStringLiteral("ROWNUM repetido na mesma consulta"));
        // Inserted before the condition is cut: end lies behind it, so before, i and num still
        // point at the same tokens.
        m_t.insert(m_t.begin() + end, {{Kind::Space, QStringLiteral(" ")},
                                       {Kind::Word, QStringLiteral("LIMIT ") + QString::number(limit)}});

        // Drop the condition with its AND, or the whole WHERE when it stood alone.
        std::size_t from = before, to = num + 1;
        // WHERE ROWNUM <= 5 AND x = 1 keeps its WHERE and loses everything up to x; WHERE x = 1
        // AND ROWNUM <= 5 loses the AND and the space ahead of it. Both end as WHERE x = 1 LIMIT
        // 5.
        if (m_t[before].isWord(QLatin1String("WHERE")) && after < m_t.size() && m_t[after].isWord(QLatin1String("AND"))) {
            from = i;
            to = nextSignificant(m_t, after);
        } else if (from > 0 && m_t[from - 1].kind == Kind::Space) {
            --from;
        }
        m_t.erase(m_t.begin() + from, m_t.begin() + to);
        i = from;
    }
}

// PostgreSQL selects without FROM; "FROM DUAL" goes.
void ExpressionTranslator::dropFromDual()
{
    for (std::size_t i = 0; i < m_t.size(); ++i) {
        if (!m_t[i].isWord(QLatin1String("FROM")))
            continue;
        const std::size_t dual = nextSignificant(m_t, i);
        if (dual >= m_t.size() || !m_t[dual].isWord(QLatin1String("DUAL")))
            continue;
        // A clause word may follow: SELECT 1 FROM DUAL WHERE :x = 1 becomes SELECT 1 WHERE :x = 1.
        // A comma, a dot or an alias throws, since the text then uses DUAL as a real table.
        const std::size_t after = nextSignificant(m_t, dual);
        if (after < m_t.size() && (m_t[after].isSymbol(QLatin1String(",")) || m_t[after].isSymbol(QLatin1String("."))
                                   || (m_t[after].isName() && !clauseWords().contains(m_t[after].text.toUpper()))))
            unsupportedSql(QStringLiteral("DUAL com outras tabelas ou apelido"));
        std::size_t from = i;
        if (from > 0 && m_t[from - 1].kind == Kind::Space)
            --from;
        m_t.erase(m_t.begin() + from, m_t.begin() + dual + 1);
        i = from;
    }
}

// PostgreSQL 15 wants an alias on every subquery in FROM; Oracle does not ("SELECT * FROM (...)").
void ExpressionTranslator::aliasDerivedTables()
{
    int serial = 0;
    // Outer parentheses are met first, and the alias goes in behind the closing one, so the loop
    // still reaches the inner subqueries: the outer becomes valna_sub1, one inside it valna_sub2.
    for (std::size_t i = 0; i < m_t.size(); ++i) {
        if (!m_t[i].isSymbol(QLatin1String("(")))
            continue;
        const std::size_t before = prevSignificant(m_t, i);
        const std::size_t first = nextSignificant(m_t, i);
        if (before == std::string::npos || first >= m_t.size()
            || !(m_t[before].isWord(QLatin1String("FROM")) || m_t[before].isWord(QLatin1String("JOIN")))
            || !m_t[first].isWord(QLatin1String("SELECT")))
            continue;
        const std::size_t close = matchingParen(i);
        const std::size_t after = nextSignificant(m_t, close);
        // In FROM (SELECT a FROM t) WHERE a > 1 the word after the parenthesis begins a clause and
        // is no alias, so valna_sub1 goes in before it.
        const bool aliased = after < m_t.size() && m_t[after].isName()
                             && !clauseWords().contains(m_t[after].text.toUpper());
        if (!aliased && !(after < m_t.size() && m_t[after].isWord(QLatin1String("AS"))))
            m_t.insert(m_t.begin() + close + 1,
                       {Kind::Word, QStringLiteral(" valna_sub%1").arg(++serial)});
    }
}

// Writes the tokens from "from" up to, but not including, "to" and leaves m_t unchanged. A name
// may use up several tokens, so translateName returns the next index.
QString ExpressionTranslator::translateRange(std::size_t from, std::size_t to)
{
    QString out;
    for (std::size_t i = from; i < to;) {
        const SqlToken& t = m_t[i];
        switch (t.kind) {
        case Kind::Param:
            out += placeholder(t.paramName());
            ++i;
            break;
        case Kind::Word:
        case Kind::QuotedName:
            i = translateName(i, to, out);
            break;
        case Kind::Symbol:
            // PostgreSQL has no such mark, and dropping it would silently turn an outer join into
            // an inner one.
            if (t.isSymbol(QLatin1String("(")) && i + 2 < to && m_t[i + 1].isSymbol(QLatin1String("+"))
                && m_t[i + 2].isSymbol(QLatin1String(")")))
                unsupportedSql(QStringLiteral("junção externa (+); use LEFT JOIN"));
            out += t.text;
            ++i;
            break;
        default:
            out += t.text;
            ++i;
        }
    }
    return out;
}

// A name, a dotted chain of names, or a function: sequences, package members, pseudo-columns,
// renamed words and functions whose arguments move.
std::size_t ExpressionTranslator::translateName(std::size_t i, std::size_t to, QString& out)
{
    // Holds the indexes of the names, with the dots between them: valna.seq_grupo.NEXTVAL starting
    // at 0 gives 0, 2, 4 and an end of 5.
    std::vector<std::size_t> parts{i};
    while (parts.back() + 2 < to && m_t[parts.back() + 1].isSymbol(QLatin1String("."))
           && m_t[parts.back() + 2].isName())
        parts.push_back(parts.back() + 2);
    const std::size_t end = parts.back() + 1;
    const std::size_t next = nextSignificant(m_t, parts.back());
    const bool call = next < to && m_t[next].isSymbol(QLatin1String("("));
    const SqlToken& last = m_t[parts.back()];

    // The parts before the last are folded and put into a string literal: VALNA.SEQ_GRUPO.NEXTVAL
    // becomes nextval('valna.seq_grupo'). An apostrophe in a quoted name is doubled, or it would
    // end the literal.
    if (parts.size() >= 2 && (last.isWord(QLatin1String("NEXTVAL")) || last.isWord(QLatin1String("CURRVAL")))) {
        QStringList name;
        for (std::size_t k = 0; k + 1 < parts.size(); ++k)
            name << foldName(m_t[parts[k]]);
        out += last.text.toLower() + QStringLiteral("('") + name.join(QLatin1Char('.')).replace(QLatin1Char('\''), QLatin1String("''"))
               + QStringLiteral("')");
        return end;
    }
    if (parts.size() == 3 && m_t[parts[1]].kind == Kind::Word
        && m_t[parts[1]].text.startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive)) {
        // Package member SCHEMA.PKG_X.FN: the function schema.pkg_x_fn.
        out += foldName(m_t[parts[0]]) + QLatin1Char('.') + foldName(m_t[parts[1]]) + QLatin1Char('_')
               + foldName(m_t[parts[2]]);
        // Oracle calls a function without arguments by its bare name, which PostgreSQL would read
        // as a column. Arguments, where given, are left to translateRange.
        if (!call)
            out += QStringLiteral("()");
        return end;
    }
    // Chains and quoted names leave here, before the renames, so t.SYSDATE stays a column.
    // Unquoted parts go out as written, for PostgreSQL to fold.
    if (parts.size() > 1 || last.kind == Kind::QuotedName) {
        QStringList chain;
        for (std::size_t k : parts)
            chain << (m_t[k].kind == Kind::QuotedName ? quotedName(m_t[k].text) : m_t[k].text);
        out += chain.join(QLatin1Char('.'));
        return end;
    }

    const QString upper = last.text.toUpper();
    // The chain above follows only dots that touch the names, so a dot set apart by a blank is
    // looked for here.
    const std::size_t before = prevSignificant(m_t, i);
    const bool qualified = before != std::string::npos && m_t[before].isSymbol(QLatin1String("."));
    if (!qualified && call) {
        // Only the name is replaced; end stands before the parenthesis, so the loop in
        // translateRange goes on to the arguments.
        if (const auto it = functionRenames().constFind(upper); it != functionRenames().constEnd()) {
            out += *it;
            return end;
        }
        if (upper == QLatin1String("DECODE") || upper == QLatin1String("SUBSTR")
            || upper == QLatin1String("TO_DATE") || upper == QLatin1String("NVL2"))
            return translateFunction(next, to, upper, out);
    }
    if (!qualified) {
        if (const auto it = wordRenames().constFind(upper); it != wordRenames().constEnd()) {
            out += *it;
            return end;
        }
        if (upper == QLatin1String("ROWNUM")) {
            out += selectListRowNum(i);
            return end;
        }
        if (upper == QLatin1String("CONNECT") && next < to && m_t[next].isWord(QLatin1String("BY")))
            unsupportedSql(QStringLiteral("CONNECT BY"));
    }
    out += last.text;
    return end;
}

// ROWNUM left after the row limits were taken out stands in a select list: number the rows.
QString ExpressionTranslator::selectListRowNum(std::size_t i) const
{
    // A comparison still here was not turned into a LIMIT, and PostgreSQL does not allow
    // row_number() in a WHERE, so it throws.
    const std::size_t next = nextSignificant(m_t, i);
    if (next < m_t.size() && (isComparison(m_t[next]) || m_t[next].isSymbol(QLatin1String(">"))
                              || m_t[next].isSymbol(QLatin1String(">="))))
        unsupportedSql(QStringLiteral("ROWNUM ") + m_t[next].text);
    const bool aliased = next < m_t.size() && (m_t[next].isWord(QLatin1String("AS"))
                                               || (m_t[next].isName() && !clauseWords().contains(m_t[next].text.toUpper())));
    // Without an alias the column would come back as row_number, so it is given the name rownum.
    return aliased ? QStringLiteral("row_number() OVER ()") : QStringLiteral("row_number() OVER () AS rownum");
}

std::vector<QString> ExpressionTranslator::arguments(std::size_t open, std::size_t close)
{
    std::vector<QString> args;
    std::size_t start = open + 1;
    int depth = 0;
    // close is visited too and ends the last argument. Commas in inner parentheses do not split,
    // so (a, F(b, c), 1) gives three; empty parentheses give one empty argument, not none. Going
    // from left to right numbers new parameters in the order of the text.
    for (std::size_t k = open + 1; k <= close; ++k) {
        if (m_t[k].isSymbol(QLatin1String("(")))
            ++depth;
        else if (m_t[k].isSymbol(QLatin1String(")")) && depth > 0)
            --depth;
        else if (depth == 0 && (k == close || m_t[k].isSymbol(QLatin1String(",")))) {
            args.push_back(translateRange(start, k).trimmed());
            start = k + 1;
        }
    }
    return args;
}

// Functions whose arguments PostgreSQL needs in another shape.
std::size_t ExpressionTranslator::translateFunction(std::size_t open, std::size_t to, const QString& upper,
                                                    QString& out)
{
    const std::size_t close = matchingParen(open);
    if (close >= to)
        unsupportedSql(upper + QStringLiteral(" sem fechamento"));
    const std::vector<QString> a = arguments(open, close);
    const auto wrongCount = [&] { unsupportedSql(upper + QStringLiteral(" com %1 argumentos").arg(a.size())); };

    if (upper == QLatin1String("DECODE")) {
        // Oracle's DECODE finds a NULL search value for a NULL expression.
        if (a.size() < 3)
            wrongCount();
        QString s = QStringLiteral("CASE");
        std::size_t k = 1;
        // Pairs start at index 1, and a value left without a partner is the default. DECODE(x, 1,
        // 'a', 'b') has four arguments: k = 1 gives the WHEN, k = 3 the ELSE. Without a default
        // the CASE yields NULL, as DECODE does. arg() fills in its three texts at once, so a %1
        // inside an argument is not replaced again.
        for (; k + 1 < a.size(); k += 2)
            s += QStringLiteral(" WHEN %1 IS NOT DISTINCT FROM %2 THEN %3").arg(a[0], a[k], a[k + 1]);
        if (k < a.size())
            s += QStringLiteral(" ELSE ") + a[k];
        out += s + QStringLiteral(" END");
    } else if (upper == QLatin1String("NVL2")) {
        if (a.size() != 3)
            wrongCount();
        out += QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(a[0], a[1], a[2]);
    } else if (upper == QLatin1String("SUBSTR")) {
        // Oracle counts a negative start from the end and takes 0 for 1.
        if (a.size() != 2 && a.size() != 3)
            wrongCount();
        static const QRegularExpression positive(QStringLiteral("^[1-9][0-9]*$"));
        static const QRegularExpression negative(QStringLiteral("^-\\s*([1-9][0-9]*)$"));
        QString start = a[1];
        if (const auto m = negative.match(start); m.hasMatch()) {
            // -1 is the last character, so -n starts n - 1 before it: SUBSTR('abcdef', -3) starts
            // at length - 2, which is 4, and gives def.
            const qint64 back = m.captured(1).toLongLong() - 1;
            start = QStringLiteral("length(%1)").arg(a[0]) + (back ? QStringLiteral(" - %1").arg(back) : QString());
        } else if (!positive.match(start).hasMatch()) {
            // Other starts are decided when the statement runs: with length 6, -3 gives 6 + 1 - 3
            // = 4. A literal 0 comes here as well, since the positive pattern wants a first digit
            // from 1 to 9.
            start = QStringLiteral("CASE WHEN %2 < 0 THEN length(%1) + 1 + (%2) WHEN %2 = 0 THEN 1 ELSE %2 END")
                        .arg(a[0], a[1]);
        }
        out += QStringLiteral("substr(%1, %2").arg(a[0], start)
               + (a.size() == 3 ? QStringLiteral(", ") + a[2] : QString()) + QLatin1Char(')');
    } else { // TO_DATE: Oracle's DATE keeps the time of day, PostgreSQL's to_date drops it.
        if (a.size() != 1 && a.size() != 2)
            wrongCount();
        // A mask that does not open with an apostrophe, such as a parameter, goes through
        // unchanged.
        QString mask = a.size() == 2 ? a[1] : QStringLiteral("'DD/MM/YYYY HH24:MI:SS'");
        // Oracle's RR years are YY for PostgreSQL (which takes the year nearest to 2020).
        if (mask.startsWith(QLatin1Char('\'')))
            mask.replace(QLatin1String("RRRR"), QLatin1String("YYYY"), Qt::CaseInsensitive)
                .replace(QLatin1String("RR"), QLatin1String("YY"), Qt::CaseInsensitive);
        // to_timestamp returns a time with zone; the cast takes the zone off and keeps the time of
        // day.
        out += QStringLiteral("CAST(to_timestamp(%1, %2) AS timestamp)").arg(a[0], mask);
    }
    // The arguments are already written, so reading goes on behind the closing parenthesis.
    return close + 1;
}

} // namespace db
