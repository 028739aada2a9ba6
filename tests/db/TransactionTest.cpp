#include "HostSession.h"

#include "core/Error.h"
#include "db/DbError.h"
#include "db/SessionHandle.h"
#include "db/Transaction.h"

#include <QThread>

using db::Transaction;

namespace {

class TransactionOnHost : public HostSession {
protected:
    int next = 60;

    // Writes a group of its own and returns its code.
    int write()
    {
        conn.execute(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME)"
                                    " VALUES (5, %1, 'Transação')").arg(++next), {});
        return next;
    }
    bool stored(int code)
    {
        return db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE codigo_familia = 5"
                                       " AND codigo_grupo = %1").arg(code)) == 1;
    }
};

} // namespace

// A guard ends the transaction it began, or one it took over; one it joined it leaves to its
// owner, who commits or undoes the guard's work with its own.
TEST_F(TransactionOnHost, endsWhatItBeganOrTookOverAndLeavesWhatItJoined)
{
    struct Case {
        const char* name;
        bool outer;
        Transaction::Outer mode;
        bool commits;
        bool open;           // the connection still in a transaction after the guard
        bool outerCommits;   // then how the outer owner ends it
        bool stored;         // the guard's row (and the outer one's) at the end
    };
    const Case cases[] = {
        {"begun, committed", false, Transaction::Outer::Leave, true, false, false, true},
        {"begun, gone", false, Transaction::Outer::Leave, false, false, false, false},
        {"joined, committed, outer undoes", true, Transaction::Outer::Leave, true, true, false, false},
        {"joined, gone, outer commits", true, Transaction::Outer::Leave, false, true, true, true},
        {"taken over, committed", true, Transaction::Outer::TakeOver, true, false, false, true},
        {"taken over, gone", true, Transaction::Outer::TakeOver, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int outerRow = 0;
        if (c.outer) {
            conn.startTransaction();
            outerRow = write();
        }
        int row = 0;
        {
            Transaction t(conn, c.mode);
            EXPECT_EQ(t.joined(), c.outer);
            row = write();
            if (c.commits)
                t.commit();
        }
        ASSERT_EQ(conn.inTransaction(), c.open);
        if (c.open) {
            if (c.outerCommits)
                conn.commit();
            else
                conn.rollback();
        }
        EXPECT_EQ(stored(row), c.stored);
        if (c.outer) {
            EXPECT_EQ(stored(outerRow), c.stored);
        }
    }
}

TEST_F(TransactionOnHost, aMovedGuardEndsItsTransactionOnce)
{
    int later = 0;
    {
        Transaction first(conn);
        write();
        Transaction second(std::move(first));
        second.commit();
        // Whatever comes next on the connection is not the moved-from guard's to undo.
        conn.startTransaction();
        later = write();
    }
    ASSERT_TRUE(conn.inTransaction());
    conn.commit();
    EXPECT_TRUE(stored(later));
}

// On a lost link the rollback cannot be sent; the caller hears of the error that brought the
// guard down, not of the rollback.
TEST_F(TransactionOnHost, aRollbackFailingWhileUnwindingHidesNothing)
{
    try {
        Transaction t(conn);
        write();
        db.cutLink(host);
        throw core::Error(QStringLiteral("a primeira falha"));
    } catch (const core::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("a primeira falha"));
    }
    EXPECT_FALSE(conn.inTransaction());
}

// A handle finishes only a session it owns: the host's stays open when the handle goes.
TEST_F(HostSession, aSessionHandleClosesOnlyTheSessionItOwns)
{
    { const auto borrowed = db::SessionHandle::borrowed(host.get()); }
    EXPECT_EQ(host.scalar("SELECT 1"), QStringLiteral("1"));

    db::SessionHandle owned(db::OwnedSession(db.hostSession().release()));
    const int pid = PQbackendPID(owned.get());
    db::SessionHandle moved(std::move(owned));
    EXPECT_FALSE(owned);
    EXPECT_TRUE(moved.owns());
    const QString alive = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid);
    EXPECT_EQ(db.count(alive), 1);
    moved = {};
    // The backend leaves once it read the terminate message (a minute at most).
    for (int tries = 0; tries < 1200 && db.count(alive) > 0; ++tries)
        QThread::msleep(50);
    EXPECT_EQ(db.count(alive), 0);
}

// A statement kept for the commit goes with it: stored with the transaction, dropped by its
// rollback, and its failure undoes the whole transaction, which commit() raises.
TEST_F(TransactionOnHost, aStatementKeptForTheCommitStandsOrFallsWithTheTransaction)
{
    const auto keep = [this](int code) {
        conn.executeAtCommit(QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME)"
                                            " VALUES (5, %1, 'No commit')").arg(code), {});
    };
    conn.startTransaction();
    const int first = write();
    keep(90);
    EXPECT_FALSE(stored(90)) << "not before the commit";
    conn.commit();
    EXPECT_TRUE(stored(first));
    EXPECT_TRUE(stored(90));

    conn.startTransaction();
    keep(91);
    conn.rollback();
    conn.startTransaction();
    conn.commit();
    EXPECT_FALSE(stored(91)) << "a rollback drops it";

    conn.startTransaction();
    const int undone = write();
    keep(90);   // the key is taken
    EXPECT_THROW(conn.commit(), db::DbError);
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_FALSE(stored(undone));

    keep(92);   // outside a transaction: at once
    EXPECT_TRUE(stored(92));
}
