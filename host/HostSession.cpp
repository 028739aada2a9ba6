/*
 * Opens a libpq session, enables its database role and hands connection parameters to the module
 * through rows of valna.valna_session. The constructor either leaves a ready session or throws.
 * Afterwards publishParameters opens a transaction that stays open while the module takes the
 * rows; parametersTaken looks for leftovers on the same connection, and the caller then ends the
 * transaction with commit or rollback.
 */
#include "HostSession.h"

#include "core/Error.h"
#include "settings/ModuleSettings.h"

#include <QStringList>
#include <memory>
#include <stdexcept>

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

[[noreturn]] void fail(const QString& what, const char* detail)
{
    // simplified() folds the line breaks of libpq messages into single spaces, so the error stays
    // on one line.
    throw core::Error(what + QStringLiteral(": ") + QString::fromUtf8(detail).simplified());
}

// A value for a connection string: quoted, with quotes and backslashes escaped.
QString connValue(const QString& v)
{
    QString e = v;
    // Backslashes go first: done second, they would double the ones just added before quotes. For
    // example, a'b\c becomes 'a\'b\\c'.
    e.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}

// The connection string of an open session without its credentials.
QString serverName(PGconn* conn)
{
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> opts(PQconninfo(conn), PQconninfoFree);
    QStringList parts;
    // The array ends at an entry with a null keyword. Unset and empty options are skipped, so only
    // values in effect are listed.
    for (PQconninfoOption* o = opts.get(); o && o->keyword; ++o) {
        const QString key = QString::fromLatin1(o->keyword);
        if (!o->val || !*o->val || key == QLatin1String("user") || key == QLatin1String("password")
            || key == QLatin1String("passfile"))
            continue;
        parts << key + QLatin1Char('=') + connValue(QString::fromUtf8(o->val));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

HostSession::HostSession(const QString& conninfo)
{
    char* err = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(
        PQconninfoParse(conninfo.toUtf8().constData(), &err), PQconninfoFree);
    if (!parsed) {
        // The text is copied because libpq's buffer is freed before fail() throws.
        std::string msg = err ? err : "inválida";
        PQfreemem(err);
        fail(QStringLiteral("cadeia de conexão inválida"), msg.c_str());
    }
    // PQconninfoParse fills in only what the string itself gives, so a password from PGPASSWORD
    // does not trigger this refusal.
    for (PQconninfoOption* o = parsed.get(); o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
            throw core::Error("a senha não vai na linha de comando: use PGPASSWORD ou ~/.pgpass");

    m_conn.reset(PQconnectdb(conninfo.toUtf8().constData()));
    if (PQstatus(handle()) != CONNECTION_OK)
        fail(QStringLiteral("não foi possível conectar ao banco"), PQerrorMessage(handle()));

    Result schema(PQexec(handle(), "SELECT to_regclass('valna.valna_session') IS NOT NULL"), PQclear);
    if (PQresultStatus(schema.get()) != PGRES_TUPLES_OK || *PQgetvalue(schema.get(), 0, 0) != 't')
        throw core::Error("o banco não tem o esquema do hospedeiro (valna.valna_session): "
                                 "carregue-o com scripts/hostdb/load");

    // Keeps the bytes alive while values points into them.
    const QByteArray pwd = settings::rolePassword().toUtf8();
    const char* values[] = {pwd.constData()};
    Result role(PQexecParams(handle(), "SELECT valna.habilita_papel('VALNA_USER', $1)", 1, nullptr,
                             values, nullptr, nullptr, 0),
                PQclear);
    if (PQresultStatus(role.get()) != PGRES_TUPLES_OK)
        fail(QStringLiteral("não foi possível habilitar o papel VALNA_USER"),
             PQresultErrorField(role.get(), PG_DIAG_MESSAGE_PRIMARY));
    exec("SELECT valna.set_nls_parameters()");
}

void HostSession::exec(const char* sql)
{
    Result r(PQexec(handle(), sql), PQclear);
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        fail(QString::fromUtf8(sql), PQresultErrorMessage(r.get()));
}

// On success the transaction is left open for the caller to end; a failed insert rolls it back
// before throwing.
void HostSession::publishParameters(int language, int company)
{
    exec("BEGIN");
    const QList<QPair<QString, QString>> params{
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
        {QStringLiteral("SERVER NAME"), serverName(handle())},
        {QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(handle()))},
        {QStringLiteral("PASSWORD"), QString::fromUtf8(PQpass(handle()))},
    };
    int order = 0;
    for (const auto& [name, value] : params) {
        const QByteArray n = (QStringLiteral("*BDE*") + name).toUtf8();
        const QByteArray v = value.toUtf8();
        // n_value numbers the rows from 1 in list order: LANGUAGE gets 1, PASSWORD gets 5.
        const QByteArray o = QByteArray::number(++order);
        const char* values[] = {n.constData(), v.constData(), o.constData()};
        Result r(PQexecParams(handle(),
                              "INSERT INTO valna.valna_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                              3, nullptr, values, nullptr, nullptr, 0),
                 PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            rollback();
            fail(QStringLiteral("não foi possível publicar os parâmetros da sessão"),
                 PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY));
        }
    }
}

bool HostSession::parametersTaken()
{
    // In LIKE only % is a wildcard here; the asterisks match literally. Running on the publishing
    // connection, the count also sees its uncommitted rows.
    Result r(PQexec(handle(), "SELECT count(*) FROM valna.valna_session WHERE name LIKE '*BDE*%'"), PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        fail(QStringLiteral("não foi possível ler os parâmetros da sessão"), PQresultErrorMessage(r.get()));
    return qstrcmp(PQgetvalue(r.get(), 0, 0), "0") == 0;
}

void HostSession::commit() { exec("COMMIT"); }

void HostSession::rollback()
{
    // The result is ignored, so a failed rollback does not replace the error being reported.
    PQclear(PQexec(handle(), "ROLLBACK"));
}
