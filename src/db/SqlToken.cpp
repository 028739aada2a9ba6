/*
 * Cuts a statement into tokens in one pass from left to right: each branch measures the piece that
 * starts at i, and push() copies it and moves on. Every character lands in exactly one token,
 * which is what lets joinTokens() give the text back. The branches are ordered, so that a
 * comment's opening is recognised before its characters could pass as symbols. Unterminated
 * literals and comments run to the end of the text instead of failing.
 */
#include "db/SqlToken.h"

namespace db {
namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
           || c == QLatin1Char('#');
}

// Length of the literal or quoted name that opens at i with `quote` (a doubled quote stays
// inside); an unterminated one runs to the end.
qsizetype quotedLength(const QString& s, qsizetype i, QChar quote)
{
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == quote) {
            // The pair is skipped as one, so 'it''s' is a single literal of 7 characters.
            if (j + 1 < s.size() && s[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1 - i;
        }
        ++j;
    }
    return s.size() - i;
}

} // namespace

SqlTokens tokenizeSql(const QString& s)
{
    SqlTokens out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto push = [&](SqlToken::Kind k, qsizetype len) {
        out.push_back({k, s.mid(i, len)});
        i += len;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            push(SqlToken::Kind::Space, j - i);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The newline stays out of the comment and starts the next Space token.
            while (j < n && s[j] != QLatin1Char('\n'))
                ++j;
            push(SqlToken::Kind::Comment, j - i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            push(SqlToken::Kind::Comment, end < 0 ? n - i : end + 2 - i);
        } else if (c == QLatin1Char('\'')) {
            push(SqlToken::Kind::String, quotedLength(s, i, c));
        } else if (c == QLatin1Char('"')) {
            push(SqlToken::Kind::QuotedName, quotedLength(s, i, c));
        } else if (c == QLatin1Char(':') && (isWordChar(next) || next.isDigit())
                   && (i == 0 || s[i - 1] != QLatin1Char(':'))) {
            // ":=" does not get here because "=" is no word character; it is taken with the
            // symbols below, as is "::" in one piece.
            while (j < n && isWordChar(s[j]))
                ++j;
            push(SqlToken::Kind::Param, j - i);
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(s[j]))
                ++j;
            push(SqlToken::Kind::Word, j - i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            // An exponent counts only when a digit follows its optional sign: "1e-5" is one
            // Number, while "1em" gives the Number "1" and the Word "em".
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            push(SqlToken::Kind::Number, j - i);
        } else {
            static const char* const pairs[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>", "::"};
            qsizetype len = 1;
            // On the last character next is a null QChar, which matches no pair, so the length
            // stays 1.
            for (const char* p : pairs)
                if (c == QLatin1Char(p[0]) && next == QLatin1Char(p[1]))
                    len = 2;
            push(SqlToken::Kind::Symbol, len);
        }
    }
    return out;
}

// The range excludes to, and a to beyond the last token is cut to the end.
QString joinTokens(const SqlTokens& tokens, std::size_t from, std::size_t to)
{
    QString out;
    for (std::size_t i = from; i < tokens.size() && i < to; ++i)
        out += tokens[i].text;
    return out;
}

} // namespace db
