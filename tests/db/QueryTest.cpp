/*
 * Tests an editable dataset whose changes are cached until they are applied. Edits, inserts and
 * deletes pass through post or deleteRecord into the cache, applyUpdates turns them into the
 * statements of the update object, and commitUpdates then makes the new values count as read,
 * while cancelUpdates drops them. The fixture opens the groups of family 1, and the tests compare
 * what the dataset shows with what the table holds, read past the dataset. Failed applies,
 * cancelled changes, hooks and parameters are covered in the same way.
 */
#include "HostSession.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QSignalSpy>

using db::Query;

namespace {

// The aliases keep the two NOME columns apart, and the update statements below name their
// placeholders after them: the group's name is :NOME_GRUPO there, though the column is NOME.
const char* const kGroups =
    "SELECT G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, G.INDICE_TOLERANCIA, G.MARGEM_LUCRO,\n"
    "       F.NOME NOME_FAMILIA\n"
    "  FROM VALNA_MAT.GRUPO G JOIN VALNA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
    " WHERE G.CODIGO_FAMILIA = :FAMILIA ORDER BY G.CODIGO_GRUPO";

class Dataset : public HostSession {
protected:
    db::UpdateSql upd;
    // Declared after upd, so it is destroyed first: the query is given a pointer to upd and must
    // not outlive it.
    Query q{conn};

    Dataset()
    {
        // A plain placeholder takes the field's present value, one with OLD_ the value as read.
        // The WHERE clauses need the OLD_ form because the key itself can be edited: a group
        // changed from 1 to 5 is still stored under 1 when the UPDATE runs.
        upd.insertSql = {QStringLiteral("INSERT INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, INDICE_TOLERANCIA)"),
                         QStringLiteral("VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :NOME_GRUPO, :INDICE_TOLERANCIA)")};
        upd.modifySql = {QStringLiteral("UPDATE VALNA_MAT.GRUPO SET CODIGO_GRUPO = :CODIGO_GRUPO, NOME = :NOME_GRUPO,"),
                         QStringLiteral(" INDICE_TOLERANCIA = :INDICE_TOLERANCIA"),
                         QStringLiteral(" WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO")};
        upd.deleteSql = {QStringLiteral("DELETE VALNA_MAT.GRUPO WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA"
                                        " AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO")};
        q.setSqlText(QString::fromUtf8(kGroups));
        q.setUpdateObject(&upd);
        q.paramByName(QStringLiteral("familia")).setAsFloat(1);
        q.open();
    }

    QString groups(int family)
    {
        // Reads the table and not the dataset, so cached changes do not show. The text is ordered
        // by code, such as 1:Papelaria,2:Informática, which lets a test compare the whole family
        // at once.
        return db.scalar(QStringLiteral("SELECT string_agg(codigo_grupo || ':' || nome, ',' ORDER BY codigo_grupo)"
                                        " FROM valna_mat.grupo WHERE codigo_familia = %1").arg(family));
    }
};

} // namespace

TEST_F(Dataset, readsFieldsAsTheModuleSeesThem)
{
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldCount(), 6);
    db::Field& name = q.fieldByName(QStringLiteral("nome_grupo"));
    EXPECT_EQ(name.fieldName(), QStringLiteral("NOME_GRUPO"));
    EXPECT_EQ(name.asString(), QStringLiteral("Papelaria"));
    EXPECT_EQ(name.size(), 60);
    db::Field& margin = q.fieldByName(QStringLiteral("MARGEM_LUCRO"));
    EXPECT_EQ(margin.dataType(), db::FieldType::Float);
    EXPECT_EQ(margin.value(), QVariant(25.0));
    EXPECT_EQ(margin.asString(), QStringLiteral("25"));
    margin.setDisplayFormat(QStringLiteral("##,###,##0.00"));
    EXPECT_EQ(margin.displayText(), QStringLiteral("25,00"));
    EXPECT_THROW(q.fieldByName(QStringLiteral("NADA")), db::DbError);

    q.next();
    EXPECT_TRUE(margin.isNull());
    EXPECT_EQ(margin.displayText(), QString());
    // From the second row the first call reaches the third and the next one finds the end. The
    // position then stays on the last row, and as recNo counts from 0 it is 2 for three rows.
    q.next();
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_TRUE(q.locate(QStringLiteral("codigo_grupo"), 2));
    EXPECT_EQ(name.asString(), QStringLiteral("Informática"));

    // Held fields outlive a reopen, display format included.
    q.close();
    // A closed dataset has no record, so a held field reads as null instead of failing. The
    // reference itself must stay valid, which the address comparison after the reopen checks.
    EXPECT_TRUE(margin.isNull());
    q.open();
    EXPECT_EQ(&q.fieldByName(QStringLiteral("MARGEM_LUCRO")), &margin);
    EXPECT_EQ(margin.displayText(), QStringLiteral("25,00"));

    Query seq(conn);
    // The quoted aliases keep their mixed case in fieldName. The maximum runs over the groups of
    // all families and is 7, which gives 8.
    seq.setSqlText(QStringLiteral("select max(codigo_grupo) + 1 \"Sequencial\", SYSDATE \"Data\" from valna_mat.grupo"));
    seq.open();
    EXPECT_EQ(seq.field(0).fieldName(), QStringLiteral("Sequencial"));
    EXPECT_EQ(seq.field(0).asFloat(), 8);
    EXPECT_EQ(seq.field(1).dataType(), db::FieldType::Date);
    const QDateTime server = QDateTime::fromString(
        db.scalar(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS')")), Qt::ISODate);
    EXPECT_LT(std::abs(seq.field(1).asDateTime().secsTo(server)), 60) << "the server's time";
}

TEST_F(Dataset, cachedUpdatesWriteWithTheKeyAsRead)
{
    // Change the key of group 1, delete group 7, insert group 9: nothing reaches the database
    // before the apply.
    q.edit();
    // The key is changed on purpose: the UPDATE has to find the row under 1 and store 5, so
    // oldValue must still give 1 after the post.
    q.fieldByName(QStringLiteral("CODIGO_GRUPO")).setAsString(QStringLiteral("5"));
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("Papelaria nova"));
    q.post();
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_GRUPO")).oldValue(), QVariant(1.0));
    EXPECT_EQ(q.updateStatus(), Query::UpdateKind::Modified);
    q.last();
    q.deleteRecord();
    q.append();
    q.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setAsFloat(1);
    q.fieldByName(QStringLiteral("CODIGO_GRUPO")).setAsFloat(9);
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setValue(QStringLiteral("Nono"));
    // Typed text is read with a decimal comma, so this is 2.5, which the table later gives back as
    // 2.50.
    q.fieldByName(QStringLiteral("INDICE_TOLERANCIA")).setAsString(QStringLiteral("2,5"));
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(groups(1), QStringLiteral("1:Papelaria,2:Informática,7:Descontinuados"));

    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(groups(1), QStringLiteral("2:Informática,5:Papelaria nova,9:Nono"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT indice_tolerancia FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 9")),
              QStringLiteral("2.50"));

    // The committed values count as read: the next change keys on 5, not on 1.
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("Papelaria"));
    q.post();
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_GRUPO")).oldValue(), QVariant(5.0));
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(groups(1), QStringLiteral("2:Informática,5:Papelaria,9:Nono"));
}

TEST_F(Dataset, failedApplyChangesNothingAndKeepsTheCacheForARetry)
{
    q.edit();
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("Primeiro"));
    q.post();
    q.next();
    q.edit();
    // The first row's change is valid and this one is not, so the apply fails only after it has
    // something to undo.
    q.fieldByName(QStringLiteral("INDICE_TOLERANCIA")).setAsFloat(150);   // beyond the check of 0 to 100
    q.post();

    try {
        q.applyUpdates();
        FAIL() << "the apply went through";
    } catch (const db::DbError& e) {
        // 23514 is PostgreSQL's code for a violated check constraint. The error text carries the
        // code and the constraint's name, but not the place in the server's source.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23514"));
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("ERROR:  23514: "))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("\nCONSTRAINT NAME:  ck_grupo_indice_tolerancia")));
        EXPECT_FALSE(e.text().contains(QStringLiteral("LOCATION:")));
    }
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(groups(1), QStringLiteral("1:Papelaria,2:Informática,7:Descontinuados"));

    // The failed apply left the cursor on the second row, so this edit corrects the refused value.
    // 100 is the upper bound and still allowed, and the retry writes the first row's name too,
    // without a new edit.
    q.edit();
    q.fieldByName(QStringLiteral("INDICE_TOLERANCIA")).setAsFloat(100);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(groups(1), QStringLiteral("1:Primeiro,2:Informática,7:Descontinuados"));
}

// Each statement of an apply must touch its one row. Another session deleted the row after it
// was read, or a statement reached more than its row: the apply fails as a whole, the earlier
// change of the same apply is undone and the cache stays for the user to decide.
TEST_F(Dataset, applyThatDoesNotTouchExactlyItsRowChangesNothing)
{
    using Kind = db::UpdateSql::Kind;
    struct Case {
        const char* name;
        bool deleting;                // the second row is deleted, else changed
        const char* modify;           // another modify statement
        Kind kind;
        long touched;
    };
    // Kept because the loop overwrites upd.modifySql, and the cases without a statement of their
    // own need the original back.
    const QStringList byKey = upd.modifySql;
    // The last case touches 4 rows because family 1 holds groups 1, 2 and 7 plus the added 50. Its
    // statement is already too wide for the first changed row, while the other two cases fail on
    // the second.
    const Case cases[] = {
        {"changed row deleted meanwhile", false, nullptr, Kind::Modify, 0},
        {"deleted row deleted meanwhile", true, nullptr, Kind::Delete, 0},
        {"change reaching the whole family", false,
         "UPDATE VALNA_MAT.GRUPO SET NOME = :NOME_GRUPO WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA", Kind::Modify, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 50, 'Avulso')"));
        upd.modifySql = c.modify ? QStringList{QString::fromLatin1(c.modify)} : byKey;
        // The extra row was inserted past the dataset, so only a reopen brings it in.
        q.close();
        q.open();
        q.edit();
        q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("Primeiro"));
        q.post();
        ASSERT_TRUE(q.locate(QStringLiteral("CODIGO_GRUPO"), 50));
        if (c.deleting) {
            q.deleteRecord();
        } else {
            q.edit();
            q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("Avulso 2"));
            q.post();
        }
        // The row goes behind the dataset's back, and the text to compare with is taken
        // afterwards. It therefore holds what the apply found, not what the dataset read.
        if (c.touched == 0)
            db.exec(QStringLiteral("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 50"));
        const QString before = groups(1);

        try {
            q.applyUpdates();
            // ADD_FAILURE lets the loop go on, where FAIL would leave the test before the cleanup
            // and the remaining cases.
            ADD_FAILURE() << "the apply went through";
        } catch (const db::UpdateConflict& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.touched(), c.touched);
            EXPECT_EQ(e.operation(), db::Operation::ApplyUpdates);
            EXPECT_FALSE(e.statement().isEmpty());
        }
        EXPECT_EQ(groups(1), before);
        EXPECT_TRUE(q.updatesPending());
        // Both steps prepare the next case: the cache is emptied before the reopen, and group 50
        // is removed so that it can be inserted again. Where the row was already deleted, the
        // second step finds nothing.
        q.cancelUpdates();
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 50"));
    }
}

TEST_F(Dataset, cancelPutsRowsBackAsRead)
{
    db::Field& name = q.fieldByName(QStringLiteral("NOME_GRUPO"));
    q.edit();
    name.setAsString(QStringLiteral("x"));
    q.cancel();
    EXPECT_EQ(name.asString(), QStringLiteral("Papelaria"));

    q.insert();
    // The record being typed counts as a row before it is posted; cancel takes it out and returns
    // to the row that was current before.
    EXPECT_EQ(q.recordCount(), 4);
    q.cancel();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(name.asString(), QStringLiteral("Papelaria"));

    // An inserted row deleted before the apply simply goes.
    q.append();
    name.setAsString(QStringLiteral("efêmero"));
    q.post();
    q.deleteRecord();
    EXPECT_FALSE(q.updatesPending());

    q.first();
    q.edit();
    name.setAsString(QStringLiteral("mudado"));
    q.post();
    q.last();
    q.deleteRecord();
    // A deleted row leaves the count at once, though it is only marked in the cache. Cancelling
    // brings it back in its old place and restores the edited name, as the list of names shows.
    EXPECT_EQ(q.recordCount(), 2);
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.recordCount(), 3);
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << name.asString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Papelaria"), QStringLiteral("Informática"), QStringLiteral("Descontinuados")}));
}

TEST_F(Dataset, cancelledInsertIsNeverWritten)
{
    const QString before = groups(1);
    q.append();
    q.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setAsFloat(1);
    q.fieldByName(QStringLiteral("CODIGO_GRUPO")).setAsFloat(90);
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("descartado"));
    q.post();
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.recordCount(), 3);
    // With the cache already empty, a second cancel and an apply must both pass without effect.
    q.cancelUpdates();
    q.applyUpdates();
    EXPECT_EQ(groups(1), before);
}

// Deleting while a record is being inserted drops that record and touches no stored one; while
// one is being edited, the stored record goes without its changes.
TEST_F(Dataset, deleteDuringAnInsertOnlyDropsTheNewRecord)
{
    int deletes = 0;
    q.afterDelete = [&](Query&) { ++deletes; };
    q.first();
    q.insert();   // before Papelaria
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("nunca gravado"));
    q.deleteRecord();
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME_GRUPO")).asString(), QStringLiteral("Papelaria"));
    EXPECT_FALSE(q.updatesPending());
    // The hook stays silent for a record that was never posted. The delete of the stored row
    // further down calls it once, even though that row was being edited.
    EXPECT_EQ(deletes, 0);

    q.last();
    q.edit();
    q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("mudado"));
    // No post is needed first: the unposted name is dropped and group 7 is deleted by its key as
    // read.
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(groups(1), QStringLiteral("1:Papelaria,2:Informática"));
}

TEST_F(Dataset, hooksAndSignalsFollowTheRecord)
{
    QSignalSpy states(&q, &Query::stateChanged);
    QSignalSpy fieldWrites(&q, &Query::fieldChanged);
    q.beforePost = [](Query& x) {
        if (x.fieldByName(QStringLiteral("NOME_GRUPO")).asString().isEmpty())
            throw std::runtime_error("Informe o nome.");
    };
    q.edit();
    q.fieldByName(QStringLiteral("NOME_GRUPO")).clear();
    // An exception from beforePost passes through to the caller and stops the post. The dataset
    // stays in Edit, so the user can correct the record or cancel.
    EXPECT_THROW(q.post(), std::runtime_error);
    EXPECT_EQ(q.state(), Query::State::Edit);
    EXPECT_EQ(fieldWrites.count(), 1);

    try {
        q.fieldByName(QStringLiteral("MARGEM_LUCRO")).setAsString(QStringLiteral("abc"));
        // The handler for DbError stands first so that such an error is caught there and not taken
        // for the plain runtime_error expected here.
        FAIL() << "a text was taken for a number";
    } catch (const db::DbError&) {
        FAIL() << "a typing error is no database error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'abc' não é um valor numérico válido.");
    }
    q.cancel();
    EXPECT_EQ(q.state(), Query::State::Browse);
    // The two changes are Browse to Edit and back to Browse by the cancel; the refused post adds
    // none. In Browse a field cannot be written, hence the DbError below.
    EXPECT_EQ(states.count(), 2);
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOME_GRUPO")).setAsString(QStringLiteral("x")), db::DbError);
}

TEST_F(Dataset, parametersKeepTypeAndValueWhileTheirNameStays)
{
    q.close();
    q.setSqlText(QString::fromUtf8(kGroups) + QStringLiteral(" /* :outro */"));
    q.addSqlLine(QStringLiteral("-- filtrado por :familia e :NOVO"));
    // All three texts use the family parameter, so its type and value 1 carry over even though the
    // case of its name changes. The new one was never set and stays null, so NVL gives 'x', the
    // condition holds for every row, and the three groups come back.
    q.setSqlText(QStringLiteral("SELECT NOME FROM VALNA_MAT.GRUPO WHERE CODIGO_FAMILIA = :Familia AND NVL(:novo, 'x') = 'x'"));
    ASSERT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.paramByName(QStringLiteral("FAMILIA")).dataType(), db::FieldType::Float);
    EXPECT_EQ(q.paramByName(QStringLiteral("FAMILIA")).value(), QVariant(1.0));
    EXPECT_TRUE(q.param(1).isNull());
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}
