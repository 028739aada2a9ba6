/*
 * Drives the record forms TF_DetailGrid2 and TF_DetailGrid5 as a user would, over a small table in
 * a real database. The typed tests run once for each edition, and the tests at the end cover
 * edition 5 alone. A form runs modally inside the call that opens it, so each test first hands
 * over the script for the form and the answers to its questions, and then makes the call.
 * Afterwards it compares the stored rows, the state of the query and the messages shown.
 */
#include "BasesFixture.h"
#include "TestDetail.h"

#include "framework/TF_DetailGrid2.h"
#include "framework/TF_DetailGrid5.h"
#include "support/FormDriver.h"
#include "ui/QueryModel.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <stdexcept>

namespace {

using State = db::Query::State;

// The base's own toolbar buttons and menu items, by object name.
QToolButton* button(QObject& form, const char* name) { return form.findChild<QToolButton*>(QString::fromLatin1(name)); }
QAction* item(QObject& form, const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }

// Both editions over TestTable, its list open.
template <class Form>
class DetailGrid : public BasesFixture {
protected:
    // Lets a shared test expect a different result where the two editions differ.
    static constexpr bool edition5 = std::is_base_of_v<TF_DetailGrid5, Form>;

    std::unique_ptr<TestTable> table;
    std::unique_ptr<Form> form;

    void SetUp() override
    {
        // The base loads the module and attaches its connection first; the table's query is built
        // on that connection.
        BasesFixture::SetUp();
        table = std::make_unique<TestTable>(database());
        table->Q_Test.open();
        form = std::make_unique<Form>();
        form->bindTo(table->Q_Test);
    }
    void TearDown() override
    {
        // Taken down in reverse: the form is bound to the table's query, and the query uses the
        // connection that the base shuts down last.
        form.reset();
        table.reset();
        BasesFixture::TearDown();
    }
    db::Query& q() { return table->Q_Test; }
    Form& f() { return *form; }
    testsupport::ScriptedUi& u() { return *user; }
};

using Editions = ::testing::Types<TestDetail<TF_DetailGrid2>, TestDetail<TF_DetailGrid5>>;
TYPED_TEST_SUITE(DetailGrid, Editions);

TYPED_TEST(DetailGrid, InsertsChangesAndDeletesRows)
{
    QStringList ends;   // how each transaction ended, as the after-transaction hook hears it
    // The hook must run after the transaction is over, for a save as for a deletion; a null
    // failure means it succeeded.
    this->f().AfterTransaction = [&](bool deleting, const std::exception* failure) {
        EXPECT_FALSE(this->database().inTransaction());
        ends << QString::fromUtf8(deleting ? "delete " : "save ") + (failure ? failure->what() : "done");
    };
    this->u().onForm([](testsupport::FormDriver& d) {
        d.type("DBEdit1", "9");
        d.type("DBEdit2", "NOVE");   // still focused: the save hands its text over
        d.click("B_Grava");
        EXPECT_FALSE(d.isOpen());
    });
    this->f().NovoRegistro(this->q());
    EXPECT_EQ(this->storedName(9), "NOVE");
    EXPECT_EQ(this->q().state(), State::Browse);
    EXPECT_FALSE(this->q().updatesPending());
    EXPECT_FALSE(this->database().inTransaction());

    // AlteraRegistro and ExcluiRegistro act on the current record, so the query is placed on
    // record 2 first. It stays there for the deletion further down.
    ASSERT_TRUE(this->q().locate("CODIGO", 2.0));
    this->u().onForm([](testsupport::FormDriver& d) {
        d.type("DBEdit2", "DOIS ALTERADO");
        d.click("B_Grava");
    });
    this->f().AlteraRegistro(this->q());
    EXPECT_EQ(this->storedName(2), "DOIS ALTERADO");

    // With row 9 added there are 4 rows. The refused deletion leaves 4 and the confirmed one
    // leaves 3.
    this->u().answer(ui::Answer::No);
    this->f().ExcluiRegistro(this->q());
    EXPECT_EQ(this->rows(), 4);
    this->u().answer(ui::Answer::Yes);
    this->f().ExcluiRegistro(this->q());
    EXPECT_EQ(this->storedName(2), "<none>");
    EXPECT_EQ(this->rows(), 3);
    EXPECT_FALSE(this->q().updatesPending());
    EXPECT_EQ(this->u().messageTexts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(this->u().unplanned(), 0);
    // The refused deletion leaves no entry, since it never began a transaction that could end.
    EXPECT_EQ(ends, QStringList({"save done", "save done", "delete done"}));
}

TYPED_TEST(DetailGrid, NovoSavesAndStartsAnotherButNotAfterAFailedSave)
{
    auto& f = this->f();
    this->u().onForm([&](testsupport::FormDriver& d) {
        d.type("DBEdit1", "9");           // no name: the database refuses the row
        d.click("B_Novo");
        EXPECT_TRUE(d.isOpen());
        // The refused record is now in Edit and no longer in Insert, but it is still the same
        // record and can be completed and saved again.
        EXPECT_EQ(this->q().state(), State::Edit);
        EXPECT_EQ(this->q().fieldByName("CODIGO").asFloat(), 9.0) << "the failed record is kept";
        // The count stays at 1 because a failed save starts no new record.
        EXPECT_EQ(f.shows, 1);

        d.type("DBEdit2", "NOVE");
        d.click("B_Novo");
        // This time the save succeeds and a second, empty record begins in the same form, with the
        // focus back on its first field.
        EXPECT_EQ(this->q().state(), State::Insert);
        EXPECT_TRUE(this->q().fieldByName("CODIGO").isNull());
        EXPECT_EQ(f.shows, 2) << "the show handler prepares the new record";
        EXPECT_EQ(QApplication::focusWidget(), f.DBEdit1);

        d.type("DBEdit1", "10");
        d.type("DBEdit2", "DEZ");
        d.click("B_Grava");
    });
    f.NovoRegistro(this->q());
    EXPECT_EQ(this->storedName(9), "NOVE");
    EXPECT_EQ(this->storedName(10), "DEZ");
    EXPECT_EQ(this->rows(), 5);
    // The one message is the refusal of the row without a name; the two later saves show nothing.
    ASSERT_EQ(this->u().messages().size(), 1u);
    EXPECT_EQ(this->u().messages()[0].icon, ui::Icon::Error);
}

// Whatever refuses the save, nothing is written, the transaction is over and the form stays
// open with the record as typed.
TYPED_TEST(DetailGrid, FailedSaveWritesNothingAndKeepsTheRecord)
{
    // Each case refuses the save at a different point. The message is searched for inside the text
    // shown, since the database puts words of its own around the name of the constraint.
    struct Case {
        const char* name;
        bool beforePostRefuses;
        bool onCommitFails;
        bool linkLost;   // in the hook: the rollback cannot be sent, and must not say so
        const char* value;
        const char* message;
    };
    // The value -1 breaks the table's check that VALOR is at least 0, so that case fails in the
    // database itself, with both hooks quiet.
    const Case cases[] = {
        {"before post", true, false, false, "5", "Recusado."},
        {"after-save hook", false, true, false, "5", "Falha ao publicar."},
        {"after-save hook on a lost link", false, true, true, "5", "Falha ao publicar."},
        {"database", false, false, false, "-1", "teste_base_valor_check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->q().cancelUpdates();   // the script closes the form without its close question
        // The hooks are set again in each round, so that they refer to the current case and to
        // fresh counters.
        this->q().beforePost = [&](db::Query&) {
            if (c.beforePostRefuses)
                throw std::runtime_error("Recusado.");
        };
        int commits = 0;
        this->f().OnCommit = [&](bool deleting) {
            EXPECT_FALSE(deleting);
            // OnCommit runs inside the transaction, after the row was written, which is why an
            // exception from it can still undo the save.
            EXPECT_TRUE(this->database().inTransaction());
            ++commits;
            if (c.linkLost)
                this->db.cutLink(this->host);
            if (c.onCommitFails)
                throw std::runtime_error("Falha ao publicar.");
        };
        QStringList failures;
        this->f().AfterTransaction = [&](bool, const std::exception* failure) {
            failures << (failure ? QString::fromUtf8(failure->what()) : QStringLiteral("done"));
        };
        this->u().clearMessages();
        this->u().onForm([&](testsupport::FormDriver& d) {
            d.type("DBEdit1", "9");
            d.type("DBEdit2", "NOVE");
            d.type("DBEdit3", c.value);
            d.click("B_Grava");
            EXPECT_TRUE(d.isOpen());
            EXPECT_NE(this->q().state(), State::Browse);
            EXPECT_EQ(this->q().fieldByName("NOME").asString(), "NOVE");
            EXPECT_FALSE(this->database().inTransaction());
            // The rows are counted through the test database and not through the module's
            // connection, so this also works while the link is cut.
            EXPECT_EQ(this->rows(), 3);
            // The session comes back before the script ends, so closing the form and the next case
            // have a working connection.
            if (c.linkLost)
                this->db.restoreHostSession(this->host);
        });
        this->f().NovoRegistro(this->q());
        // A refusal before posting or by the database comes too early for the hook, so it is
        // counted only in the cases where it fails itself.
        EXPECT_EQ(commits, c.onCommitFails ? 1 : 0);
        // The after-transaction hook hears of each failure exactly once, even when the save never
        // got as far as OnCommit.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].contains(c.message)) << failures[0].toStdString();
        // On the lost link the rollback fails too, but the user is told only of the first failure.
        ASSERT_EQ(this->u().messages().size(), 1u);
        EXPECT_EQ(this->u().messages()[0].icon, ui::Icon::Error);
        EXPECT_TRUE(this->u().messages()[0].text.contains(c.message)) << this->u().messages()[0].text.toStdString();
        EXPECT_EQ(this->rows(), 3);
        EXPECT_EQ(this->q().state(), State::Browse);
    }
}

TYPED_TEST(DetailGrid, SaveJoinsAnOpenTransactionAndEndsIt)
{
    // The transaction is open before the form is, and holds row 7. Saving row 9 must not start a
    // second one; it commits both rows together.
    this->database().startTransaction();
    db::Query other(this->database());
    other.setSql({"INSERT INTO VALNA_MAT.TESTE_BASE (CODIGO, NOME, VALOR) VALUES (7, 'SETE', 0)"});
    other.execSql();
    this->u().onForm([](testsupport::FormDriver& d) {
        d.type("DBEdit1", "9");
        d.type("DBEdit2", "NOVE");
        d.click("B_Grava");
    });
    this->f().NovoRegistro(this->q());
    EXPECT_FALSE(this->database().inTransaction());
    EXPECT_EQ(this->storedName(7), "SETE");
    EXPECT_EQ(this->storedName(9), "NOVE");
}

// Closing a new record whose defaults the owner filled asks; the three answers.
TYPED_TEST(DetailGrid, CloseAsksBeforeLosingChanges)
{
    // The row count is the one expected after the form has finally closed, including the second
    // attempt in the cases that stay open.
    struct Case {
        const char* name;
        ui::Answer answer;
        const char* typedName;     // typed before closing, nullptr for nothing
        bool staysOpen;
        int rows;
    };
    // The last case types no name, so the Yes leads to a save that the NOT NULL column refuses.
    const Case cases[] = {
        {"No discards", ui::Answer::No, nullptr, false, 3},
        {"Cancel stays", ui::Answer::Cancel, nullptr, true, 3},
        {"Yes saves", ui::Answer::Yes, "NOVE", false, 4},
        {"Yes with a failing save stays", ui::Answer::Yes, nullptr, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->u().clearMessages();
        this->u().answer(c.answer);
        this->u().onForm([&](testsupport::FormDriver& d) {
            d.type("DBEdit1", "9");
            if (c.typedName)
                d.type("DBEdit2", c.typedName);
            d.click("B_Sair");
            EXPECT_EQ(d.isOpen(), c.staysOpen);
            // A form that stayed open must still be closed for the modal call to return. Answering
            // No to the second question discards the record.
            if (d.isOpen()) {
                this->u().answer(ui::Answer::No);
                d.click("B_Sair");
                EXPECT_FALSE(d.isOpen());
            }
        });
        this->f().NovoRegistro(this->q());
        // There can be more than one message: the failing save gives the question, the error and
        // the question again. Only the first is compared.
        ASSERT_GE(this->u().messages().size(), 1u);
        EXPECT_EQ(this->u().messages()[0].text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(this->u().unplanned(), 0);
        EXPECT_EQ(this->rows(), c.rows);
        EXPECT_EQ(this->q().state(), State::Browse);
        EXPECT_FALSE(this->q().updatesPending());
        // Removes the row stored by the Yes case, so that each case starts from 3 rows and can use
        // the code 9 again.
        this->db.exec("DELETE FROM valna_mat.teste_base WHERE codigo = 9");
    }

    // Without typing, the defaults alone are a change.
    this->u().clearMessages();
    this->u().answer(ui::Answer::No);
    this->u().onForm([](testsupport::FormDriver& d) { d.click("B_Sair"); });
    // The row saved above was deleted without the query's knowledge and may still be listed, so
    // the count is compared with its own earlier value and not with 3.
    const int listed = this->q().recordCount();
    this->f().NovoRegistro(this->q());
    EXPECT_EQ(this->u().messageTexts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(this->q().recordCount(), listed);

    // A record opened for change and left as it was closes without a question.
    this->u().clearMessages();
    this->u().onForm([](testsupport::FormDriver& d) {
        d.click("B_Sair");
        EXPECT_FALSE(d.isOpen());
    });
    this->f().AlteraRegistro(this->q());
    EXPECT_TRUE(this->u().messages().empty());
}

// A user who may not update sees the record view-only, twice; the next new record gets back
// the states the controls had before.
TYPED_TEST(DetailGrid, ViewOnlyModeAndItsRestoration)
{
    auto& f = this->f();
    item(f, "Modifica1")->setEnabled(false);   // a state of its own, kept through the mode
    // Sets only the flag against updating; inserting and deleting stay allowed.
    this->restrict(0, 1, 0);
    // The second showing finds the controls already switched off. If it saved those states over
    // the first ones, the restoration below would bring back disabled buttons.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        this->u().onForm([&](testsupport::FormDriver& d) {
            for (QToolButton* b : {button(f, "B_Novo"), button(f, "B_Grava")})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            for (QAction* a :
                 {item(f, "Novo1"), item(f, "Grava1"), item(f, "Adiciona1"), item(f, "Modifica1"), item(f, "Exclui1")})
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
            EXPECT_TRUE(button(f, "B_Sair")->isEnabled());
            EXPECT_TRUE(item(f, "Sair1")->isEnabled());
            EXPECT_TRUE(f.DBGrid1->queryModel().isReadOnly());
            // The typed text must neither raise the close question nor reach the table, where the
            // name is still UM afterwards.
            d.type("DBEdit2", "MUDADO");
            d.click("B_Sair");   // never asks
            EXPECT_FALSE(d.isOpen());
        });
        f.AlteraRegistro(this->q());
        EXPECT_EQ(f.shows, showing) << "each change opens with the show handler";
    }
    EXPECT_TRUE(this->u().messages().empty());
    EXPECT_EQ(this->storedName(1), "UM");
    // The sum is 10 and must not grow with the second showing, as each control is saved once.
    EXPECT_EQ(f.SavedObjectsCount(), 1 + 2 + 6 + 1) << "entry 0, two buttons, five menu items and a separator, one grid";

    // A new record counts as changed because of its default VALOR, so closing it asks and needs an
    // answer.
    this->u().answer(ui::Answer::No);
    this->u().onForm([&](testsupport::FormDriver& d) {
        for (QToolButton* b : {button(f, "B_Novo"), button(f, "B_Grava")})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        for (QAction* a : {item(f, "Novo1"), item(f, "Grava1"), item(f, "Adiciona1"), item(f, "Exclui1")})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        // This item was off before the view-only mode began, so restoring must leave it off while
        // the others come back on.
        EXPECT_FALSE(item(f, "Modifica1")->isEnabled());
        EXPECT_FALSE(f.DBGrid1->queryModel().isReadOnly());
        d.click("B_Sair");
    });
    f.NovoRegistro(this->q());
    // Two changes and one new record make three showings.
    EXPECT_EQ(f.shows, 3);
    // The saved states are dropped once given back, so a later view-only showing starts with a
    // fresh set.
    EXPECT_EQ(f.SavedObjectsCount(), 0);
}

// Restoring a minimised form is no new showing: its show handler does not run again.
TYPED_TEST(DetailGrid, RestoringAMinimisedFormRunsNoShowSteps)
{
    auto& f = this->f();
    this->u().onForm([&](testsupport::FormDriver& d) {
        // The typed text is the witness: it must still be in the control after the form was
        // minimised and restored.
        d.type("DBEdit2", "NOVE");
        f.showMinimized();
        f.showNormal();
        EXPECT_EQ(f.shows, 1);
        EXPECT_EQ(f.DBEdit2->text(), "NOVE");
    });
    f.NovoRegistro(this->q());
}

TYPED_TEST(DetailGrid, ConsultaRegistroSwitchesSavingOff)
{
    auto& f = this->f();
    // Switched off beforehand so that the editions can be told apart afterwards: one enables the
    // button regardless, the other returns it to off.
    button(f, "B_Novo")->setEnabled(false);
    this->u().onForm([&](testsupport::FormDriver& d) {
        for (QToolButton* b : {button(f, "B_Novo"), button(f, "B_Grava")})
            EXPECT_FALSE(b->isEnabled());
        for (QAction* a : {item(f, "Novo1"), item(f, "Grava1")})
            EXPECT_FALSE(a->isEnabled());
        // Consulting a record starts no edit, so closing asks nothing and no answer is prepared.
        EXPECT_EQ(this->q().state(), State::Browse);
        d.click("B_Sair");
    });
    f.ConsultaRegistro(this->q());
    // Edition 2 switches saving back on; edition 5 gives back what was there.
    EXPECT_EQ(button(f, "B_Novo")->isEnabled(), !TestFixture::edition5);
    EXPECT_TRUE(button(f, "B_Grava")->isEnabled());
    EXPECT_TRUE(item(f, "Novo1")->isEnabled());
    EXPECT_TRUE(item(f, "Grava1")->isEnabled());
}

TYPED_TEST(DetailGrid, FailingNovoInsertsNothingAndShowsNothing)
{
    // Replaces the hook of TestTable that fills the default. The exception must reach the caller,
    // with the half-made record taken out of the list again.
    this->q().afterInsert = [](db::Query&) { throw std::runtime_error("Sem código."); };
    EXPECT_THROW(this->f().NovoRegistro(this->q()), std::runtime_error);
    EXPECT_TRUE(this->u().formsShown().isEmpty());
    EXPECT_EQ(this->q().state(), State::Browse);
    EXPECT_EQ(this->q().recordCount(), 3);
}

TYPED_TEST(DetailGrid, RestrictionsFailureShowsNothing)
{
    // Renaming the function makes reading the user's restrictions fail. The form must then not
    // open at all, and no edit may be left begun. The database is fresh for each test, so the name
    // is not put back.
    this->db.exec("ALTER FUNCTION valna.pkg_valna_get_no_update() RENAME TO pkg_valna_get_no_update_x");
    EXPECT_ANY_THROW(this->f().AlteraRegistro(this->q()));
    EXPECT_TRUE(this->u().formsShown().isEmpty());
    EXPECT_EQ(this->q().state(), State::Browse);
}

TYPED_TEST(DetailGrid, EnterMovesOnExceptInGrids)
{
    auto& f = this->f();
    this->u().onForm([&](testsupport::FormDriver& d) {
        d.focus("DBEdit1");
        d.key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.DBEdit2);
        d.selectRow("DBGrid1", 0);
        d.focus("DBGrid1");
        const int columns = f.DBGrid1->model()->columnCount();
        ASSERT_EQ(columns, 3);
        // Enter walks from column 0 to 1 and 2 and then wraps to 0. The focus stays in the grid,
        // where in an edit control it would have moved on to the next one.
        for (int expected : {1, 2, 0}) {
            d.key(Qt::Key_Return);
            EXPECT_EQ(f.DBGrid1->selectedColumn(), expected);
        }
        EXPECT_EQ(QApplication::focusWidget(), f.DBGrid1);
    });
    f.AlteraRegistro(this->q());
}

// --- edition 5 alone

class DetailGrid5 : public DetailGrid<TestDetail<TF_DetailGrid5>> {};

TEST_F(DetailGrid5, DeletionWithOrWithoutTheQuestion)
{
    // Without the question, the return code stands in for the answer. With the question, the code
    // is ignored and the user decides.
    struct Case {
        bool asks;
        int returnCode;
        std::optional<ui::Answer> answer;   // the user's, when asked
        bool deleted;
    };
    // Only 6, the value of Yes, deletes; 1, the value of Ok, does not. The last two cases pair
    // each answer with the opposite code to show which of them counts.
    const Case cases[] = {
        {false, 6, {}, true},
        {false, 7, {}, false},
        {false, 1, {}, false},
        {true, 7, ui::Answer::Yes, true},
        {true, 6, ui::Answer::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asks << " " << c.returnCode);
        u().clearMessages();
        if (c.answer)
            u().answer(*c.answer);
        // Counted anew in each round, because rows deleted by earlier cases stay deleted: 3 rows
        // become 2 in the first case and 1 in the fourth.
        const int before = rows();
        f().ExcluiRegistro(q(), c.asks, c.returnCode);
        EXPECT_EQ(rows(), before - (c.deleted ? 1 : 0));
        EXPECT_EQ(u().messageTexts(), c.asks ? QStringList{"Deseja excluir registro?"} : QStringList{});
    }
}

TEST_F(DetailGrid5, FailedDeletionBringsTheRecordBack)
{
    int hooks = 0;
    f().OnCommit = [&](bool deleting) {
        EXPECT_TRUE(deleting);
        ++hooks;
        // The failure comes while the deletion is still uncommitted, so the rollback brings the
        // row back to the table.
        throw std::runtime_error("Falha ao publicar.");
    };
    q().first();
    EXPECT_THROW(f().ExcluiRegistro(q(), false, 6), std::runtime_error);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(rows(), 3);
    // The list must show the record again, and no deletion may stay pending, or a later save would
    // send it once more.
    EXPECT_EQ(q().recordCount(), 3);
    EXPECT_FALSE(q().updatesPending());
    EXPECT_FALSE(database().inTransaction());
}

TEST_F(DetailGrid5, QuestionsInTheActiveLanguage)
{
    struct Case {
        int language;
        const char* ids0;
        const char* ids1;
    };
    // The first text is the question before deleting, the second the one on closing a changed
    // record.
    const Case cases[] = {
        {1, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
        {2, "Desea borrar el registro?", "Desea gravar el registro?"},
        {3, "Do you delete record?", "Do you save record?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(TF_DetailGrid5::translatedText("IDS_0", c.language), QString::fromUtf8(c.ids0));
        EXPECT_EQ(TF_DetailGrid5::translatedText("IDS_1", c.language), QString::fromUtf8(c.ids1));
    }
    // The form was built during set-up, before the language changed. Its questions must therefore
    // be looked up when they are asked and not when it is created.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(3);
    // Each No is for one question: the first leaves the record undeleted, the second lets the new
    // record go.
    u().answer(ui::Answer::No);
    f().ExcluiRegistro(q());
    u().answer(ui::Answer::No);
    u().onForm([](testsupport::FormDriver& d) { d.click("B_Sair"); });
    f().NovoRegistro(q());
    EXPECT_EQ(u().messageTexts(), QStringList({"Do you delete record?", "Do you save record?"}));
}

TEST_F(DetailGrid5, TitleClickOrdersTheGrid)
{
    // A statement without an ORDER BY, so the one found later can only come from the click.
    q().setSql({"SELECT CODIGO, NOME, VALOR FROM VALNA_MAT.TESTE_BASE", " WHERE VALOR >= :MINIMO"});
    // The limit of 15 leaves out the row with VALOR 10, so 2 of the 3 rows remain. A parameter
    // lost when the statement changes would show in the count.
    q().paramByName("MINIMO").setAsFloat(15);
    q().open();
    // Column 1 is NOME, and the ordering must name that field, not its position.
    f().CliqueTitulo(*f().DBGrid1, 1);
    EXPECT_EQ(q().sql(), QStringList({"SELECT CODIGO, NOME, VALOR FROM VALNA_MAT.TESTE_BASE", " WHERE VALOR >= :MINIMO",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    ASSERT_TRUE(q().isActive());
    EXPECT_EQ(q().recordCount(), 2) << "the parameter kept its value";
    EXPECT_EQ(q().fieldByName("NOME").asString(), "DOIS");
}

} // namespace
