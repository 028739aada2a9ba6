#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SessionHandle.h"
#include "db/Transaction.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The writes a statement that should only read may try: each is refused by the server.
struct Write {
    const char* what;
    const char* condition;   // a condition of a SELECT over the groups
};

const Write kWrites[] = {
    {"a function that writes", "VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(1,1,'VALNA_CONSULTA',1,1,1,1,1,1) IS NULL"},
    {"a sequence", "nextval('valna_mat.sq_grupo_conta_contabil') > 0"},
};

// The module's connection on a session of the view-only login (whose database rights are the
// module's role's: it can write), over a fresh database with a scratch table.
class ReadOnly : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host{db.hostSession(QStringLiteral("valna_consulta"))};
    db::Connection conn;

    ReadOnly()
    {
        db.exec(QStringLiteral("CREATE TABLE valna_mat.teste_ro (n numeric);"
                               "GRANT SELECT, INSERT ON valna_mat.teste_ro TO valna_user"));
        conn.attach(host.get());
    }
    ~ReadOnly() override { conn.close(); }

    // What the writes above would change, as one text.
    QString state()
    {
        return db.scalar(QStringLiteral(
            "SELECT (SELECT count(*) FROM valna_mat.grupo_usuario) || '/' || last_value || '/' || is_called"
            "  FROM valna_mat.sq_grupo_conta_contabil"));
    }
    // An ordinary write of the module's connection, then what the table holds.
    QString writes(int n)
    {
        conn.execute(QStringLiteral("INSERT INTO VALNA_MAT.TESTE_RO (N) VALUES (%1)").arg(n), {});
        return stored();
    }
    QString stored()
    {
        return db.scalar(QStringLiteral("SELECT coalesce(string_agg(n::text, ',' ORDER BY n), '') FROM valna_mat.teste_ro"));
    }
    QString sessionSetting(const char* name)
    {
        return host.scalar((QByteArray("SHOW ") + name).constData());
    }
    // A read-only query over the groups with the condition.
    std::unique_ptr<db::Query> guarded(const QString& condition, std::chrono::milliseconds limit = 0ms)
    {
        auto q = std::make_unique<db::Query>(conn);
        q->setReadOnly(true, limit);
        q->setSqlText(QStringLiteral("SELECT G.CODIGO_GRUPO FROM VALNA_MAT.GRUPO G WHERE ") + condition);
        return q;
    }
};

TEST_F(ReadOnly, AWriteIsRefusedAndChangesNothingOutsideATransaction)
{
    const QString before = state();
    for (const Write& w : kWrites) {
        SCOPED_TRACE(w.what);
        auto q = guarded(QString::fromUtf8(w.condition));
        EXPECT_THROW(q->open(), db::ReadOnlyViolation);
        EXPECT_FALSE(q->isActive());
        EXPECT_EQ(state(), before);
        EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_IDLE);
        EXPECT_EQ(sessionSetting("transaction_read_only"), "off");
    }
    EXPECT_EQ(writes(1), "1") << "the session writes as before";
}

// The caller's transaction: what it did before and after stays, the refused write does not, and
// the transaction commits as it would have.
TEST_F(ReadOnly, AWriteIsRefusedInsideATransactionThatGoesOn)
{
    const QString before = state();
    {
        db::Transaction t(conn);
        writes(1);
        for (const Write& w : kWrites) {
            SCOPED_TRACE(w.what);
            auto q = guarded(QString::fromUtf8(w.condition));
            EXPECT_THROW(q->open(), db::ReadOnlyViolation);
            EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
            EXPECT_EQ(sessionSetting("transaction_read_only"), "off");
            EXPECT_TRUE(conn.inTransaction());
        }
        writes(2);
        t.commit();
    }
    EXPECT_EQ(state(), before);
    EXPECT_EQ(stored(), "1,2");
}

// A data-modifying WITH may stand only at the top of a statement: inside a condition the server
// refuses it before anything runs, read-only or not.
TEST_F(ReadOnly, ADeleteInASubSelectIsRefused)
{
    const int before = db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario"));
    auto q = guarded(QStringLiteral(
        "EXISTS (WITH d AS (DELETE FROM valna_mat.grupo_usuario RETURNING 1) SELECT 1 FROM d)"));
    EXPECT_THROW(q->open(), db::DbError);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario")), before);
    EXPECT_EQ(writes(1), "1");
}

// Only a single query runs read-only: anything else is refused before it is sent.
TEST_F(ReadOnly, OnlyAQueryRunsReadOnly)
{
    for (const char* sql : {"INSERT INTO VALNA_MAT.TESTE_RO (N) VALUES (9)",
                            "BEGIN INSERT INTO VALNA_MAT.TESTE_RO (N) VALUES (9); COMMIT; END;",
                            "DELETE FROM VALNA_MAT.TESTE_RO"}) {
        SCOPED_TRACE(sql);
        db::Query q(conn);
        q.setReadOnly(true);
        q.setSqlText(QString::fromUtf8(sql));
        EXPECT_THROW(q.execSql(), db::ReadOnlyViolation);
    }
    EXPECT_EQ(stored(), "");
    // A query run by execSql reads, and leaves the session as it was.
    db::Query select(conn);
    select.setReadOnly(true, 5s);
    select.setSqlText(QStringLiteral("SELECT 1 FROM DUAL"));
    select.execSql();
    EXPECT_EQ(sessionSetting("statement_timeout"), "0");
    EXPECT_EQ(writes(3), "3");
}

// A query that reads lists its rows as before, page by page, also when another statement needs
// the session halfway and inside a transaction; the session's own settings are back afterwards.
TEST_F(ReadOnly, AQueryThatReadsListsItsRowsPageByPage)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside");
        db.exec(QStringLiteral("TRUNCATE valna_mat.teste_ro"));
        std::optional<db::Transaction> t;
        if (inTransaction)
            t.emplace(conn);
        db::Query q(conn);
        q.setReadOnly(true, 10s);
        q.setSqlText(QStringLiteral("SELECT G AS N FROM GENERATE_SERIES(1, 5000) G ORDER BY G"));
        q.open();
        EXPECT_LT(q.fetchedCount(), 5000) << "the first page only";
        EXPECT_TRUE(q.canFetchMore());
        writes(1);   // reads the rest of the list first
        EXPECT_EQ(q.recordCount(), 5000);
        q.last();
        EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 5000);
        writes(2);
        if (t)
            t->commit();
        EXPECT_EQ(stored(), "1,2");
        EXPECT_EQ(sessionSetting("transaction_read_only"), "off");
        EXPECT_EQ(sessionSetting("statement_timeout"), "0");
    }
}

// A write tried by a row the first page did not reach is refused when that row is read: by the
// list itself or by the statement that needed the session, which then runs on a free session.
TEST_F(ReadOnly, AWriteOfALaterPageIsRefusedToo)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside");
        const QString before = state();
        std::optional<db::Transaction> t;
        if (inTransaction)
            t.emplace(conn);
        db::Query q(conn);
        q.setReadOnly(true);
        q.setSqlText(QStringLiteral(
            "SELECT G AS N FROM GENERATE_SERIES(1, 3000) G"
            " WHERE CASE WHEN G < 2500 THEN TRUE ELSE nextval('valna_mat.sq_grupo_conta_contabil') > 0 END"));
        q.open();
        EXPECT_GT(q.fetchedCount(), 0);
        EXPECT_THROW(q.recordCount(), db::ReadOnlyViolation);
        EXPECT_FALSE(q.canFetchMore());
        EXPECT_EQ(state(), before);
        writes(inTransaction ? 2 : 1);
        if (t)
            t->commit();
        EXPECT_EQ(sessionSetting("transaction_read_only"), "off");
    }
    EXPECT_EQ(stored(), "1,2");
}

// A query that takes longer than its time limit is stopped by the server; the session and the
// caller's transaction go on, with their own time limit.
TEST_F(ReadOnly, ATimeLimitStopsAQuery)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside");
        db.exec(QStringLiteral("TRUNCATE valna_mat.teste_ro"));
        std::optional<db::Transaction> t;
        if (inTransaction) {
            t.emplace(conn);
            writes(1);
        }
        auto q = guarded(QStringLiteral("PG_SLEEP(1) IS NULL"), 200ms);
        EXPECT_THROW(q->open(), db::StatementCancelled);
        writes(2);
        if (t)
            t->commit();
        EXPECT_EQ(stored(), inTransaction ? "1,2" : "2");
        EXPECT_EQ(sessionSetting("statement_timeout"), "0");
    }
}

// A statement cannot lift its own limits from inside.
TEST_F(ReadOnly, TheStatementCannotLiftItsLimits)
{
    auto readWrite = guarded(QStringLiteral(
        "SET_CONFIG('transaction_read_only', 'off', TRUE) IS NOT NULL"
        " AND VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(1,1,'VALNA_CONSULTA',1,1,1,1,1,1) IS NULL"));
    const QString before = state();
    EXPECT_THROW(readWrite->open(), db::DbError);
    EXPECT_EQ(state(), before);

    // The limit is set again with each page: lifting it while the first page is read does not
    // free the next.
    db::Query q(conn);
    q.setReadOnly(true, 300ms);
    q.setSqlText(QStringLiteral("SELECT G FROM GENERATE_SERIES(1, 200) G"
                                " WHERE CASE WHEN G = 50 THEN SET_CONFIG('statement_timeout', '0', TRUE) IS NOT NULL"
                                "            WHEN G = 150 THEN PG_SLEEP(1) IS NULL ELSE TRUE END"));
    q.open();
    EXPECT_EQ(q.fetchedCount(), 100);
    EXPECT_THROW(q.recordCount(), db::StatementCancelled);
    EXPECT_EQ(sessionSetting("statement_timeout"), "0");
}

} // namespace
