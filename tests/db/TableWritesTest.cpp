#include "HostSession.h"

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
                               " nome varchar(20), criado_por varchar(10), contador numeric);"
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
