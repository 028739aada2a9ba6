/*
 * Drives one search dialog through a scripted user and checks the values Open() hands back. A test
 * fills parametrosPesquisa, registers a script with user.onForm() and calls Open(), which runs the
 * script while the dialog is up. The same dialog object serves several calls within a test, so
 * what Open() resets and what it keeps both matter.
 */
#include "support/QtPrinters.h"
#include "support/HostSession.h"

#include "framework/TF_PesquisaGlobal5Report.h"
#include "support/FormDriver.h"
#include "support/ScriptedUi.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

const QString kFamilies = QStringLiteral("select codigo_familia, nome from valna_mat.familia order by 1");
// The constant column SEL holds the ticks; it pushes the code to second place, hence "order by 2".
const QString kMarkedFamilies =
    QStringLiteral("select 0 sel, codigo_familia, nome from valna_mat.familia order by 2");
const QString kGroups =
    QStringLiteral("select codigo_grupo, nome, ativo from valna_mat.grupo where codigo_familia = 1 order by 1");

// Keeps a cancelled dialog apart from one accepted with no row ticked: the first has no value and
// reads "<nothing>", the second is an empty list and reads "".
std::string text(const std::optional<QStringList>& values)
{
    return values ? values->join(QLatin1Char('|')).toStdString() : "<nothing>";
}

class PesquisaGlobal5Report : public ::testing::Test {
protected:
    testsupport::HostSession session;
    testsupport::ScriptedUi user;
    // Declared after the session because it is built from the session's connection; it is also
    // destroyed first.
    TF_PesquisaGlobal5Report dialog{session.conn};

    void tick(int row, bool on)
    {
        // Column 0 is SEL in kMarkedFamilies. The tick goes through the model's check state, so
        // the current row of the grid is not involved.
        ui::QueryModel& m = testsupport::FormDriver(dialog).find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel();
        ASSERT_TRUE(m.setData(m.index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    void search(testsupport::FormDriver& d, const QString& word)
    {
        d.type("Word_Search", word);
        d.click("B_Localiza");
    }
};

TEST_F(PesquisaGlobal5Report, SingleSelectionReturnsTheCurrentRowAndResetsTheRecord)
{
    dialog.parametrosPesquisa.SQL = kFamilies;
    // Result columns count from 1, so 2 is the name. Open() puts this back to 1, which is why the
    // second call below returns the code "2".
    dialog.parametrosPesquisa.ResultField = 2;
    user.onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(dialog.Query.recordCount(), 5) << "the first search ran with an empty word";
        EXPECT_TRUE(d.find<QWidget>(QStringLiteral("pnlAtivo")).isHidden());
        EXPECT_TRUE(d.find<QWidget>(QStringLiteral("pnlMultiplasSelecao")).isHidden());
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("ComboBox1")).currentText(), "NOME");
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("ComboBox2")).currentText(), "Contendo");
        search(d, "mat");
        EXPECT_EQ(dialog.Query.recordCount(), 2);
        // Rows count from 0: of the two families found by "mat", this is the second by code.
        d.selectRow("DBGrid1", 1);
        d.click("B_OK");
    });
    EXPECT_EQ(text(dialog.Open()), "Materiais de limpeza");
    EXPECT_TRUE(dialog.parametrosPesquisa.SQL.isEmpty());
    EXPECT_EQ(dialog.parametrosPesquisa.ResultField, 1);
    EXPECT_FALSE(dialog.Query.isActive());

    // A search that finds one row takes it at once; cancelling gives nothing.
    dialog.parametrosPesquisa.SQL = kFamilies;
    user.onForm([&](testsupport::FormDriver& d) {
        // The quote is part of the word: the search runs, finds no row and leaves the dialog open.
        search(d, "o'k");
        EXPECT_TRUE(d.isOpen()) << "no row";
        search(d, "limpeza");
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(text(dialog.Open()), "2");
    // The word stays from one use to the next.
    testsupport::FormDriver(dialog).find<QLineEdit>(QStringLiteral("Word_Search")).clear();
    // With "limpeza" still in the box, the opening search would find a single row, and there would
    // be nothing left to cancel.
    dialog.parametrosPesquisa.SQL = kFamilies;
    user.onForm([&](testsupport::FormDriver& d) { d.click("B_Cancela"); });
    EXPECT_EQ(text(dialog.Open()), "<nothing>");
    EXPECT_EQ(user.unplanned(), 0);
}

TEST_F(PesquisaGlobal5Report, MultipleSelectionReturnsTheTickedRows)
{
    auto open = [&](std::function<void(testsupport::FormDriver&)> act) {
        // The record is filled for each call because Open() empties it.
        dialog.parametrosPesquisa.SQL = kMarkedFamilies;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        user.onForm([&, act](testsupport::FormDriver& d) {
            EXPECT_FALSE(d.find<QWidget>(QStringLiteral("pnlMultiplasSelecao")).isHidden());
            EXPECT_EQ(d.find<QComboBox>(QStringLiteral("ComboBox1")).count(), 2) << "SEL is no search field";
            act(d);
        });
        return text(dialog.Open());
    };
    EXPECT_EQ(open([&](testsupport::FormDriver& d) {
                  d.click("B_SelecionaTodos");
                  d.click("B_OK");
              }),
              "1|2|3|4|5");
    // Traced by code: all ticked, then inverted to none; 1 and 3 are ticked; two inversions cancel
    // each other; the double click adds 5 and accepts.
    EXPECT_EQ(open([&](testsupport::FormDriver& d) {
                  d.click("B_SelecionaTodos");
                  d.click("B_InverterSelecao");
                  tick(0, true);
                  tick(2, true);
                  d.click("B_InverterSelecao");
                  d.click("B_InverterSelecao");
                  d.doubleClick("DBGrid1", 4);   // ticks the row it accepts
              }),
              "1|3|5");
    // Accepting without a tick gives an empty list, not the missing value of a cancel.
    EXPECT_EQ(open([&](testsupport::FormDriver& d) {
                  d.click("B_SelecionaTodos");
                  d.click("B_DesmarcarTodos");
                  d.click("B_OK");
              }),
              "");

    // One row found: its value, ticked or not, and the dialog never shows.
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog.parametrosPesquisa.SQL = QStringLiteral("select 0 sel, nome from valna_mat.familia where codigo_familia = 4");
    dialog.parametrosPesquisa.DefaultField = 1;
    // ResultField is 1 here, yet the name comes back from the second column: SEL is not counted.
    EXPECT_EQ(text(dialog.Open()), "Insumos agrícolas");
    // The three calls through open() showed the form; the fourth returned without it.
    EXPECT_EQ(user.formsShown().size(), 3);
}

TEST_F(PesquisaGlobal5Report, ActiveFlagFiltersTheRows)
{
    dialog.parametrosPesquisa.SQL = kGroups;
    user.onForm([&](testsupport::FormDriver& d) {
        EXPECT_FALSE(d.find<QWidget>(QStringLiteral("pnlAtivo")).isHidden()) << "the statement mentions ATIVO";
        EXPECT_TRUE(d.find<QCheckBox>(QStringLiteral("cbAtivos")).isChecked());
        EXPECT_FALSE(d.find<QCheckBox>(QStringLiteral("cbInativos")).isChecked());
        EXPECT_EQ(dialog.Query.recordCount(), 2);
        EXPECT_TRUE(dialog.Query.sql().contains(" AND ATIVO = 1 "));
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("ComboBox1")).count(), 2) << "the flag is no search field";

        d.check("cbAtivos", false);
        // Unticking the only ticked box asks for a choice and runs no new search, so the two
        // active groups stay listed.
        EXPECT_EQ(user.messageTexts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(dialog.Query.recordCount(), 2) << "the list stays";
        d.check("cbAtivos");
        d.check("cbInativos");
        // Two active groups plus one inactive. Leaving only the inactive box ticked therefore
        // finds one row, and the dialog accepts it by itself.
        EXPECT_EQ(dialog.Query.recordCount(), 3);
        d.check("cbAtivos", false);   // only the inactive one: taken at once
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(text(dialog.Open()), "7");
}

} // namespace
