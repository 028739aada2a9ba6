/*
 * Checks what a database error carries back to the caller: the server's fields, the text laid out
 * from them, the statement recorded and the operation asked for. Fixture tests provoke real
 * failures through conn or a Query, and failure() turns the thrown error into a value the
 * expectations can read. Plain tests build DbError by hand to check its layout, its
 * connection-loss flag and the masking of passwords in recorded statements.
 */
#include "HostSession.h"

#include "db/DbError.h"
#include "db/Query.h"

using db::Operation;

namespace {

// Runs a step that must fail with a database error and returns it.
template <class Step>
db::DbError failure(Step&& step)
{
    try {
        step();
    } catch (const db::DbError& e) {
        return e;
    }
    // Reached only when step returned normally. The failure is recorded without stopping the test,
    // so a value is still owed to the caller; 00000 is the SQLSTATE of success, which no case here
    // expects.
    ADD_FAILURE() << "no database error";
    return db::DbError(QStringLiteral("00000"), QString());
}

} // namespace

// What the server says travels field by field, laid out as libpq's verbose text (the host's
// error function reads that layout), with the statement that failed and the caller's operation.
TEST_F(HostSession, aServerErrorCarriesItsFieldsTheStatementAndTheOperation)
{
    db.exec(QStringLiteral("CREATE FUNCTION public.recusa() RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'recusado' USING DETAIL = 'o motivo', HINT = 'a saída'; END $$;"
                           "GRANT EXECUTE ON FUNCTION public.recusa() TO PUBLIC"));
    db::Query q(conn);
    q.setSqlText(QStringLiteral("SELECT RECUSA() X FROM DUAL"));
    const db::DbError e = failure([&] { q.open(); });
    // plpgsql gives a RAISE EXCEPTION with no ERRCODE of its own the state P0001.
    EXPECT_EQ(e.sqlState(), QStringLiteral("P0001"));
    EXPECT_EQ(e.server().primary, QStringLiteral("recusado"));
    EXPECT_EQ(e.server().detail, QStringLiteral("o motivo"));
    EXPECT_EQ(e.server().hint, QStringLiteral("a saída"));
    // Only the start is compared, since the server may add further lines, such as CONTEXT, after
    // the hint.
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("ERROR:  P0001: recusado\nDETAIL:  o motivo\nHINT:  a saída\n")))
        << e.text().toStdString();
    EXPECT_EQ(QString::fromUtf8(e.what()), e.text());
    EXPECT_TRUE(e.statement().contains(QStringLiteral("recusa()"), Qt::CaseInsensitive)) << e.statement().toStdString();
    EXPECT_EQ(e.operation(), Operation::Open);
}

TEST_F(HostSession, anErrorTellsTheOperationItsCallerAskedFor)
{
    struct Case {
        const char* name;
        std::function<void()> step;
        Operation operation;
        const char* sqlState;
        const char* statement;   // a part of what is recorded
    };
    db::Query q(conn);
    // The cases run in this order on one connection. 42P01 is the server's undefined table, 42601
    // comes from the translation before the text is run, and 25001 is an already active
    // transaction. The last case leaves its first transaction open, so a case placed after it
    // would run inside that transaction.
    const Case cases[] = {
        {"open", [&] { q.setSqlText(QStringLiteral("SELECT N FROM NAO_EXISTE")); q.open(); }, Operation::Open, "42P01",
         "NAO_EXISTE"},
        {"exec sql", [&] { q.setSqlText(QStringLiteral("DELETE NAO_EXISTE")); q.execSql(); }, Operation::ExecSql,
         "42P01", "NAO_EXISTE"},
        {"execute", [&] { conn.execute(QStringLiteral("UPDATE NAO_EXISTE SET A = 1"), {}); }, Operation::Execute,
         "42P01", "NAO_EXISTE"},
        {"untranslatable text", [&] { q.setSqlText(QStringLiteral("DECLARE X NUMBER; BEGIN NULL; END;")); q.open(); },
         Operation::Open, "42601", "DECLARE X NUMBER"},
        {"a second transaction", [&] { conn.startTransaction(); conn.startTransaction(); },
         Operation::StartTransaction, "25001", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::DbError e = failure(c.step);
        EXPECT_EQ(e.operation(), c.operation);
        EXPECT_EQ(e.sqlState(), QLatin1String(c.sqlState)) << e.text().toStdString();
        EXPECT_TRUE(e.statement().contains(QLatin1String(c.statement), Qt::CaseInsensitive))
            << e.statement().toStdString();
    }
    // Ends the transaction that the first startTransaction of the last case opened.
    conn.rollback();
}

// One of the statements of a block: the one the server refused.
TEST_F(HostSession, aFailingBlockTellsWhichOfItsStatementsFailed)
{
    const db::DbError e = failure([&] {
        conn.execute(QStringLiteral("BEGIN DELETE VALNA.CLAUSULA_IN; UPDATE NAO_EXISTE SET A = 1; END;"), {});
    });
    EXPECT_TRUE(e.statement().contains(QStringLiteral("nao_existe"), Qt::CaseInsensitive)) << e.statement().toStdString();
    // The DELETE before it in the block must not be recorded along with it.
    EXPECT_FALSE(e.statement().contains(QStringLiteral("clausula_in"), Qt::CaseInsensitive));
}

TEST(DbError, ourOwnErrorsHaveTheServersLayout)
{
    const db::DbError e(QStringLiteral("HY010"), QStringLiteral("A consulta não está aberta."));
    EXPECT_EQ(e.text(), QStringLiteral("ERROR:  HY010: A consulta não está aberta."));
    EXPECT_EQ(core::errorText(e), e.text());
    // The flag follows the SQLSTATE: 08006 is a connection failure, HY010 is not.
    EXPECT_FALSE(e.connectionLost());
    EXPECT_TRUE(db::DbError(QStringLiteral("08006"), QStringLiteral("x")).connectionLost());
}

TEST(DbError, aStatementIsRecordedWithoutItsPasswords)
{
    // The mask is eight asterisks whatever the length, and takes the quotes with it, so it tells
    // nothing of the password's size. A quoted password runs to its closing quote: spaces belong
    // to it, and so does a doubled quote, as in 'a b''c'. What follows, such as a semicolon or
    // VALID UNTIL, stays.
    const std::pair<const char*, const char*> cases[] = {
        {"SET ROLE VALNA_USER IDENTIFIED BY s3gr3d0", "SET ROLE VALNA_USER IDENTIFIED BY ********"},
        {"set role valna_user identified by \"s3 gr3d0\";", "set role valna_user identified by ********;"},
        {"ALTER ROLE x PASSWORD 'a b''c'", "ALTER ROLE x PASSWORD ********"},
        {"CREATE ROLE x LOGIN ENCRYPTED PASSWORD 'abc' VALID UNTIL 'infinity'",
         "CREATE ROLE x LOGIN ENCRYPTED PASSWORD ******** VALID UNTIL 'infinity'"},
        {"host=db port=5432 password='p w' dbname=x", "host=db port=5432 password=******** dbname=x"},
        {"host=db password = pw", "host=db password = ********"},
        {"postgresql://valna:segredo@db:5432/x", "postgresql://valna:********@db:5432/x"},
        // Nothing to hide.
        {"SELECT password FROM usuarios WHERE password = :p", "SELECT password FROM usuarios WHERE password = :p"},
        {"SELECT 1 FROM DUAL", "SELECT 1 FROM DUAL"},
    };
    for (const auto& [sql, recorded] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(db::DbError(QStringLiteral("42000"), QStringLiteral("x")).withStatement(QString::fromUtf8(sql)).statement(),
                  QString::fromUtf8(recorded));
    }
}

// The role's password travels as a parameter; neither the statement nor the text shows it.
TEST_F(HostSession, aRefusedRoleShowsNoPassword)
{
    const db::DbError e = failure([&] {
        conn.execute(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY s3nh4-errada"), {});
    });
    // Without this an empty statement would pass the next check.
    EXPECT_FALSE(e.statement().isEmpty());
    EXPECT_FALSE(e.statement().contains(QStringLiteral("s3nh4-errada"))) << e.statement().toStdString();
    EXPECT_FALSE(e.text().contains(QStringLiteral("s3nh4-errada"))) << e.text().toStdString();
}
