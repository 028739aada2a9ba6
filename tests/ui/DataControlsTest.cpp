/*
 * Drives data-bound form controls (edits, a check box, a combo box and a grid) against an open
 * query and checks that widget and current record stay in step. Where a test needs a user, it
 * hands a script to ScriptedUi::onForm and then shows the form with ui::current().runModal; the
 * script plays the user during that call. The script has to be registered before the form is run.
 * Results are then read back from the query's fields, or from locals the script filled by
 * reference.
 */
#include "support/HostSession.h"
#include "support/QtPrinters.h"

#include "db/Query.h"
#include "ui/DBCheckBox.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/CellEditor.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"
#include "support/ScriptedUi.h"

#include <QHeaderView>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// A form with two bound fields of family 1 and a plain edit after them.
class FieldsForm : public ::testing::Test {
protected:
    // The select yields a single record with code 1, which is the starting value the tests compare
    // against.
    FieldsForm() : query(session.conn)
    {
        query.setSqlText(QStringLiteral(
            "select codigo_familia, nome from valna_mat.familia where codigo_familia = 1"));
        query.open();
        form.setObjectName(QStringLiteral("F_Teste"));
        auto* layout = new QVBoxLayout(&form);
        code = new ui::DBEdit(&form);
        code->setObjectName(QStringLiteral("DBEdit1"));
        code->bind(query, QStringLiteral("CODIGO_FAMILIA"));
        name = new ui::DBEdit(&form);
        name->setObjectName(QStringLiteral("DBEdit2"));
        name->bind(query, QStringLiteral("NOME"));
        // Bound to no field, it gives the focus somewhere to go when DBEdit2 is left.
        auto* other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("Outro"));
        layout->addWidget(code);
        layout->addWidget(name);
        layout->addWidget(other);
    }

    // Returns after the modal run is over, so a script may capture the caller's locals by
    // reference and the caller can read them on the next line.
    void run(testsupport::ScriptedUi::Script script)
    {
        user.onForm(std::move(script));
        ui::current().runModal(form);
    }

    // Declaration order matters: members are built top down and destroyed in reverse. The query
    // thus receives a connection that already exists, and the form with its bound edits goes
    // before the query they refer to.
    testsupport::HostSession session;
    db::Query query;
    ui::Form form;
    // Both edits are children of the form, which deletes them; these pointers own nothing.
    ui::DBEdit* code;
    ui::DBEdit* name;
    testsupport::ScriptedUi user;
};

// The handler reads the field and not the widget, so it sees "12" only if the text was stored
// before onExit ran. State Edit shows that the write opened the record for editing and that
// leaving the field did not post it.
TEST_F(FieldsForm, LeavingWritesTheTextThenRunsTheExitHandler)
{
    QString seen;
    code->onExit = [&] { seen = query.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asString(); };
    run([](testsupport::FormDriver& d) { d.enter(QStringLiteral("DBEdit1"), QStringLiteral("12")); });
    EXPECT_EQ(seen, QStringLiteral("12"));
    EXPECT_EQ(query.state(), db::Query::State::Edit);
    EXPECT_DOUBLE_EQ(query.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat(), 12.0);
}

// "12a" doesn't convert, so the refusal comes before both the write and onExit: the field keeps
// the 1 it was loaded with and the exit count stays 0.
TEST_F(FieldsForm, ANumberFieldRefusesTextAndKeepsTheFocus)
{
    int exits = 0;
    code->onExit = [&] { ++exits; };
    QWidget* focused = nullptr;
    run([&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("12a"));
        // Sampled inside the script, because the focus is no longer the form's once the modal run
        // has ended.
        focused = QApplication::focusWidget();
    });
    EXPECT_EQ(focused, code);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(user.messageTexts(), QStringList{QStringLiteral("'12a' não é um número válido.")});
    EXPECT_DOUBLE_EQ(query.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat(), 1.0);
}

// Covers two ways for onExit to fail. A runtime_error reaches the uncaught handler and a
// SilentAbort is reported nowhere, yet both leave the focus on the edit being left. No message box
// appears, since the installed handler takes the error instead.
TEST_F(FieldsForm, AFailingExitHandlerKeepsTheFocus)
{
    QStringList handled;
    const runtime::Services services({.uncaught = [&](QObject*, const std::exception& e) { handled << core::errorText(e); }});
    name->onExit = [] { throw std::runtime_error("Nome repetido"); };
    QList<QWidget*> focused;
    run([&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit2"), QStringLiteral("Outro nome"));
        focused << QApplication::focusWidget();
        // Without this reset, leaving DBEdit2 would throw again and the focus could not move on to
        // DBEdit1.
        name->onExit = nullptr;
        code->onExit = [] { throw ui::SilentAbort(); };
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("3"));
        focused << QApplication::focusWidget();
    });
    EXPECT_EQ(focused, (QList<QWidget*>{name, code}));
    EXPECT_EQ(handled, QStringList{QStringLiteral("Nome repetido")});
    EXPECT_TRUE(user.messages().empty());
}

// Traces a whole chain: going to DBEdit1 leaves DBEdit2, which stores "papelaria" as "PAPELARIA";
// F3 then calls onLookup, whose setFromLookup stores 4 and runs code's onExit. That handler finds
// the upper-case name already in the record.
TEST_F(FieldsForm, F3RunsTheLookupWhoseValueGoesThroughTheExitHandler)
{
    name->setUpperCase(true);
    QString nameOnExit;
    code->onExit = [&] { nameOnExit = query.fieldByName(QStringLiteral("NOME")).asString(); };
    code->onLookup = [&] { code->setFromLookup(QVariant(4.0)); };
    run([](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit2"), QStringLiteral("papelaria"));
        d.key(QStringLiteral("DBEdit1"), Qt::Key_F3);
    });
    // The looked-up double 4.0 is shown without decimals.
    EXPECT_EQ(code->text(), QStringLiteral("4"));
    EXPECT_EQ(nameOnExit, QStringLiteral("PAPELARIA"));
    EXPECT_DOUBLE_EQ(query.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat(), 4.0);
}

// Calls setFromLookup directly, with no form shown. State Browse proves that a null value doesn't
// even open the record for editing, and onExit is not run either.
TEST_F(FieldsForm, ANullLookupChangesNothing)
{
    int exits = 0;
    code->onExit = [&] { ++exits; };
    code->setFromLookup(QVariant());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(query.state(), db::Query::State::Browse);
}

TEST(DBCheckBox, WritesOneOrZeroAndFollowsTheRecord)
{
    testsupport::HostSession session;
    db::Query q(session.conn);
    q.setSqlText(QStringLiteral("select 1 ativa from dual union all select 0 from dual"));
    q.open();
    ui::Form form;
    auto* box = new ui::DBCheckBox(&form);
    box->setObjectName(QStringLiteral("DBCheckBox1"));
    box->bind(q, QStringLiteral("ATIVA"));
    EXPECT_TRUE(box->isChecked());
    // Moves to the record holding 0; the box must follow with no call made on it.
    q.next();
    EXPECT_FALSE(box->isChecked());

    testsupport::ScriptedUi user;
    user.onForm([](testsupport::FormDriver& d) { d.check(QStringLiteral("DBCheckBox1")); });
    ui::current().runModal(form);
    // The second record is still current, so "1" here replaces its 0 and is not the first record's
    // value.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ATIVA")).asString(), QStringLiteral("1"));
}

// Translates the texts of one context into upper case.
class UpperCase : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null QString tells Qt this translator has no text for the context, so texts outside
        // "Semana" fall through to other translators or to the source text.
        return qstrcmp(context, "Semana") == 0 ? QString::fromUtf8(source).toUpper() : QString();
    }
    // QTranslator counts as empty while no catalogue is loaded, and installTranslator then
    // announces no language change. Returning false makes the LanguageChange event go out.
    bool isEmpty() const override { return false; }
};

// The list shows the values' translations, follows a change of language, and the field gets
// the value whatever the item shows.
TEST(DBComboBox, ShowsTheTranslationAndWritesTheValue)
{
    testsupport::HostSession session;
    db::Query q(session.conn);
    q.setSqlText(QStringLiteral("select 'Terca' semana from dual union all select 'Sabado' from dual"));
    q.open();
    ui::Form form;
    auto* box = new ui::DBComboBox(&form);
    box->setObjectName(QStringLiteral("DBComboBox1"));
    box->setValues({QStringLiteral("Domingo"), QStringLiteral("Terca"), QStringLiteral("Sabado")}, "Semana");
    box->bind(q, QStringLiteral("SEMANA"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Terca"));

    UpperCase upper;
    QCoreApplication::installTranslator(&upper);
    // The application posts LanguageChange to its top-level windows, and no event loop is running
    // here, so the queue is flushed by hand before the text is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(box->currentText(), QStringLiteral("TERCA"));
    q.next();
    EXPECT_EQ(box->currentText(), QStringLiteral("SABADO"));
    testsupport::ScriptedUi user;
    // The item is picked by its translated text, "DOMINGO", while the field must receive the
    // untranslated "Domingo".
    user.onForm([](testsupport::FormDriver& d) { d.choose(QStringLiteral("DBComboBox1"), QStringLiteral("DOMINGO")); });
    ui::current().runModal(form);
    QCoreApplication::removeTranslator(&upper);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SEMANA")).asString(), QStringLiteral("Domingo"));
}

// Binds a grid to 1000 numbered rows. Row indexes start at 0 and n starts at 1, so row r holds n =
// r + 1 and the text "linha r+1"; row 7, for example, shows "linha 8".
class GridTest : public ::testing::Test {
protected:
    GridTest() : query(session.conn)
    {
        // PostgreSQL gives other roles no access to a new table by default, hence the grant to
        // valna_user.
        session.database.exec(QStringLiteral(
            "CREATE TABLE valna_mat.t_linha AS SELECT g::numeric AS n, 'linha ' || g AS texto "
            "FROM generate_series(1, 1000) g; GRANT SELECT ON valna_mat.t_linha TO valna_user"));
        query.setSqlText(QStringLiteral("select n, texto from valna_mat.t_linha order by n"));
        // Kept small so that just a few of the 1000 rows fit, which the scrolling test relies on.
        form.resize(300, 200);
        grid = new ui::DBGrid(&form);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        (new QVBoxLayout(&form))->addWidget(grid);
        // Bound while the query is still closed, so the grid has to pick up columns and rows when
        // it opens.
        grid->bind(query);
        query.open();
    }

    testsupport::HostSession session;
    db::Query query;
    ui::Form form;
    ui::DBGrid* grid;
    testsupport::ScriptedUi user;
};

// Checks both directions: setRecNo(3) moves the grid to row 3, and selecting row 7 moves the query
// to record 7.
TEST_F(GridTest, CurrentRowAndRecordFollowEachOther)
{
    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("TEXTO"));
    query.setRecNo(3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    user.onForm([](testsupport::FormDriver& d) { d.selectRow(QStringLiteral("DBGrid1"), 7); });
    ui::current().runModal(form);
    EXPECT_EQ(query.recNo(), 7);
    EXPECT_EQ(query.fieldByName(QStringLiteral("TEXTO")).asString(), QStringLiteral("linha 8"));
}

// Both counts are taken while the form is up, since how much is read depends on the visible area.
// The last loaded row must carry its own number: with 200 rows loaded, index 199 reads "linha
// 200".
TEST_F(GridTest, ReadsMoreRowsAsTheUserScrolls)
{
    int before = 0;
    int after = 0;
    user.onForm([&](testsupport::FormDriver&) {
        before = grid->model()->rowCount();
        grid->scrollToBottom();
        after = grid->model()->rowCount();
    });
    ui::current().runModal(form);
    EXPECT_LT(before, 1000);
    EXPECT_GT(after, before);
    EXPECT_EQ(grid->model()->index(after - 1, 1).data().toString(),
              QStringLiteral("linha %1").arg(after));
}

TEST_F(GridTest, ColumnsWithTitlesFormatsAndClickableTitles)
{
    ui::GridColumn number;
    number.field = QStringLiteral("N");
    number.title = QStringLiteral("Número");
    number.displayFormat = QStringLiteral("#,##0.00");
    number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    number.width = 90;
    grid->setColumns({number});
    EXPECT_EQ(grid->model()->columnCount(), 1);
    EXPECT_EQ(grid->columnWidth(0), 90);
    // Five pixels can't hold "Número", so the title's measured width has to win over the requested
    // one.
    number.width = 5;
    grid->setColumns({number});
    EXPECT_GT(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance(number.title))
        << "a width narrower than the title shows the whole title";
    // The pattern is written with comma for thousands and point for decimals, but the output uses
    // Brazilian separators: 1 becomes "1,00".
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("1,00"));
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    QStringList clicked;
    QObject::connect(grid, &ui::DBGrid::titleClicked,
                     [&](int, const QString& field) { clicked << field; });
    user.onForm([](testsupport::FormDriver& d) { d.clickTitle(QStringLiteral("DBGrid1"), 0); });
    ui::current().runModal(form);
    // The signal carries the field name "N", not the displayed title.
    EXPECT_EQ(clicked, QStringList{QStringLiteral("N")});
}

// A cell edits as a form's edit does: it starts from the value as shown, reads typed numbers
// the Brazilian way, refuses a text that is no number saying why, and writes nothing when the
// text was left as it was (a value shown with fewer decimals keeps them).
TEST_F(GridTest, CellsEditNumbersAsTheFormsEditsDo)
{
    ui::GridColumn number;
    number.field = QStringLiteral("N");
    number.displayFormat = QStringLiteral("#,##0.00");
    grid->setColumns({number});
    grid->setGridReadOnly(false);
    auto* editor = qobject_cast<ui::CellEditor*>(grid->itemDelegate());
    ASSERT_NE(editor, nullptr);
    const QModelIndex cell = grid->model()->index(0, 0);
    // The editor is a child of the viewport, but the unique_ptr deletes it at the end of the test,
    // before the fixture destroys the form; Qt then removes it from its parent.
    const std::unique_ptr<QWidget> widget(editor->createEditor(grid->viewport(), {}, cell));
    auto* line = qobject_cast<QLineEdit*>(widget.get());
    ASSERT_NE(line, nullptr) << "no spin box";
    db::Field& n = query.fieldByName(QStringLiteral("N"));
    editor->setEditorData(line, cell);
    EXPECT_EQ(line->text(), QStringLiteral("1,00"));

    // The cases share one cell and run in order, so "doze" expects the 2.5 left by the case before
    // it. A lone point is read as the decimal mark ("2.5" is 2.5), while in "1.234,567" the comma
    // is the decimal mark and the point groups thousands.
    const struct { const char* typed; double stored; const char* said; } cases[] = {
        {"51.101,5", 51101.5, nullptr},
        {"2.5", 2.5, nullptr},
        {"doze", 2.5, "'doze' não é um número válido."},
        {"1.234,567", 1234.567, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages accumulate, so they are cleared to compare this case's own.
        user.clearMessages();
        editor->setEditorData(line, cell);
        line->setText(QString::fromUtf8(c.typed));
        editor->setModelData(line, grid->model(), cell);
        EXPECT_DOUBLE_EQ(n.asFloat(), c.stored);
        EXPECT_EQ(user.messageTexts(), c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList{});
    }
    // 1234.567 is shown as "1.234,57"; storing that text back would turn the value into 1234.57.
    editor->setEditorData(line, cell);
    EXPECT_EQ(line->text(), QStringLiteral("1.234,57"));
    editor->setModelData(line, grid->model(), cell);
    EXPECT_DOUBLE_EQ(n.asFloat(), 1234.567) << "the text as shown writes nothing";
}

} // namespace
