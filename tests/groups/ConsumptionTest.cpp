/*
 * Drives the group detail form's consumption tabs through scripted user actions and compares the
 * widgets with the rows stored in the database. A test writes the configuration first, opens the
 * browse, and then passes edit() a script that runs while the detail form is open. Answers and
 * scripts for nested forms are registered before the click that needs them, because the click runs
 * them before it returns. Checks inside a script see the live form; those after it see what
 * outlived the close. Consumption rows reach the table as soon as they are accepted, so they stay
 * even when the group itself is left unsaved.
 */
#include "GroupBrowseFixture.h"

#include "support/QtPrinters.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"

#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The selected choice of a tab, by its caption ("" when none).
QString checkedCaption(std::initializer_list<const char*> buttons)
{
    // The first checked button in the order given decides the result, so a caller passes the
    // buttons of one tab only; mixing tabs would hide the second tab's choice.
    for (const char* name : buttons)
        if (const QRadioButton& r = detailPart<QRadioButton>(name); r.isChecked())
            return r.text();
    return {};
}
// Each tab has its own three buttons and the numbering is not contiguous: 5 belongs with 1 and 2,
// 6 with 3 and 4.
QString commitmentChoice() { return checkedCaption({"RadioButton1", "RadioButton2", "RadioButton5"}); }
QString accountChoice() { return checkedCaption({"RadioButton3", "RadioButton4", "RadioButton6"}); }

// The carriage return is part of the text, and the tests compare whole messages, so it has to
// match exactly.
const QString kPairsOnFile =
    QStringLiteral("Existe Objeto(s) de Custo e/ou Empenho(s) cadastrados.\rProcessamento cancelado !");

} // namespace

// The helpers read the table directly instead of asking the form, so a check can tell what is
// stored from what is merely displayed.
class Consumption : public GroupBrowse {
protected:
    // The group's consumption rows as stored: "cost object/commitment/default" in id order.
    QString storedRows(int family, int group)
    {
        // concat_ws skips nulls, so a missing cost object is turned into '-' to keep the three
        // places apart: a row with commitment 51101 and no cost object reads "-/51101/0". The
        // outer coalesce gives an empty string for a group without rows, where string_agg returns
        // null.
        return db.scalar(QStringLiteral("SELECT coalesce(string_agg(concat_ws('/', coalesce(codigo_objeto_custo::text, '-'), "
                                        "codigo_empenho, padrao), ' ' ORDER BY id_grupo_objeto_empenho), '') "
                                        "FROM valna_mat.grupo_objeto_empenho "
                                        "WHERE codigo_familia = %1 AND codigo_grupo = %2")
                             .arg(family)
                             .arg(group));
    }
    // Closes the detail form without saving.
    void leaveUnsaved(testsupport::FormDriver& d)
    {
        // The answer has to be in place before the click, since the question about unsaved changes
        // comes up while the click runs. Where nothing is pending no question appears, and tests
        // that compare the full message list rely on that.
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    }
};

// Each stored group opens in its mode, on whichever "Consumo" tab the configuration shows.
TEST_F(Consumption, StoredGroupOpensInItsMode)
{
    // What a group should show once opened: the selected caption, whether the single code can be
    // edited, whether the list is enabled and how many rows it holds.
    struct Case {
        const char* groupName;
        const char* choice;
        bool codeEditable;
        bool listEnabled;
        int rows;
    };
    const Case commitmentCases[] = {{"Papelaria", "Empenho Único", true, true, 0},
                                    {"Informática", "Diversos", false, true, 2},
                                    {"Fertilizantes", "Todas as Contas", false, false, 0}};
    // Informática still loads its two rows here, but the list starts disabled, unlike on the
    // commitment tab.
    const Case accountCases[] = {{"Papelaria", "Conta Contábil Única", true, true, 0},
                                 {"Informática", "Diversos", false, false, 2},   // enabled by its buttons
                                 {"Fertilizantes", "Todas as Contas", false, false, 0}};
    for (bool unified : {false, true}) {
        // Written before open(), so that the forms of this pass are opened under the setting being
        // tested.
        config("plano_contas_unificado", unified ? "1" : "0");
        open();
        // The conditional works in a range-for because both tables have the same type and length.
        // Adding a case to just one of them makes the arrays decay to pointers, and the loop no
        // longer compiles.
        for (const Case& c : unified ? accountCases : commitmentCases) {
            SCOPED_TRACE(std::string(c.groupName) + (unified ? " (account tab)" : " (commitment tab)"));
            edit(QString::fromUtf8(c.groupName), [&](testsupport::FormDriver& d) {
                EXPECT_EQ(unified ? accountChoice() : commitmentChoice(), QString::fromUtf8(c.choice));
                const ui::DBEdit& codeEdit = unified ? detailPart<ui::DBEdit>("DBEdit10") : detailPart<ui::DBEdit>("DBEdit6");
                EXPECT_EQ(codeEdit.isEnabled(), c.codeEditable);
                // The field holds a code exactly when it can be edited: Papelaria has one, while
                // the other two groups show an empty, disabled field.
                EXPECT_EQ(codeEdit.text().isEmpty(), !c.codeEditable);
                const ui::DBGrid& grid = unified ? detailPart<ui::DBGrid>("cxGrid1") : detailPart<ui::DBGrid>("DBGrid2");
                EXPECT_EQ(grid.isEnabled(), c.listEnabled);
                EXPECT_EQ(grid.model()->rowCount(), c.rows);
                leaveUnsaved(d);
            });
        }
        // Opening and leaving the three groups must raise no message, neither a warning about rows
        // nor a question about changes.
        EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    }
}

// A new group starts with several commitments, listed by cost object.
TEST_F(Consumption, NewGroupStartsWithSeveral)
{
    open();
    // The script is registered first because B_Novo opens the form and runs it within the click
    // below.
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(commitmentChoice(), "Diversos");
        // Both tabs are checked although the test sets no configuration, since the two sets of
        // buttons show the same state of the group.
        EXPECT_EQ(accountChoice(), "Diversos");
        EXPECT_TRUE(detailPart<QToolButton>("B_Adiciona_Objeto_Empenho").isEnabled());
        EXPECT_TRUE(detailPart<QAction>("AdicionaObjeto1").isEnabled());
        EXPECT_FALSE(detailPart<ui::DBEdit>("DBEdit6").isEnabled());
        leaveUnsaved(d);
    });
    browseDriver().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->unplanned(), 0);
}

// A single code kept while cost-object rows exist is dropped, with a warning, when the group is
// opened; nothing is stored unless the user saves.
TEST_F(Consumption, SingleCodeWithRowsFallsBackToSeveral)
{
    // Group 1/1 already keeps the single commitment 102, as the last check shows. Adding a row for
    // cost object 3 creates the conflicting state that the form has to settle on opening.
    db.exec(QStringLiteral("INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_objeto_custo, "
                           "codigo_empenho) VALUES (1, 1, 3, 101)"));
    for (bool unified : {false, true}) {
        SCOPED_TRACE(unified);
        config("plano_contas_unificado", unified ? "1" : "0");
        // Without this the second pass would also find the first pass's warning, and the
        // comparison with a single message would fail.
        user->clearMessages();
        open();
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            // The warning is already there when the script starts, so it comes from opening the
            // form and not from an action in it.
            EXPECT_EQ(user->messageTexts(), QStringList{kPairsOnFile});
            EXPECT_EQ(unified ? accountChoice() : commitmentChoice(), "Diversos");
            // The code is cleared in the record being edited only; the check after the script
            // finds 102 still in the table, because the form was left without saving.
            EXPECT_TRUE(q().fieldByName("CODIGO_EMPENHO").isNull());
            leaveUnsaved(d);
        });
        EXPECT_EQ(storedColumn(1, 1, "codigo_empenho"), "102");
    }
}

// The user's choices: a single code is refused while rows exist; "Todas as Contas" clears the
// code and is stored with the group.
TEST_F(Consumption, ChoicesChangeTheGroup)
{
    open();
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet4");
        // Informática has two stored rows, so choosing the single code brings the warning and the
        // selection goes back to "Diversos" on both tabs.
        d.click(QStringLiteral("RadioButton1"));
        EXPECT_EQ(user->messageTexts(), QStringList{kPairsOnFile});
        EXPECT_EQ(commitmentChoice(), "Diversos");
        EXPECT_EQ(accountChoice(), "Diversos");
        EXPECT_TRUE(detailPart<QToolButton>("B_Adiciona_Objeto_Empenho").isEnabled());
        leaveUnsaved(d);
    });
    // The refusal above has been checked; from here the list must stay empty, as Papelaria has no
    // rows that could block a change.
    user->clearMessages();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet4");
        d.click(QStringLiteral("RadioButton1"));   // already selected: nothing runs
        d.click(QStringLiteral("RadioButton5"));
        EXPECT_FALSE(detailPart<ui::DBEdit>("DBEdit6").isEnabled());
        EXPECT_FALSE(detailPart<ui::DBGrid>("DBGrid2").isEnabled());
        EXPECT_EQ(detailPart<ui::DBEdit>("DBEdit6").text(), "");
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(user->messages().empty());
    // The code is null after the save and concat_ws would leave it out, so it is mapped to -1. The
    // result "-1|1" therefore means no single code, with all accounts allowed.
    EXPECT_EQ(storedColumn(1, 1, "concat_ws('|', coalesce(codigo_empenho, -1), permite_todas_contas_consumo)"), "-1|1");
}

// Cost-object pairs are added and removed through their dialog and stored at once, also a pair
// without a cost object.
TEST_F(Consumption, CostObjectPairsAreStoredAtOnce)
{
    open();
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet4");
        // This script belongs to the dialog that the add button opens further down; the group form
        // stays open beneath it and is used again afterwards.
        user->onForm([&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Detalhe Contabilidade");
            // Entering the code also leaves the field, which fetches the description before
            // anything is saved.
            s.enter(QStringLiteral("DBEdit2"), QStringLiteral("51101"));
            EXPECT_EQ(s.find<ui::DBText>(QStringLiteral("DBText2")).text(), "Despesas com materiais de consumo");
            s.click(QStringLiteral("B_Grava"));
        });
        d.click(QStringLiteral("B_Adiciona_Objeto_Empenho"));
        // The group has not been saved yet, so finding the third row in the table shows that the
        // dialog wrote it. Its cost object is null and reads as '-'.
        EXPECT_EQ(storedRows(1, 2), "1/101/0 2/102/0 -/51101/0");
        EXPECT_EQ(detailPart<ui::DBGrid>("DBGrid2").model()->rowCount(), 3);

        // The delete button works on the current row, so the query is moved to the new pair first;
        // otherwise one of the two original rows could be removed.
        ASSERT_TRUE(detailPart<db::Query>("Q_Objeto_Empenho").locate(QStringLiteral("CODIGO_EMPENHO"), 51101.0));
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("B_Exclui_Objeto_Empenho"));
        EXPECT_EQ(storedRows(1, 2), "1/101/0 2/102/0");
        leaveUnsaved(d);
    });
    EXPECT_EQ(user->messageTexts(), QStringList{"Deseja excluir registro?"});
}

// The consumption accounts of a unified chart: each row is checked and written at once, and only
// one may be the default.
TEST_F(Consumption, ConsumptionAccountsAreCheckedAndWrittenAtOnce)
{
    // The trailing space belongs to the message and is needed for the exact comparison.
    const QString invalid = QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                                           "É necessário configurá-la no cadastro de Plano de Contas! ");
    const QString twoDefaults = QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como "
                                               "padrão na aba consumo! Por favor verifique.");
    config("plano_contas_unificado", "1");
    // Emptying the table lets the later queries on the default mark and on the row count do
    // without a group filter: what they find was added by this test.
    db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_objeto_empenho"));
    open();
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet5");
        QAbstractItemModel& model = *detailPart<ui::DBGrid>("cxGrid1").model();
        db::Query& accountRows = detailPart<db::Query>("Q_GrupoObjetoEmpenho");
        // A code typed into the current row's cell.
        auto typeCode = [&](const char* code) {
            // The row number is read anew at each call because the current row changes when
            // another one is started. Column 0 is the code; the default mark used below is column
            // 2.
            model.setData(model.index(accountRows.recNo(), 0), QString::fromLatin1(code), Qt::EditRole);
        };

        // The list is disabled when the form opens and becomes usable once a row is started.
        d.click(QStringLiteral("SpeedButton5"));
        EXPECT_TRUE(detailPart<ui::DBGrid>("cxGrid1").isEnabled());
        typeCode("101");   // not a financial commitment
        EXPECT_EQ(user->messageTexts(), QStringList{invalid});
        // A refused code leaves the row in Insert, so the next code typed corrects the same row
        // instead of starting another.
        EXPECT_EQ(accountRows.state(), db::Query::State::Insert);
        typeCode("51101");
        EXPECT_EQ(accountRows.fieldByName("DESCRICAO_EMPENHO").asString(), "Despesas com materiais de consumo");
        // An accepted code posts the row by itself, with no save click in between.
        EXPECT_EQ(storedRows(1, 2), "-/51101/0");

        d.click(QStringLiteral("SpeedButton5"));
        typeCode("51102");
        EXPECT_EQ(storedRows(1, 2), "-/51101/0 -/51102/0");

        // Ticking a row and moving to the other one posts it.
        const QString firstCode = model.index(0, 0).data().toString();
        for (int row : {0, 1}) {
            // 1 - row picks the other row. Row 0 is ticked and posted by moving to row 1; then row
            // 1 is ticked, and moving back to row 0 runs into the existing default, which gives
            // the warning.
            model.setData(model.index(row, 2), Qt::Checked, Qt::CheckStateRole);
            d.selectRow(QStringLiteral("cxGrid1"), 1 - row);
        }
        EXPECT_EQ(user->messageTexts(), QStringList({invalid, twoDefaults}));
        // The second default lost its mark again.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(codigo_empenho::text, ',') "
                                           "FROM valna_mat.grupo_objeto_empenho WHERE padrao = 1")),
                  firstCode);

        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("SpeedButton6"));
        EXPECT_EQ(user->messageTexts().last(), "Deseja excluir registro?");
        leaveUnsaved(d);
    });
    // Two accounts were written and one deleted, so one remains even though the group form was
    // left without saving.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_objeto_empenho")), 1);
}

// The account tab of group 1/2 (its stored rows: 101 and 102), in a unified chart.
class ConsumptionAccounts : public Consumption {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before config() and open() can be used, and the
        // setting has to be written before the browse opens.
        Consumption::SetUp();
        config("plano_contas_unificado", "1");
        open();
    }
    void showAccountTab(testsupport::FormDriver&) { showTab("TabSheet5"); }
    db::Query& accountRows() { return detailPart<db::Query>("Q_GrupoObjetoEmpenho"); }
    QString twoDefaults() const
    {
        return QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como padrão na aba "
                              "consumo! Por favor verifique.");
    }
};

// "Excl&ui" on a row just started only drops that row: the stored accounts stay.
TEST_F(ConsumptionAccounts, DeletingARowJustStartedDropsOnlyIt)
{
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showAccountTab(d);
        d.click(QStringLiteral("SpeedButton5"));
        // The row must still be unposted for the deletion to be the case under test. A failed
        // ASSERT leaves only this script; the checks after edit() still run.
        ASSERT_EQ(accountRows().state(), db::Query::State::Insert);
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("SpeedButton6"));
        EXPECT_EQ(accountRows().state(), db::Query::State::Browse);
        EXPECT_EQ(detailPart<ui::DBGrid>("cxGrid1").model()->rowCount(), 2);
        leaveUnsaved(d);
    });
    EXPECT_EQ(storedRows(1, 2), "1/101/0 2/102/0");
    EXPECT_EQ(user->messageTexts(), QStringList{"Deseja excluir registro?"});
}

// A row its checks refused is not dropped when the form closes: the close stops and says why,
// and the row stays as typed until it is mended.
TEST_F(ConsumptionAccounts, RefusedRowStopsTheClose)
{
    const QString invalid = QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! "
                                           "É necessário configurá-la no cadastro de Plano de Contas! ");
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showAccountTab(d);
        d.click(QStringLiteral("SpeedButton5"));
        QAbstractItemModel& model = *detailPart<ui::DBGrid>("cxGrid1").model();
        // The position is kept because the same row is written twice, before and after the refused
        // close.
        const int row = accountRows().recNo();
        model.setData(model.index(row, 0), QStringLiteral("101"), Qt::EditRole);
        // Leaving tries to post the pending row again. The check fails a second time, which is why
        // the message is expected twice, and the form stays open with the row in Insert.
        d.click(QStringLiteral("B_Sair"));
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(accountRows().state(), db::Query::State::Insert);
        EXPECT_EQ(accountRows().fieldByName(QStringLiteral("CODIGO_EMPENHO")).asString(), "101");

        // The valid code posts the row at once, so the following close finds nothing left to
        // refuse, and 51101 is stored although the group is not saved.
        model.setData(model.index(row, 0), QStringLiteral("51101"), Qt::EditRole);
        leaveUnsaved(d);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(user->messageTexts(), QStringList({invalid, invalid}));
    EXPECT_EQ(storedRows(1, 2), "1/101/0 2/102/0 -/51101/0");
}

// With two defaults already stored, posting a row warns once and stops; only a row that is
// itself a default loses its mark.
TEST_F(ConsumptionAccounts, TwoStoredDefaultsWarnOnceAndNeverLoop)
{
    // Both rows of group 1/2 become defaults directly in the table, a state the form itself
    // refuses to create.
    db.exec(QStringLiteral("UPDATE valna_mat.grupo_objeto_empenho SET padrao = 1"));
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "row ticked as default" : "row not a default");
        // Removes the row the first pass stored, so both passes start from the same two rows; in
        // the first pass there is nothing to delete.
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_objeto_empenho WHERE codigo_empenho = 51101"));
        user->clearMessages();
        edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
            showAccountTab(d);
            d.click(QStringLiteral("SpeedButton5"));
            QAbstractItemModel& model = *detailPart<ui::DBGrid>("cxGrid1").model();
            const int row = accountRows().recNo();
            // The tick has to come before the code, because typing a valid code posts the row.
            if (ticked)
                model.setData(model.index(row, 2), Qt::Checked, Qt::CheckStateRole);
            model.setData(model.index(row, 0), QStringLiteral("51101"), Qt::EditRole);
            EXPECT_EQ(accountRows().state(), db::Query::State::Browse);
            leaveUnsaved(d);
        });
        EXPECT_EQ(user->messageTexts(), QStringList{twoDefaults()});
        // Both passes end alike: the new row is stored with 0, either because it was never ticked
        // or because its mark was taken away. The rows for 101 and 102 keep their marks.
        EXPECT_EQ(storedRows(1, 2), "1/101/1 2/102/1 -/51101/0");
    }
}

// The code cell has its search button, for the mouse as for F3.
TEST_F(ConsumptionAccounts, CodeCellSearchButtonChoosesTheAccount)
{
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showAccountTab(d);
        EXPECT_TRUE(detailPart<ui::DBGrid>("cxGrid1").cellButtonRect(accountRows().recNo()).isEmpty()) << "the list is still disabled";
        d.click(QStringLiteral("SpeedButton5"));
        // Registered before the cell button is clicked, since the click opens the search and the
        // script makes the choice in it.
        user->onForm(pickByWord(QStringLiteral("consumo")));
        d.clickCellButton(QStringLiteral("cxGrid1"), accountRows().recNo());
        EXPECT_EQ(accountRows().fieldByName("DESCRICAO_EMPENHO").asString(), "Despesas com materiais de consumo");

        // F3 while a code is being typed in the cell: the search's choice wins.
        ui::DBGrid& grid = detailPart<ui::DBGrid>("cxGrid1");
        const QModelIndex cell = grid.model()->index(accountRows().recNo(), 0);
        grid.setCurrentIndex(cell);
        // Opens a real editor on the cell, so that a value can be pending in the spin box without
        // having reached the model.
        grid.edit(cell);
        auto* editor = qobject_cast<QDoubleSpinBox*>(grid.indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        editor->setValue(999);
        user->onForm(pickByWord(QStringLiteral("recepção")));
        d.key(Qt::Key_F3);
        leaveUnsaved(d);
    });
    // Both searches work on the one new row, so the second choice, 51102, replaces the first, and
    // the pending 999 leaves no trace.
    EXPECT_EQ(storedRows(1, 2), "1/101/0 2/102/0 -/51102/0");
    EXPECT_EQ(user->formsShown().count(QStringLiteral("F_PesquisaGlobal2")), 2);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(user->unplanned(), 0);
}
