/*
 * Runs db::Connection and db::Query against a live PostgreSQL server in two settings: conn,
 * attached to the host's libpq session, and sessions of the module's own that ownSession prepares
 * from parameters. The tests cover failures inside and outside transactions, batches, streamed
 * results and lost links. Data is prepared, backends are ended and committed results are counted
 * through db, while the state of the host's session is read from host directly. Much of the SQL is
 * in Oracle style, which the connection accepts.
 */
#include "HostSession.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "db/Query.h"

using db::Query;

namespace {

// Returns the first field of the first record as an int, so it also serves for selects that count
// nothing. Opening the query is what makes an own session connect, and its errors reach the
// caller.
int count(db::Connection& c, const QString& sql)
{
    Query q(c);
    q.setSqlText(sql);
    q.open();
    return int(q.field(0).asInteger());
}

// Names the server process behind the connection, so that a test can end it from db and cut the
// link. The connection must be open, and the number changes when it reconnects.
QString backendPid(db::Connection& c) { return QString::number(PQbackendPID(c.handle())); }

} // namespace

class ConnectionOnHost : public HostSession {
protected:
    // 20,000 rows: more than a dataset reads when it opens.
    void createNumbers()
    {
        // The grant lets sessions under other roles read a table that db created.
        db.exec(QStringLiteral("CREATE TABLE public.numeros AS SELECT n FROM generate_series(1, 20000) n;"
                               "GRANT SELECT ON public.numeros TO PUBLIC"));
    }

    // The module's own session, opened from the host's parameters as the integration does.
    std::unique_ptr<db::Connection> ownSession(const QString& password = testsupport::TestDatabase::userPassword())
    {
        // Nothing connects here: the parameters are only stored, and the session opens on open()
        // or with the first query.
        auto c = std::make_unique<db::Connection>(QStringLiteral("integracao"));
        c->setParams({QStringLiteral("SERVER NAME=") + db.serverName(), QStringLiteral("USER NAME=valna_demo"),
                      QStringLiteral("PASSWORD=") + password, QStringLiteral("DEFAULT COMPANY=2")});
        c->afterConnect = [](db::Connection& x) {
            x.execute(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + testsupport::TestDatabase::rolePassword(), {});
            db::Param company(QStringLiteral("empresa"));
            // Looked up in lower case although it was given in capitals; the value is the 2 that
            // Get_Empresa later returns.
            company.setAsFloat(x.param(QStringLiteral("default company")).toDouble());
            x.execute(QStringLiteral("BEGIN VALNA.PKG_VALNA.SET_EMPRESA(:empresa); END;"), {&company});
        };
        return c;
    }
};

TEST_F(ConnectionOnHost, aFailingStatementInsideATransactionUndoesItselfAlone)
{
    conn.startTransaction();
    conn.execute(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (5, 8, 'Oito')"), {});
    try {
        conn.execute(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (1, 1, 'Repetido')"), {});
        FAIL() << "a duplicate key went in";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        // The key's values stay out of the text: the table is guarded by row policies.
        EXPECT_EQ(e.text(), QStringLiteral("ERROR:  23505: duplicate key value violates unique constraint \"pk_grupo\"\n"
                                           "SCHEMA NAME:  valna_mat\nTABLE NAME:  grupo\nCONSTRAINT NAME:  pk_grupo"));
    }
    // In plain PostgreSQL the error would have aborted the whole transaction and the next insert
    // would be refused. Here groups 8 and 9 both go in, which makes the count 2.
    EXPECT_TRUE(conn.inTransaction());
    conn.execute(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (5, 9, 'Nove')"), {});
    conn.commit();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE codigo_familia = 5")), 2);

    // A block's COMMIT commits the session's transaction; the rollback that follows undoes nothing.
    conn.startTransaction();
    conn.execute(QStringLiteral("BEGIN DELETE VALNA_MAT.GRUPO WHERE CODIGO_FAMILIA = 5 AND CODIGO_GRUPO = 8; COMMIT; END;"), {});
    EXPECT_FALSE(conn.inTransaction());
    conn.rollback();
    // Group 8 is gone and 9 remains. Had the rollback undone the delete, the count would be 2.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE codigo_familia = 5")), 1);
}

// Inside a transaction the runs of a batch travel together too: a failing run leaves the runs
// before it in the transaction, which stays usable, and the later ones never run.
TEST_F(ConnectionOnHost, aBatchInsideATransactionStopsAtTheFailingRun)
{
    std::vector<std::vector<db::Param>> runs;
    // The third pair repeats a key that is already in the table, and the fourth shows whether the
    // batch went on after it.
    for (const auto& [family, group] : {std::pair{5, 8}, {5, 9}, {1, 1}, {5, 10}}) {
        db::Param f(QStringLiteral("CODIGO_FAMILIA")), g(QStringLiteral("CODIGO_GRUPO"));
        f.setAsFloat(family);
        g.setAsFloat(group);
        runs.push_back({f, g});
    }
    conn.startTransaction();
    try {
        conn.executeEach(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) "
                                        "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, 'Lote')"),
                         runs);
        FAIL() << "a duplicate key went in";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
    }
    EXPECT_TRUE(conn.inTransaction());
    conn.commit();
    // A batch undone as a whole would leave nothing here, and one that carried on would give "8 9
    // 10".
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(codigo_grupo::text, ' ' ORDER BY codigo_grupo) "
                                       "FROM valna_mat.grupo WHERE codigo_familia = 5")),
              QStringLiteral("8 9"));
}

TEST_F(ConnectionOnHost, sysdateIsTheClockOfEachStatementAlsoInsideATransaction)
{
    conn.startTransaction();
    Query q(conn);
    q.setSqlText(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    const QDateTime first = q.fieldByName(QStringLiteral("Data")).asDateTime();
    q.close();
    Query pause(conn);
    // PostgreSQL's own now() stands still inside a transaction, so the two readings would be equal
    // if SYSDATE were mapped to it. A pause of 1.1 seconds gives a difference of at least 1 even
    // if both times are cut to whole seconds: 10.0 and 11.1 become 10 and 11.
    pause.setSqlText(QStringLiteral("SELECT pg_sleep(1.1) FROM DUAL"));
    pause.open();
    q.open();
    EXPECT_GE(first.secsTo(q.fieldByName(QStringLiteral("Data")).asDateTime()), 1);
    conn.rollback();
}

TEST_F(ConnectionOnHost, aBlockSucceedsOrFailsAsAWhole)
{
    // The delete succeeds before the insert hits the existing key 1, 1, so rows left in
    // GRUPO_USUARIO prove that the failure took the delete back too.
    EXPECT_THROW(conn.execute(QStringLiteral("BEGIN DELETE VALNA_MAT.GRUPO_USUARIO; "
                                             "INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (1, 1, 'x'); END;"),
                              {}),
                 db::DbError);
    EXPECT_GT(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario")), 0);
}

TEST_F(ConnectionOnHost, closingAnAttachedConnectionLeavesTheHostSessionOpen)
{
    // Opened so that there is an active dataset for close() to shut.
    Query q(conn);
    q.setSqlText(QStringLiteral("SELECT NOME FROM VALNA_MAT.FAMILIA"));
    q.open();
    conn.close();
    EXPECT_FALSE(q.isActive());
    EXPECT_FALSE(conn.isConnected());
    ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK);
    // A bare libpq call, since conn is closed by now; it shows that the session still answers, not
    // just that its status looks good.
    PGresult* r = PQexec(host.get(), "SELECT 1");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
}

TEST_F(ConnectionOnHost, ownSessionOpensFromTheParametersWhenAQueryNeedsIt)
{
    auto own = ownSession();
    EXPECT_FALSE(own->isConnected());
    EXPECT_EQ(count(*own, QStringLiteral("select VALNA.PKG_VALNA.Get_Empresa EMPRESA from dual")), 2);
    EXPECT_TRUE(own->isConnected());
    EXPECT_FALSE(own->isAttached());
    // Parameters cannot be replaced while the session is open, not even by an empty list.
    EXPECT_THROW(own->setParams({}), db::DbError);

    auto wrong = ownSession(QStringLiteral("s3nh@-errada"));
    try {
        wrong->open();
        FAIL() << "a wrong password was accepted";
    } catch (const db::DbError& e) {
        // A refused login counts as a lost connection too, and the password must stay out of the
        // message.
        EXPECT_TRUE(e.connectionLost());
        EXPECT_FALSE(e.text().contains(QStringLiteral("s3nh@-errada"))) << e.text().toStdString();
    }
}

// No session of its own without the host's server name and login, whatever libpq's environment
// offers (the test cluster's variables would lead it to a database).
TEST_F(ConnectionOnHost, ownSessionNeedsTheHostsServerNameAndLogin)
{
    // In turn: no parameters at all, no server name, and a user name of one space, which counts as
    // missing.
    const QStringList cases[] = {
        {},
        {QStringLiteral("USER NAME=valna_demo"), QStringLiteral("PASSWORD=x")},
        {QStringLiteral("SERVER NAME=") + db.serverName(), QStringLiteral("USER NAME= ")},
    };
    for (const QStringList& params : cases) {
        SCOPED_TRACE(params.join(QLatin1Char(';')).toStdString());
        db::Connection own;
        own.setParams(params);
        try {
            count(own, QStringLiteral("SELECT 1 FROM DUAL"));
            // FAIL returns from the test instead of throwing, so the broad catch below does not
            // swallow it.
            FAIL() << "a session was opened from libpq's defaults";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Não há sessão do banco de dados: o sistema hospedeiro ainda não entregou os "
                                   "parâmetros de conexão (SERVER NAME e USER NAME).");
        }
        EXPECT_FALSE(own.isConnected());
    }
}

TEST_F(ConnectionOnHost, aLostLinkIsReportedAndTheOwnSessionReconnectsOnce)
{
    auto own = ownSession();
    own->open();
    // Ends the session from the server side; the client learns of it only with its next statement.
    db.scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid(*own)));
    try {
        count(*own, QStringLiteral("SELECT 1 FROM DUAL"));
        FAIL() << "a dropped link went unnoticed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        // SQLSTATE 08006 is a connection failure.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("ERROR:  08006: "))) << e.text().toStdString();
    }

    auto resilient = ownSession();
    resilient->setReconnectOnce(true);
    resilient->open();
    db.scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid(*resilient)));
    // The select is repeated on a new link without the caller noticing. The company is 2 again,
    // the value afterConnect sets on connecting.
    EXPECT_EQ(count(*resilient, QStringLiteral("select VALNA.PKG_VALNA.Get_Empresa EMPRESA from dual")), 2);

    // A write is not repeated after the link came back: its caller hears of the loss.
    db.scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid(*resilient)));
    EXPECT_THROW(resilient->execute(QStringLiteral("DELETE VALNA.CLAUSULA_IN"), {}), db::DbError);
    // After the refused write the connection works again for the next read.
    EXPECT_EQ(count(*resilient, QStringLiteral("SELECT 3 FROM DUAL")), 3);
}

TEST_F(ConnectionOnHost, aStreamingQueryIsDrainedBeforeTheNextStatement)
{
    createNumbers();
    Query big(conn);
    big.setSqlText(QStringLiteral("SELECT N FROM NUMEROS ORDER BY N"));
    big.open();
    EXPECT_LT(big.fetchedCount(), 20000);
    EXPECT_TRUE(big.canFetchMore());
    EXPECT_EQ(big.field(0).asInteger(), 1);

    // The open stream occupies the session, so its remaining rows are read into memory before this
    // select runs. That is why nothing is left to fetch afterwards and all 20,000 records are
    // there.
    EXPECT_EQ(count(conn, QStringLiteral("SELECT 7 FROM DUAL")), 7);
    EXPECT_FALSE(big.canFetchMore());
    ASSERT_EQ(big.recordCount(), 20000);
    // Rows count from 0, so index 19999 holds the number 20000, delivered as a double.
    EXPECT_EQ(big.valueAt(19999, 0), QVariant(20000.0));

    // Inside a transaction the stream shares the session with the statements that follow.
    big.close();
    conn.startTransaction();
    big.open();
    conn.execute(QStringLiteral("DELETE VALNA.CLAUSULA_IN"), {});
    EXPECT_EQ(big.recordCount(), 20000);
    conn.commit();

    // Closed halfway, a stream is given up and the session is free at once.
    big.close();
    big.open();
    EXPECT_TRUE(big.canFetchMore());
    big.close();
    EXPECT_EQ(count(conn, QStringLiteral("SELECT 8 FROM DUAL")), 8);
}

TEST_F(ConnectionOnHost, aStreamLeavesNoCursorNorTransactionHowEverItEnds)
{
    createNumbers();
    enum class End { ReadToTheEnd, Closed, FailedHalfway, DatasetsClosed, FailedAtOnce };
    // Raised before each insert, so the five passes with a transaction use 51 to 55 and never
    // repeat a key that an earlier pass committed.
    int group = 50;
    for (const bool inTransaction : {false, true}) {
        for (const End end :
             {End::ReadToTheEnd, End::Closed, End::FailedHalfway, End::DatasetsClosed, End::FailedAtOnce}) {
            SCOPED_TRACE(testing::Message() << "transaction " << inTransaction << ", end " << int(end));
            if (inTransaction) {
                conn.startTransaction();
                conn.execute(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME)"
                                            " VALUES (5, %1, 'Antes da lista')").arg(++group), {});
            }
            Query q(conn);
            // Division by zero at the 15,000th row (in the order stored), well past the first page.
            q.setSqlText(end == End::FailedHalfway  ? QStringLiteral("SELECT 1 / (N - 15000) X FROM NUMEROS")
                         : end == End::FailedAtOnce ? QStringLiteral("SELECT N FROM NAO_EXISTE")
                                                    : QStringLiteral("SELECT N FROM NUMEROS ORDER BY N"));
            if (end == End::FailedAtOnce)
                EXPECT_THROW(q.open(), db::DbError);
            else
                q.open();
            // Each stream that did open must still have rows waiting, or the endings below would
            // not be tested halfway.
            ASSERT_EQ(q.canFetchMore(), end != End::FailedAtOnce);
            switch (end) {
            case End::ReadToTheEnd:
                EXPECT_EQ(q.recordCount(), 20000);
                break;
            case End::Closed:
                q.close();
                break;
            case End::FailedHalfway:
                try {
                    // Asking for the count reads to the end, which is where the failing row is
                    // met; opening the query fetched only the first rows.
                    q.recordCount();
                    ADD_FAILURE() << "the failing row went unnoticed";
                } catch (const db::DbError& e) {
                    // SQLSTATE 22012 is division by zero.
                    EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
                }
                EXPECT_FALSE(q.canFetchMore());
                EXPECT_LT(q.fetchedCount(), 15000);
                break;
            case End::DatasetsClosed:
                conn.closeDatasets();
                EXPECT_FALSE(q.isActive());
                break;
            case End::FailedAtOnce:
                EXPECT_FALSE(q.isActive());
                break;
            }
            // pg_cursors lists only the cursors of the session that asks, so the question goes
            // through host. The query object is still alive here, so its destructor cannot be what
            // cleaned up.
            EXPECT_EQ(sessionScalar(host.get(), "SELECT count(*) FROM pg_cursors"), QStringLiteral("0"));
            // After a failure INTRANS also means that the transaction is still usable; an aborted
            // one would report PQTRANS_INERROR.
            EXPECT_EQ(PQtransactionStatus(host.get()), inTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
            if (inTransaction) {
                // The caller's transaction went on undisturbed: what it did before the list stays.
                conn.commit();
                EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo"
                                                  " WHERE codigo_familia = 5 AND codigo_grupo = %1").arg(group)), 1);
            }
        }
    }
}

TEST_F(ConnectionOnHost, aLinkLostHalfwayThroughAStreamIsReported)
{
    createNumbers();
    auto own = ownSession();
    // Reconnecting does not help a stream halfway: the rows still to come were held by the backend
    // that ended. The loss is reported instead, and only the next select gets the new link.
    own->setReconnectOnce(true);
    Query big(*own);
    big.setSqlText(QStringLiteral("SELECT N FROM NUMEROS ORDER BY N"));
    big.open();
    // With nothing left to fetch, recordCount would not need the server and the cut would go
    // unnoticed.
    ASSERT_TRUE(big.canFetchMore());
    db.scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid(*own)));
    try {
        big.recordCount();
        FAIL() << "a dropped link went unnoticed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.text().toStdString();
    }
    EXPECT_FALSE(big.canFetchMore());
    EXPECT_EQ(count(*own, QStringLiteral("SELECT 3 FROM DUAL")), 3);
}
