/*
 * Tests small queries that are run again and again with new parameter values on one session. They
 * follow when the server comes to hold a prepared statement for a text, how it gets over table
 * changes and failed runs, and how several queries are opened in one call. The fixture's helpers
 * build such a query, bind and reopen it, and count the session's prepared statements, which makes
 * reuse visible.
 */
#include "HostSession.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "db/Query.h"

#include <stdexcept>

using db::Query;

namespace {

const QString kGroupName = QStringLiteral(
    "SELECT NOME FROM VALNA_MAT.GRUPO WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO");

} // namespace

class Lookups : public HostSession {
protected:
    // The statements the session keeps prepared whose text contains `part`.
    QString preparedWith(const QString& part)
    {
        // The count is sent by PQexec as plain text, so it never adds itself to what it counts.
        // ILIKE ignores case, which lets public.medidas match a query written with PUBLIC.MEDIDAS.
        return sessionScalar(host.get(), QStringLiteral("SELECT count(*) FROM pg_prepared_statements"
                                                        " WHERE statement ILIKE '%%%1%%'")
                                             .arg(part)
                                             .toUtf8()
                                             .constData());
    }

    static QString groupName(Query& q, const QVariant& family, const QVariant& group)
    {
        q.close();
        // The type held by the QVariant decides the type of the parameter: a QString is bound as
        // text, anything else as a number. The runs below rely on this to get two statements from
        // one SQL text.
        const auto bind = [&](const char* name, const QVariant& v) {
            db::Param& p = q.paramByName(QLatin1String(name));
            if (v.typeId() == QMetaType::QString)
                p.setAsString(v.toString());
            else
                p.setAsFloat(v.toDouble());
        };
        bind("FAMILIA", family);
        bind("GRUPO", group);
        q.open();
        return q.isEmpty() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    std::unique_ptr<Query> lookup(db::Connection& c, const QString& sql)
    {
        auto q = std::make_unique<Query>(c);
        // Query::openTogether refuses a query without this mark with std::logic_error.
        q->setFewRows(true);
        q->setSqlText(sql);
        return q;
    }
};

TEST_F(Lookups, aStatementRunAgainIsPreparedOnceAndStillReadsEachRunsValues)
{
    const auto q = lookup(conn, kGroupName);
    // The last column is the count after the run. With number parameters it reaches 1 on the
    // second run and stays there; the first run with text parameters is unnamed again and leaves
    // 1, the second makes it 2.
    const struct {
        QVariant family, group;
        const char* name;
        const char* prepared;
    } runs[] = {
        {1, 1, "Papelaria", "0"},   // the first run goes unnamed
        {1, 2, "Informática", "1"},
        {1, 99, "(none)", "1"},
        {2, 1, "Limpeza geral", "1"},
        // The same text with a parameter of another type is another statement.
        {QStringLiteral("1"), QStringLiteral("2"), "Informática", "1"},
        {QStringLiteral("1"), QStringLiteral("7"), "Descontinuados", "2"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.group.toString().toStdString());
        EXPECT_EQ(groupName(*q, r.family, r.group), QString::fromUtf8(r.name));
        EXPECT_EQ(preparedWith(QStringLiteral("CODIGO_GRUPO = $2")), QLatin1String(r.prepared));
    }

    // Another connection borrowing the same session shares what it prepared.
    db::Connection other;
    other.attach(host.get());
    const auto q2 = lookup(other, kGroupName);
    EXPECT_EQ(groupName(*q2, 1, 1), QStringLiteral("Papelaria"));
    EXPECT_EQ(groupName(*q2, 1, 2), QStringLiteral("Informática"));
    EXPECT_EQ(preparedWith(QStringLiteral("CODIGO_GRUPO = $2")), QStringLiteral("2"));
}

TEST_F(Lookups, aPreparedStatementOutlivesTheChangesOfItsTableAndTheFailuresOfItsRuns)
{
    db.exec(QStringLiteral("CREATE TABLE public.medidas (id numeric PRIMARY KEY, valor numeric);"
                           "INSERT INTO public.medidas VALUES (1, 10), (2, 0);"
                           "GRANT SELECT ON public.medidas TO PUBLIC"));
    const auto all = lookup(conn, QStringLiteral("SELECT * FROM PUBLIC.MEDIDAS WHERE ID = :ID"));
    const auto ratio = lookup(conn, QStringLiteral("SELECT 100 / VALOR FROM PUBLIC.MEDIDAS WHERE ID = :ID"));
    const auto run = [](Query& q, int id) {
        q.close();
        q.paramByName(QStringLiteral("ID")).setAsFloat(id);
        q.open();
    };
    // Two rounds are needed because a first run is unnamed; the second leaves one kept statement
    // for each of the two texts.
    for (int i = 0; i < 2; ++i) {
        run(*all, 1);
        run(*ratio, 1);
    }
    EXPECT_EQ(preparedWith(QStringLiteral("public.medidas")), QStringLiteral("2"));

    // Its result changed shape: the statement is prepared anew and the run goes through.
    db.exec(QStringLiteral("ALTER TABLE public.medidas ADD COLUMN unidade text DEFAULT 'kg'"));
    // PostgreSQL refuses to run a prepared SELECT * whose columns have changed, so reading UNIDADE
    // shows that the old statement was replaced.
    run(*all, 1);
    EXPECT_EQ(all->fieldByName(QStringLiteral("UNIDADE")).asString(), QStringLiteral("kg"));

    // A run that fails leaves the statement usable, inside a transaction as well.
    conn.startTransaction();
    // Row 2 holds VALOR 0, so the server reports a division by zero. PostgreSQL then rejects
    // further queries in the transaction until a rollback, at least to a savepoint, so the next
    // run gives 100 / 10 = 10 only if the failure was undone by itself.
    EXPECT_THROW(run(*ratio, 2), db::DbError);
    run(*ratio, 1);
    EXPECT_EQ(ratio->field(0).asInteger(), 10);
    conn.commit();

    // A text the server refuses is never kept.
    const auto broken = lookup(conn, QStringLiteral("SELECT NADA FROM PUBLIC.MEDIDAS WHERE ID = :ID"));
    // Three runs go past the second one, at which a good text would be prepared.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(run(*broken, 1), db::DbError);
    EXPECT_EQ(preparedWith(QStringLiteral("SELECT NADA")), QStringLiteral("0"));
    run(*all, 2);
    EXPECT_EQ(all->fieldByName(QStringLiteral("VALOR")).asInteger(), 0);
}

TEST_F(Lookups, lookupsOpenedTogetherAreEachOpenWithTheirRows)
{
    const auto group = lookup(conn, kGroupName);
    group->paramByName(QStringLiteral("FAMILIA")).setAsFloat(1);
    group->paramByName(QStringLiteral("GRUPO")).setAsFloat(2);
    const auto family = lookup(conn, QStringLiteral("SELECT NOME FROM VALNA_MAT.FAMILIA WHERE CODIGO_FAMILIA = :F"));
    family->paramByName(QStringLiteral("F")).setAsFloat(1);
    const auto none = lookup(conn, QStringLiteral("SELECT NOME FROM VALNA_MAT.FAMILIA WHERE CODIGO_FAMILIA = -1"));
    int opened = 0;
    for (Query* q : {group.get(), family.get(), none.get()})
        q->afterOpen = [&opened](Query&) { ++opened; };

    Query::openTogether({group.get(), family.get(), none.get()});
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(group->field(0).asString(), QStringLiteral("Informática"));
    EXPECT_EQ(family->field(0).asString(), QString::fromUtf8("Materiais de escritório"));
    EXPECT_TRUE(none->isActive());
    EXPECT_TRUE(none->isEmpty());

    // One already open stays as it is.
    family->paramByName(QStringLiteral("F")).setAsFloat(2);
    // Only group is closed, so only its afterOpen runs and the count goes from 3 to 4. The new
    // value 2 for F does not reach family, which still shows the row read for 1.
    group->close();
    Query::openTogether({group.get(), family.get()});
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(family->field(0).asString(), QString::fromUtf8("Materiais de escritório"));
}

TEST_F(Lookups, whenOneOfTheLookupsFailsNoneIsOpenAndTheTransactionGoesOn)
{
    const auto group = lookup(conn, kGroupName);
    group->paramByName(QStringLiteral("FAMILIA")).setAsFloat(1);
    group->paramByName(QStringLiteral("GRUPO")).setAsFloat(1);
    const auto failing = lookup(conn, QStringLiteral("SELECT 1 / 0 FROM DUAL"));

    conn.startTransaction();
    conn.execute(QStringLiteral("UPDATE VALNA_MAT.GRUPO SET NOME = 'Papelaria Nova' WHERE CODIGO_FAMILIA = 1"
                                " AND CODIGO_GRUPO = 1"),
                 {});
    // The failing query comes second, yet group is not left open either. The update made before
    // must survive: the next open reads the new name inside the same transaction.
    EXPECT_THROW(Query::openTogether({group.get(), failing.get()}), db::DbError);
    EXPECT_FALSE(group->isActive());
    EXPECT_FALSE(failing->isActive());
    Query::openTogether({group.get()});
    EXPECT_EQ(group->field(0).asString(), QStringLiteral("Papelaria Nova"));
    conn.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT nome FROM valna_mat.grupo WHERE codigo_familia = 1"
                                       " AND codigo_grupo = 1")),
              QStringLiteral("Papelaria Nova"));

    // Only lookups of a few rows of one connection go together.
    db::Connection other;
    other.attach(host.get());
    const auto elsewhere = lookup(other, kGroupName);
    group->close();
    // Sharing the session is not enough, as the two queries belong to different db::Connection
    // objects.
    EXPECT_THROW(Query::openTogether({group.get(), elsewhere.get()}), std::logic_error);
    Query list(conn);
    list.setSqlText(kGroupName);
    // This one is on the right connection but was never marked with setFewRows.
    EXPECT_THROW(Query::openTogether({group.get(), &list}), std::logic_error);
}
