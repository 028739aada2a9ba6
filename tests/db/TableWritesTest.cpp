#include "HostSession.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/TableWrites.h"

namespace {

// A table whose description uses every kind of column: one bound to a field named otherwise,
// one only an insert writes, one read only, and a key part that may be null.
class TableWritesFixture : public HostSession {
protected:
    db::TableWrites writes{
        .table = QStringLiteral("VALNA_MAT.PAR_TESTE"),
        .columns = {{.name = QStringLiteral("FAMILIA")},
                    {.name = QStringLiteral("OBJETO")},
                    {.name = QStringLiteral("NOME"), .field = QStringLiteral("NOME_PAR")},
                    {.name = QStringLiteral("CRIADO_POR"), .changed = false},
                    {.name = QStringLiteral("CONTADOR"), .written = false, .readAs = QStringLiteral("NVL(%1, 0)")}},
        .key = {{.name = QStringLiteral("FAMILIA")}, {.name = QStringLiteral("OBJETO"), .nullable = true}},
        .tag = QStringLiteral("/*teste*/")};
    db::UpdateSql upd = writes.statements();
    db::Query q{conn};

    TableWritesFixture()
    {
        db.exec(QStringLiteral("CREATE TABLE valna_mat.par_teste (familia numeric, objeto numeric,"
                               " nome varchar(20), criado_por varchar(10), contador numeric, taxa numeric(5,2));"
                               "INSERT INTO valna_mat.par_teste VALUES (1, NULL, 'sem objeto', 'ana', NULL),"
                               " (1, 7, 'com objeto', 'ana', 3);"
                               "GRANT ALL ON valna_mat.par_teste TO PUBLIC"));
        q.setSqlText(QStringLiteral("SELECT ") + writes.selectList(QStringLiteral("P")) +
                     QStringLiteral(" FROM VALNA_MAT.PAR_TESTE P ORDER BY P.OBJETO NULLS FIRST"));
        q.setUpdateObject(&upd);
        q.open();
    }

    QString stored()
    {
        return db.scalar(QStringLiteral(
            "SELECT string_agg(familia || '/' || coalesce(objeto::text, '-') || '/' || nome || '/' || criado_por"
            " || '/' || coalesce(contador::text, '-'), ',' ORDER BY objeto NULLS FIRST) FROM valna_mat.par_teste"));
    }
};

} // namespace

TEST_F(TableWritesFixture, EachColumnIsReadAndWrittenAsItsDescriptionSays)
{
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME_PAR")).asString(), QStringLiteral("sem objeto"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("CONTADOR")).asFloat(), 0.0);

    // A change sets what may change; the row with no object is found by its null.
    q.edit();
    q.fieldByName(QStringLiteral("NOME_PAR")).setAsString(QStringLiteral("mudado"));
    q.fieldByName(QStringLiteral("CRIADO_POR")).setAsString(QStringLiteral("rui"));
    q.fieldByName(QStringLiteral("CONTADOR")).setAsFloat(9);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(), QStringLiteral("1/-/mudado/ana/-,1/7/com objeto/ana/3"));

    // An insert writes the columns a change leaves alone, never the read-only one.
    q.append();
    q.fieldByName(QStringLiteral("FAMILIA")).setAsFloat(2);
    q.fieldByName(QStringLiteral("OBJETO")).setAsFloat(8);
    q.fieldByName(QStringLiteral("NOME_PAR")).setAsString(QStringLiteral("novo"));
    q.fieldByName(QStringLiteral("CRIADO_POR")).setAsString(QStringLiteral("rui"));
    q.fieldByName(QStringLiteral("CONTADOR")).setAsFloat(5);
    q.post();
    q.first();
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(), QStringLiteral("1/7/com objeto/ana/3,2/8/novo/rui/-"));
}

// A description that compares as read: a change made after another session changed a column it
// writes touches no row and stores nothing; one only an insert writes may change meanwhile; a
// column that keeps fewer decimals than it was given is compared as it keeps them.
TEST_F(TableWritesFixture, AChangeComparingAsReadFindsNoRowChangedSinceTheRead)
{
    db::TableWrites compared = writes;
    compared.columns.push_back({.name = QStringLiteral("TAXA"), .comparedAs = QStringLiteral("ROUND(%1, 2)")});
    compared.comparesAsRead = true;
    db::UpdateSql statements = compared.statements();
    db::Query rows(conn);
    rows.setSqlText(QStringLiteral("SELECT ") + compared.selectList(QStringLiteral("P")) +
                    QStringLiteral(" FROM VALNA_MAT.PAR_TESTE P ORDER BY P.OBJETO NULLS FIRST"));
    rows.setUpdateObject(&statements);
    rows.open();
    // The row without an object, changed here; true when the change was stored.
    const auto change = [&](const char* field, const QVariant& value) {
        rows.edit();
        rows.fieldByName(QString::fromLatin1(field)).setValue(value);
        rows.post();
        try {
            rows.applyUpdates();
        } catch (const db::UpdateConflict&) {
            rows.cancelUpdates();
            return false;
        }
        rows.commitUpdates();
        return true;
    };
    const auto storedRow = [&] {
        return db.scalar("SELECT nome || '/' || criado_por || '/' || taxa FROM valna_mat.par_teste WHERE objeto IS NULL");
    };

    EXPECT_TRUE(change("TAXA", 1.005));
    EXPECT_TRUE(change("NOME_PAR", QStringLiteral("de novo")));
    EXPECT_EQ(storedRow(), "de novo/ana/1.01");

    db.exec("UPDATE valna_mat.par_teste SET criado_por = 'rui' WHERE objeto IS NULL");
    EXPECT_TRUE(change("NOME_PAR", QStringLiteral("outra vez")));
    db.exec("UPDATE valna_mat.par_teste SET taxa = 2 WHERE objeto IS NULL");
    EXPECT_FALSE(change("NOME_PAR", QStringLiteral("por cima")));
    EXPECT_EQ(storedRow(), "outra vez/rui/2.00");
}
