/*
 * Builds database errors: the SQLSTATE and the server's separate fields are joined into the
 * message text given to core::Error, and kept beside it for callers that need them singly.
 * Statement text from callers goes through redactedStatement before an error stores it.
 * withStatement, during and without leave their object alone and return a changed copy, a plain
 * DbError even when called on a derived type. throwTyped goes the other way, turning a plain
 * DbError into a derived type by its SQLSTATE.
 */
#include "db/DbError.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <typeinfo>

namespace db {
namespace {

const QString kHidden = QStringLiteral("********");

// A value after a password keyword: a quoted literal or one bare word.
const QString kSecret = QStringLiteral(R"((E?'(?:[^']|'')*'|"(?:[^"]|"")*"|[^\s,;)]+))");

// An empty secret must return early: QString::replace with an empty search string matches between
// all characters and would fill the text with masks.
QString hide(QString text, const QString& secret)
{
    return secret.isEmpty() ? text : text.replace(secret, kHidden);
}

ServerText primaryOnly(const QString& primary)
{
    ServerText s;
    s.primary = primary;
    return s;
}

} // namespace

QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::Unknown: return {};
    case Operation::Connect: return QStringLiteral("connect");
    case Operation::Open: return QStringLiteral("open");
    case Operation::Fetch: return QStringLiteral("fetch");
    case Operation::Post: return QStringLiteral("post");
    case Operation::Delete: return QStringLiteral("delete");
    case Operation::ApplyUpdates: return QStringLiteral("apply updates");
    case Operation::ExecSql: return QStringLiteral("exec sql");
    case Operation::Execute: return QStringLiteral("execute");
    case Operation::StartTransaction: return QStringLiteral("start transaction");
    case Operation::Commit: return QStringLiteral("commit");
    case Operation::Rollback: return QStringLiteral("rollback");
    }
    // Reached only by a value outside the enumerators above. With no default case, the compiler
    // can warn when a new enumerator has no name here.
    return {};
}

QString formatText(const QString& sqlState, const ServerText& s)
{
    // Fixed English labels: libpq would translate them to the client's language, and the
    // host's error function reads them.
    QStringList lines{s.severity + QStringLiteral(":  ") + sqlState + QStringLiteral(": ") + s.primary};
    const std::pair<const QString*, const char*> labelled[] = {
        {&s.detail, "DETAIL"},         {&s.hint, "HINT"},
        {&s.context, "CONTEXT"},       {&s.schema, "SCHEMA NAME"},
        {&s.table, "TABLE NAME"},      {&s.column, "COLUMN NAME"},
        {&s.datatype, "DATATYPE NAME"}, {&s.constraint, "CONSTRAINT NAME"},
    };
    // Empty fields get no line, so an error with only a primary text is one line; a filled detail
    // adds "DETAIL:  ..." below it.
    for (const auto& [value, label] : labelled)
        if (!value->isEmpty())
            lines << QString::fromLatin1(label) + QStringLiteral(":  ") + *value;
    return lines.join(QLatin1Char('\n'));
}

QString redactedStatement(const QString& sql)
{
    static const QRegularExpression identifiedBy(QStringLiteral(R"((\bIDENTIFIED\s+BY\s+))") + kSecret,
                                                 QRegularExpression::CaseInsensitiveOption);
    // PASSWORD 'x' (roles), password=x (connection strings); not a column of that name, nor a
    // parameter compared with it.
    static const QRegularExpression password(
        QStringLiteral(R"((\bPASSWORD\b(?:\s*=\s*|\s+))(?!(?:FROM|NULL|IS|AS|AND|OR|IN|LIKE|WHERE)\b|[:$?=]))") + kSecret,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uri(QStringLiteral(R"((\b[a-z][a-z0-9+.-]*://[^:/@\s]*:)[^@\s]*@)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(identifiedBy, QStringLiteral("\\1") + kHidden);
    out.replace(password, QStringLiteral("\\1") + kHidden);
    out.replace(uri, QStringLiteral("\\1") + kHidden + QLatin1Char('@'));
    return out;
}

DbError::DbError(const QString& sqlState, const ServerText& server)
    : core::Error(formatText(sqlState, server)), m_sqlState(sqlState), m_server(server)
{
}

DbError::DbError(const QString& sqlState, const QString& primary) : DbError(sqlState, primaryOnly(primary)) {}

namespace {

// An insert that touched 0 rows gets the second text, with the count 0, since there was no earlier
// row for another user to change.
QString conflictText(UpdateConflict::Kind kind, long touched)
{
    if (touched == 0 && kind != UpdateConflict::Kind::Insert)
        return QCoreApplication::translate("db::UpdateConflict",
                                           "O registro foi alterado ou excluído por outro usuário depois de "
                                           "lido. Nada foi gravado.");
    return QCoreApplication::translate("db::UpdateConflict",
                                       "A gravação do registro atingiu %1 linhas em vez de uma. Nada foi gravado.")
        .arg(touched);
}

} // namespace

// SQLSTATE class 02 (no data) when the row was not found, 21 (cardinality) when it was not one.
UpdateConflict::UpdateConflict(Kind kind, long touched, const QString& statement)
    : DbError(QLatin1String(touched == 0 ? "02000" : "21000"), conflictText(kind, touched)), m_kind(kind),
      m_touched(touched)
{
    setStatement(statement);
}

void DbError::setStatement(const QString& sql) { m_statement = redactedStatement(sql); }

// Returns normally when the error already has a derived type or its SQLSTATE has none here, so the
// caller must still throw it. 57014 also covers a statement stopped by its time limit.
void throwTyped(const DbError& e)
{
    if (typeid(e) != typeid(DbError))
        return;
    if (e.sqlState() == QLatin1String("25006"))
        throw ReadOnlyViolation(e);
    if (e.sqlState() == QLatin1String("57014"))
        throw StatementCancelled(e);
}

// The first statement noted stays: a later call from an outer level changes nothing, unlike
// setStatement, which overwrites.
DbError DbError::withStatement(const QString& sql) const
{
    DbError e = *this;
    if (e.m_statement.isEmpty())
        e.m_statement = redactedStatement(sql);
    return e;
}

// Here the last call wins, so the outermost operation replaces one noted deeper down.
DbError DbError::during(Operation operation) const
{
    DbError e = *this;
    e.m_operation = operation;
    return e;
}

DbError DbError::without(const QString& secret) const
{
    ServerText s = m_server;
    for (QString* field : {&s.primary, &s.detail, &s.hint, &s.context, &s.schema, &s.table, &s.column,
                           &s.datatype, &s.constraint})
        *field = hide(*field, secret);
    // Built anew from the masked fields because the message text inherited from core::Error
    // already contains the unmasked ones. Whatever the constructor does not take must be carried
    // over by hand, as the statement and operation are below.
    DbError e(m_sqlState, s);
    e.m_statement = hide(m_statement, secret);
    e.m_operation = m_operation;
    return e;
}

} // namespace db
