/*
 * Runs three editions of a search dialog against the session's database and checks the statements
 * they build, the rows they list and the value Open() returns. A script registered with
 * user.onForm() before Open() plays the user while the dialog is up, so checks on the open query
 * sit inside the script and checks on the result come after the call. TF_PesquisaGlobal2 and
 * TF_PesquisaGlobal5 wrap the caller's statement and add clauses after it; TF_PesquisaGlobal takes
 * its statement through its Query and rewrites that text when a title is clicked.
 */
#include "support/QtPrinters.h"
#include "support/HostSession.h"

#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "ui/DBGrid.h"
#include "support/FormDriver.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The aliases are quoted identifiers with accents, so each clause a dialog adds has to quote them
// in the same way.
const QString kFamilies =
    QStringLiteral("select codigo_familia \"Código\", nome \"Descrição\" from valna_mat.familia");
// Both marker lines are present even when no clause follows them, as the "open" steps show.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// One thing the user does in the dialog and the statement lines that follow the caller's
// statement afterwards, with the number of rows listed.
struct Step {
    const char* what;
    // May be empty, for checking the state the dialog opens in.
    std::function<void(testsupport::FormDriver&)> act;
    QStringList tail;
    int rows;
};

auto search(const QString& field, const QString& op, const QString& word, const char* caseOption,
            const char* button)
{
    // Copies are captured because the script runs after this function has returned. The two const
    // char* arguments are copied as pointers only, so the text they point to must live until then,
    // as a literal's does.
    return [=](testsupport::FormDriver& d) {
        d.choose(QStringLiteral("ComboBox1"), field);
        d.choose(QStringLiteral("ComboBox2"), op);
        d.check(QString::fromLatin1(caseOption));
        d.type(QStringLiteral("Word_Search"), word);
        d.click(QString::fromLatin1(button));
    };
}

auto title(int column)
{
    // Columns count from 0: title(0) orders by the code, title(1) by the name.
    return [=](testsupport::FormDriver& d) { d.clickTitle(QStringLiteral("DBGrid1"), column); };
}

// Runs the steps in the open dialog, checking each, then cancels.
testsupport::ScriptedUi::Script walk(db::Query& query, const QStringList& head, std::vector<Step> steps)
{
    // The query is held by reference, so each step reads the statement as it stands at that
    // moment; head and steps are copied because the script outlives this call.
    return [&query, head, steps](testsupport::FormDriver& d) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.act)
                s.act(d);
            const QStringList lines = query.sql();
            // Keeps the comparisons below within the list. A failed ASSERT returns from this
            // lambda, so the remaining steps and the closing Escape are skipped.
            ASSERT_GE(lines.size(), head.size());
            EXPECT_EQ(lines.mid(0, head.size()), head);
            EXPECT_EQ(lines.mid(head.size()), s.tail);
            ASSERT_TRUE(query.isActive());
            EXPECT_EQ(query.recordCount(), s.rows);
        }
        d.key(Qt::Key_Escape);
    };
}

// The caller's statement stays one line of its own between the wrapping lines. This must stay
// below kFamilies: objects of one source file are initialised in the order they are defined.
const QStringList kWrapped = {QStringLiteral("SELECT * FROM ("), kFamilies, QStringLiteral(")")};

class SearchDialogs : public ::testing::Test {
protected:
    testsupport::HostSession session;
    testsupport::ScriptedUi user;
};

TEST_F(SearchDialogs, Edition2StatementsThroughSearchesAndTitleClicks)
{
    TF_PesquisaGlobal2 dialog(session.conn);
    const QString where = QStringLiteral("WHERE Upper(\"Descrição\") LIKE :PALAVRA_PESQUISA");
    // The word does not appear in the statement, so "Contendo" and "Iniciado" leave the same text
    // and differ in the rows found. There is no ORDER BY until a title is clicked; after that the
    // chosen order survives new searches. RadioIdentico drops the Upper() call, and the empty word
    // matches all five families.
    user.onForm(walk(dialog.Query, kWrapped,
        {{"open", nullptr, {kWhere, kOrderBy}, 5},
         {"search", search("Descrição", "Contendo", "limpeza", "RadioMaiuscula", "B_Pesquisa"),
          {kWhere, where, kOrderBy}, 1},
         {"second search", search("Descrição", "Iniciado", "mat", "RadioMaiuscula", "B_Pesquisa"),
          {kWhere, where, kOrderBy}, 2},
         {"title", title(0), {kWhere, where, kOrderBy, QStringLiteral("ORDER BY \"Código\"")}, 2},
         {"other title", title(1),
          {kWhere, where, kOrderBy, QStringLiteral("ORDER BY \"Descrição\"")}, 2},
         {"identical case", search("Descrição", "=", "Produtos acabados", "RadioIdentico", "B_Pesquisa"),
          {kWhere, QStringLiteral("WHERE \"Descrição\" = :PALAVRA_PESQUISA"), kOrderBy,
           QStringLiteral("ORDER BY \"Descrição\"")}, 1},
         {"lower case, empty word", search("Descrição", "Contendo", "", "RadioMinuscula", "B_Pesquisa"),
          {kWhere, QStringLiteral("WHERE Lower(\"Descrição\") LIKE :PALAVRA_PESQUISA"), kOrderBy,
           QStringLiteral("ORDER BY \"Descrição\"")}, 5}}));

    EXPECT_EQ(dialog.Open(kFamilies, 1, 2, 1, pgWordSearch), QVariant());
    EXPECT_EQ(user.formsShown(), QStringList{QStringLiteral("F_PesquisaGlobal2")});
    EXPECT_TRUE(user.messages().empty());
    // Open() closes the query before it returns, so the row counts have to be read inside the
    // script.
    EXPECT_FALSE(dialog.Query.isActive());
}

TEST_F(SearchDialogs, Edition5StatementsStartWithTheOrderField)
{
    TF_PesquisaGlobal5 dialog(session.conn);
    const QString where = QStringLiteral("WHERE Upper(\"Descrição\") LIKE :PALAVRA_PESQUISA");
    // Unlike the edition 2 walk, an ORDER BY is there from the opening on. A title click replaces
    // it, and the second search keeps the clicked "Código" instead of going back to the field
    // given to Open().
    user.onForm(walk(dialog.Query, kWrapped,
        {{"open", nullptr, {kWhere, kOrderBy, QStringLiteral("ORDER BY \"Descrição\"")}, 5},
         {"search", search("Descrição", "Iniciado", "mat", "RadioMaiuscula", "B_Localiza"),
          {kWhere, where, kOrderBy, QStringLiteral("ORDER BY \"Descrição\"")}, 2},
         {"title", title(0), {kWhere, where, kOrderBy, QStringLiteral("ORDER BY \"Código\"")}, 2},
         {"second search", search("Descrição", "Finalizado", "s", "RadioMaiuscula", "B_Localiza"),
          {kWhere, where, kOrderBy, QStringLiteral("ORDER BY \"Código\"")}, 3}}));

    // The order field is passed with blanks around it, yet the statements above quote it without
    // them.
    EXPECT_EQ(dialog.Open(kFamilies, 1, 2, 1, pgWordSearch, QStringLiteral(" Descrição ")), QVariant());
}

TEST_F(SearchDialogs, AQuoteInTheWordIsSearchedNotRun)
{
    // The doubled quote is SQL's way of writing one quote inside a literal; the stored name is
    // Caixas d'água.
    session.database.exec(QStringLiteral(
        "INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (9, 'Caixas d''água')"));
    TF_PesquisaGlobal2 dialog(session.conn);
    user.onForm([&](testsupport::FormDriver& d) {
        // The helper returns a script, which is called here directly with the open dialog.
        search("Descrição", "Contendo", "d'água", "RadioMaiuscula", "B_Pesquisa")(d);
        // The double click needs row 0 to exist, so the script stops here if the count is wrong.
        ASSERT_EQ(dialog.Query.recordCount(), 1);
        d.doubleClick(QStringLiteral("DBGrid1"), 0);
    });
    EXPECT_EQ(dialog.Open(kFamilies, 1, 2, 1, pgWordSearch), QVariant(9.0));
}

TEST_F(SearchDialogs, ALookupFoundByAWordReturnsItsCode)
{
    TF_PesquisaGlobal2 dialog(session.conn);
    QString focusAfterSearch;
    user.onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(QApplication::focusWidget(), &d.widget(QStringLiteral("Word_Search")));
        d.type(QStringLiteral("Word_Search"), QStringLiteral("agr"));
        d.key(Qt::Key_Return);   // searches, the grid takes the focus
        // Read before the second Return, which accepts the row and ends the dialog.
        focusAfterSearch = QApplication::focusWidget()->objectName();
        d.key(Qt::Key_Return);   // accepts
    });
    EXPECT_EQ(dialog.Open(kFamilies, 1, 2, 1, pgWordSearch), QVariant(4.0));
    EXPECT_EQ(focusAfterSearch, QStringLiteral("DBGrid1"));
}

TEST_F(SearchDialogs, WithoutTheSearchPanelF3DoesNothingAndOKReturnsTheRow)
{
    TF_PesquisaGlobal2 dialog(session.conn);
    user.onForm([&](testsupport::FormDriver& d) {
        // isVisibleTo() asks whether the panel itself is hidden, whatever the state of the dialog
        // around it.
        EXPECT_FALSE(d.find<QWidget>(QStringLiteral("Panel1")).isVisibleTo(&dialog));
        d.key(QStringLiteral("DBGrid1"), Qt::Key_F3);
        d.selectRow(QStringLiteral("DBGrid1"), 2);
        d.click(QStringLiteral("B_OK"));
    });
    // The first number picks the result column, counted from 1: here 2, the name, where the
    // lookups above pass 1 and get the code. Row 2 is the third family by code, as the statement
    // has its own "order by 1".
    EXPECT_EQ(dialog.Open(kFamilies + QStringLiteral(" order by 1"), 2, 1, 1, pgSingle),
              QVariant(QStringLiteral("Produtos acabados")));
    // Three wrapping lines and two markers: F3 added neither a condition nor an ordering.
    EXPECT_EQ(dialog.Query.sql().size(), 5);
}

TEST_F(SearchDialogs, Edition5AcceptsASingleRowFoundAndHidesRowId)
{
    TF_PesquisaGlobal5 dialog(session.conn);
    QStringList fields;
    bool rowIdHidden = false;
    user.onForm([&](testsupport::FormDriver& d) {
        for (int i = 0; i < d.find<QComboBox>(QStringLiteral("ComboBox1")).count(); ++i)
            fields << d.find<QComboBox>(QStringLiteral("ComboBox1")).itemText(i);
        rowIdHidden = d.find<ui::DBGrid>(QStringLiteral("DBGrid1")).isColumnHidden(0);
        d.choose(QStringLiteral("ComboBox2"), QStringLiteral("Contendo"));
        d.type(QStringLiteral("Word_Search"), QStringLiteral("limpeza"));
        // Starts the search by its action instead of the button. "limpeza" finds one row, which is
        // accepted at once, so the script has no accepting step.
        d.trigger(QStringLiteral("Pesquisar1"));
    });
    // The code is returned from column 1 although that column is hidden in the grid and missing
    // from the search fields.
    EXPECT_EQ(dialog.Open(QStringLiteral("select codigo_familia \"RowId\", nome \"Nome\" from "
                                         "valna_mat.familia"),
                          1, 2, 1, pgWordSearch),
              QVariant(2.0));
    EXPECT_EQ(fields, QStringList{QStringLiteral("Nome")});
    EXPECT_TRUE(rowIdHidden);
}

TEST_F(SearchDialogs, AStatementThatFailsEndsTheLookupBeforeTheDialogShows)
{
    TF_PesquisaGlobal2 dialog(session.conn);
    // No script is registered, since the exception leaves Open() before a form is shown.
    EXPECT_THROW(dialog.Open(QStringLiteral("select x from valna_mat.nao_existe"), 1, 1, 1, pgSingle),
                 std::exception);
    EXPECT_TRUE(user.formsShown().isEmpty());
}

// A field name holding a double quote is still one quoted identifier: searched, ordered by
// and named as the first ordering.
TEST_F(SearchDialogs, AQuoteInAFieldNameIsDoubled)
{
    // In SQL the doubled quote stands for one, so the field is named A"B. That is how the combo
    // box lists it, while a statement has to write it doubled.
    const QString sql = QStringLiteral("select codigo_familia \"Código\", nome \"A\"\"B\" from valna_mat.familia");
    TF_PesquisaGlobal2 dialog2(session.conn);
    user.onForm([&](testsupport::FormDriver& d) {
        search(QStringLiteral("A\"B"), "Contendo", "limpeza", "RadioMaiuscula", "B_Pesquisa")(d);
        ASSERT_TRUE(dialog2.Query.isActive());
        EXPECT_EQ(dialog2.Query.recordCount(), 1);
        title(1)(d);
        ASSERT_TRUE(dialog2.Query.isActive());
        EXPECT_EQ(dialog2.Query.sql().last(), QStringLiteral("ORDER BY \"A\"\"B\""));
        d.key(Qt::Key_Escape);
    });
    dialog2.Open(sql, 1, 2, 1, pgWordSearch);

    TF_PesquisaGlobal5 dialog5(session.conn);
    user.onForm([&](testsupport::FormDriver& d) {
        ASSERT_TRUE(dialog5.Query.isActive());
        EXPECT_EQ(dialog5.Query.recordCount(), 5);
        d.key(Qt::Key_Escape);
    });
    // The name is passed with its single quote; the dialog does the doubling. The five rows seen
    // in the script show that the opening statement ran with this ordering.
    dialog5.Open(sql, 1, 2, 1, pgWordSearch, QStringLiteral("A\"B"));

    TF_PesquisaGlobal dialog1(session.conn);
    // This edition's Open() takes no statement, so the query must hold it beforehand.
    dialog1.Query.setSqlText(sql);
    user.onForm([&](testsupport::FormDriver& d) {
        title(1)(d);
        EXPECT_TRUE(dialog1.Query.sqlText().endsWith(QStringLiteral("order by \"A\"\"B\" ASC /* ORDER ASC */")));
        EXPECT_EQ(dialog1.Query.recordCount(), 5);
        d.key(Qt::Key_Escape);
    });
    dialog1.Open();
    EXPECT_TRUE(user.messages().empty()) << user.messageTexts().join('\n').toStdString();
}

// A search the database refuses leaves the dialog open with its query closed; the next search
// runs.
TEST_F(SearchDialogs, AFailedSearchLeavesTheDialogOpenWithItsQueryClosed)
{
    TF_PesquisaGlobal2 dialog2(session.conn);
    TF_PesquisaGlobal5 dialog5(session.conn);
    // The dialogs are held by their common base to reach the query. Opening goes through a
    // function because the two Open() calls take different arguments.
    struct Case {
        framework::SearchDialog& dialog;
        const char* button;
        std::function<void()> open;
    };
    const Case cases[] = {
        {dialog2, "B_Pesquisa", [&] { dialog2.Open(kFamilies, 1, 2, 1, pgWordSearch); }},
        {dialog5, "B_Localiza", [&] { dialog5.Open(kFamilies, 1, 2, 1, pgWordSearch, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // One ScriptedUi serves both rounds; without this the second dialog's count would include
        // the first one's error.
        user.clearMessages();
        user.onForm([&](testsupport::FormDriver& d) {
            search("Código", "<", "abc", "RadioIdentico", c.button)(d);   // no number
            EXPECT_TRUE(d.isOpen());
            // The failure is reported as a message and does not leave the click as an exception,
            // so the script can go on to a second search.
            EXPECT_FALSE(c.dialog.Query.isActive());
            ASSERT_EQ(user.messages().size(), 1u);
            EXPECT_EQ(user.messages()[0].icon, ui::Icon::Error);

            search("Descrição", "Iniciado", "mat", "RadioMaiuscula", c.button)(d);
            ASSERT_TRUE(c.dialog.Query.isActive());
            EXPECT_EQ(c.dialog.Query.recordCount(), 2);
            d.key(Qt::Key_Escape);
        });
        c.open();
        // Still the one error: the good search and the closing added no message.
        EXPECT_EQ(user.messages().size(), 1u);
    }
}

class Edition1 : public SearchDialogs {
protected:
    // The session is a member of the base fixture, so it exists before the dialog is built and
    // outlasts it.
    Edition1() : dialog(session.conn) {}
    void setStatement(const QString& sql)
    {
        dialog.Query.setSql({});
        dialog.Query.setSqlText(sql);
    }
    TF_PesquisaGlobal dialog;
};

TEST_F(Edition1, SearchesWithItsOwnParameterAndOrdersByTitleBothWays)
{
    const QString base = QStringLiteral(
        "select codigo_familia \"Código\", nome \"Descrição\" from valna_mat.familia "
        "where upper(nome) like :wordsearch");
    // The text before "where" keeps its blank, and " where " brings one more each time.
    const auto ordered = [](int blanks, const char* direction) {
        return QStringLiteral("select codigo_familia \"Código\", nome \"Descrição\" from "
                              "valna_mat.familia")
               + QString(blanks, QLatin1Char(' '))
               + QStringLiteral("where upper(nome) like :wordsearch order by \"Código\" ")
               + QString::fromLatin1(direction);
    };
    setStatement(base);
    dialog.WordSearch = true;
    dialog.ResultField = 2;
    QStringList texts;
    std::vector<int> rows;
    // Called on opening, after the search and after each of three title clicks, which gives the
    // five texts and five counts compared below.
    const auto note = [&] {
        texts << dialog.Query.sqlText();
        rows.push_back(dialog.Query.recordCount());
    };
    user.onForm([&](testsupport::FormDriver& d) {
        note();
        d.type(QStringLiteral("Word_Search"), QStringLiteral(" mat "));
        d.check(QStringLiteral("RadioButton2"));
        d.click(QStringLiteral("B_Pesquisa"));
        note();
        for (int i = 0; i < 3; ++i) {
            d.clickTitle(QStringLiteral("DBGrid1"), 0);
            note();
        }
        d.selectRow(QStringLiteral("DBGrid1"), 0);
        d.doubleClick(QStringLiteral("DBGrid1"), 0);
    });
    EXPECT_EQ(dialog.Open(), QVariant(QStringLiteral("Materiais de escritório")));
    // The search leaves the text as it was, since only the parameter changes. The clicks then
    // alternate ASC, DESC, ASC, so the accepted row 0 is the lowest code, 1.
    EXPECT_EQ(texts, (QStringList{base, base, ordered(2, "ASC /* ORDER ASC */"),
                                  ordered(3, "DESC /* ORDER DESC */"),
                                  ordered(4, "ASC /* ORDER ASC */")}));
    EXPECT_EQ(rows, (std::vector<int>{5, 2, 2, 2, 2}));
    // The columns of the accepted row can still be read after the dialog has closed, counted from
    // 1.
    EXPECT_EQ(dialog.GetResults(1), QVariant(1.0));
    EXPECT_EQ(dialog.GetResults(2), QVariant(QStringLiteral("Materiais de escritório")));
    // " mat " was typed: the blanks are cut, the letters raised and the wildcard put at the end
    // only.
    EXPECT_EQ(dialog.Query.paramByName(QStringLiteral("wordsearch")).value(), QVariant(QStringLiteral("MAT%")));
}

TEST_F(Edition1, AnOrderingThatFailsPutsThePreviousStatementBack)
{
    // "where" inside an alias cuts the statement in the wrong place.
    const QString base = QStringLiteral(
        "select codigo_familia \"Elsewhere\", nome from valna_mat.familia where codigo_familia < 3");
    setStatement(base);
    QString after;
    int rows = 0;
    user.onForm([&](testsupport::FormDriver& d) {
        d.clickTitle(QStringLiteral("DBGrid1"), 1);
        after = dialog.Query.sqlText();
        // -1 keeps a closed query apart from an open one without rows. The expected 2 are codes 1
        // and 2, so the restored statement was also run again.
        rows = dialog.Query.isActive() ? dialog.Query.recordCount() : -1;
        d.click(QStringLiteral("B_Cancela"));
    });
    EXPECT_EQ(dialog.Open(), QVariant());
    EXPECT_EQ(after, base);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(user.messageTexts(), QStringList{QStringLiteral("Erro no filtro!")});
    EXPECT_TRUE(dialog.Results.isEmpty());
}

} // namespace
