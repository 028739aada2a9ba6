/*
 * Drives a browse form with simulated clicks, keys and queued answers, and checks the SQL it runs,
 * the records it lists and the messages, forms and files that result. The table starts with three
 * rows: 1 UM 10, 2 DOIS 20 and 3 TRES 30. A test that must prepare the browse, say with a
 * parameter, a filter builder or a listing, calls create() first, and show() then opens that same
 * browse. Scripts and answers for dialogs are queued on the user object before the action that
 * needs them. The small recording classes stand in for the filter builder and the listing, and
 * write what they receive into a log the test owns.
 */
#include "BasesFixture.h"
#include "TestBrowse.h"

#include "db/DbError.h"
#include "framework/FilterBuilder.h"
#include "framework/ListingReport.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_EntryGrid2.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "support/Pdf.h"
#include "support/FormDriver.h"
#include "ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class EntryGrid2 : public BasesFixture {
protected:
    std::unique_ptr<TestBrowse> browse;
    std::unique_ptr<testsupport::FormDriver> driver;

    void create() { browse = std::make_unique<TestBrowse>(database()); }
    void show()
    {
        // A browse already prepared by create() is kept, so what the test set on it is in force
        // when the list first opens.
        if (!browse)
            create();
        browse->show();
        // Qt reports a focus widget and delivers window shortcuts for the active window, so the
        // key and focus checks depend on this.
        QApplication::setActiveWindow(browse.get());
        driver = std::make_unique<testsupport::FormDriver>(*browse);
    }
    void TearDown() override
    {
        // Taken down in reverse order of creation: the driver was built on the browse, and the
        // browse on the fixture's database().
        driver.reset();
        browse.reset();
        BasesFixture::TearDown();
    }
    db::Query& q() { return browse->table.Q_Test; }
    testsupport::FormDriver& d() { return *driver; }
};

TEST_F(EntryGrid2, RightsFromTheDatabaseDriveButtonsAndMenuItems)
{
    struct Case {
        const char* login;
        bool insert;
        // The change button stays enabled for all three logins; its caption alone tells changing
        // from mere viewing.
        const char* changeCaption;
        bool remove;
    };
    const Case cases[] = {
        {"valna_demo", true, "&Altera", true},
        {"valna_consulta", false, "&Visualiza", false},
        {"joao", true, "&Altera", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        // show() builds a browse only when none is held, so dropping the old one makes the new
        // login's rights be read afresh.
        browse.reset();
        login(c.login);
        show();
        EXPECT_EQ(d().find<QToolButton>(QStringLiteral("B_Novo")).isEnabled(), c.insert);
        EXPECT_EQ(browse->findChild<QAction*>(QStringLiteral("Novo1"))->isEnabled(), c.insert);
        EXPECT_EQ(d().find<QToolButton>(QStringLiteral("B_Altera")).text(), c.changeCaption);
        EXPECT_TRUE(d().find<QToolButton>(QStringLiteral("B_Altera")).isEnabled());
        EXPECT_TRUE(browse->findChild<QAction*>(QStringLiteral("Altera1"))->isEnabled());
        EXPECT_EQ(d().find<QToolButton>(QStringLiteral("B_Exclui")).isEnabled(), c.remove);
        EXPECT_EQ(browse->findChild<QAction*>(QStringLiteral("Exclui1"))->isEnabled(), c.remove);
        EXPECT_TRUE(d().find<QToolButton>(QStringLiteral("B_Filtro")).isEnabled());
        EXPECT_FALSE(d().find<QToolButton>(QStringLiteral("B_Print")).isEnabled());
        EXPECT_TRUE(q().isActive());

        // The shortcuts obey the rights through the menu items.
        const qsizetype shown = user->formsShown().size();
        d().key(Qt::Key_Insert);
        d().key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(user->formsShown().size() - shown, c.insert ? 1 : 0);
        // Where deleting is allowed the shortcut brings up one message, elsewhere none. No Yes was
        // queued, so the list still has its three records afterwards.
        EXPECT_EQ(user->messages().size(), c.remove ? 1u : 0u);
        user->clearMessages();
        EXPECT_EQ(q().recordCount(), 3);
    }
    EXPECT_EQ(rows(), 3);
}

TEST_F(EntryGrid2, FailingRightsQueryLeavesTheListClosed)
{
    // With the function renamed, the rights lookup fails while the browse opens. The list must
    // then stay closed, with a single error shown.
    db.exec("ALTER FUNCTION valna.pkg_valna_get_no_delete() RENAME TO pkg_valna_get_no_delete_x");
    show();
    EXPECT_FALSE(q().isActive());
    ASSERT_EQ(user->messages().size(), 1u);
    EXPECT_EQ(user->messages()[0].icon, ui::Icon::Error);
}

TEST_F(EntryGrid2, InsertsChangesAndDeletesThroughTheDetailForm)
{
    show();
    // Queued before the click, because the detail form opens and runs this script while the click
    // is still being handled.
    user->onForm([](testsupport::FormDriver& f) {
        f.type("DBEdit1", "9");
        f.type("DBEdit2", "NOVE");
        f.click("B_Grava");
    });
    d().click("B_Novo");
    EXPECT_EQ(storedName(9), "NOVE");

    // Changing and deleting act on the current record, so the list is first placed on code 2.
    ASSERT_TRUE(q().locate("CODIGO", 2.0));
    user->onForm([](testsupport::FormDriver& f) {
        f.type("DBEdit2", "DOIS ALTERADO");
        f.click("B_Grava");
    });
    d().key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(storedName(2), "DOIS ALTERADO");

    // The answer to the question that the delete shortcut asks; without it the record would stay.
    user->answer(ui::Answer::Yes);
    d().key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(storedName(2), "<none>");
    // Three rows at the start, plus code 9, minus code 2, leaves three both in the table and in
    // the list.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(q().recordCount(), 3);
    // One detail form for the insert and one for the change; deleting opens none.
    EXPECT_EQ(user->formsShown(), QStringList({"F_Teste", "F_Teste"}));
    EXPECT_EQ(user->unplanned(), 0);
}

TEST_F(EntryGrid2, TitleClicksOrderTheListKeepingItsParameters)
{
    create();
    // Set before the first showing, so the list opens with VALOR >= 15 and holds DOIS and TRES.
    q().paramByName("MINIMO").setAsFloat(15);
    show();
    const QString initial = browse->GetSQLPrincipal();
    // Both clicks wrap the same base statement. If the second wrapped the ordered statement
    // instead, the sub-selects would nest deeper with each click.
    const QString wrapped = "SELECT * FROM (" + initial + ") X\n/* Clausula ORDER BY */\n";
    d().clickTitle("DBGrid1", 1);
    EXPECT_EQ(q().sqlText(), wrapped + "ORDER BY \"NOME\" ASC /* ORDER ASC */");
    ASSERT_TRUE(q().isActive());
    EXPECT_EQ(q().recordCount(), 2);
    EXPECT_EQ(q().fieldByName("NOME").asString(), "DOIS");

    // A second click on the same title turns the direction round, so TRES now comes before DOIS.
    d().clickTitle("DBGrid1", 1);
    EXPECT_EQ(q().sqlText(), wrapped + "ORDER BY \"NOME\" DESC /* ORDER DESC */");
    EXPECT_EQ(q().fieldByName("NOME").asString(), "TRES");
    // The column is remembered without its direction.
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_EQ(browse->GetSQLPrincipal(), initial);
    EXPECT_TRUE(user->messages().empty());
}

// Restoring a minimised browse is no new showing: the base statement of the filters stays the
// one it was shown with, not the ordered one.
TEST_F(EntryGrid2, RestoringAMinimisedBrowseKeepsItsBaseStatement)
{
    show();
    const QString initial = browse->GetSQLPrincipal();
    d().clickTitle("DBGrid1", 1);
    // Makes sure the running statement really differs from the base; otherwise the check after
    // restoring would prove nothing.
    ASSERT_NE(q().sqlText(), initial);
    browse->showMinimized();
    browse->showNormal();
    EXPECT_EQ(browse->GetSQLPrincipal(), initial);
    EXPECT_TRUE(q().isActive());
}

TEST_F(EntryGrid2, RecordRefreshTakesTheStoredValuesAsUnchanged)
{
    show();
    // Compared again after a successful refresh, after one whose record is gone and after one with
    // an unknown field: none of them may leave the update statement altered.
    const QStringList modify = q().updateObject()->modifySql;
    ASSERT_TRUE(q().locate("CODIGO", 2.0));
    // Written directly to the table, so the open list still holds the old values until the record
    // is refreshed.
    db.exec("UPDATE valna_mat.teste_base SET nome = 'DOIS NOVO', valor = 22 WHERE codigo = 2");
    browse->AtualizaValueFields("CODIGO");
    EXPECT_EQ(q().fieldByName("NOME").asString(), "DOIS NOVO");
    EXPECT_EQ(q().fieldByName("VALOR").asFloat(), 22.0);
    // The old value must move along with the new one; if it stayed at DOIS the record would count
    // as edited and have an update pending.
    EXPECT_EQ(q().fieldByName("NOME").oldValue().toString(), "DOIS NOVO");
    EXPECT_EQ(q().state(), db::Query::State::Browse);
    EXPECT_FALSE(q().updatesPending());
    EXPECT_EQ(q().updateObject()->modifySql, modify);

    // A key no longer stored leaves the record as it was.
    db.exec("DELETE FROM valna_mat.teste_base WHERE codigo = 2");
    browse->AtualizaValueFields("CODIGO");
    EXPECT_EQ(q().fieldByName("NOME").asString(), "DOIS NOVO");
    EXPECT_EQ(q().recordCount(), 3);
    EXPECT_FALSE(q().updatesPending());
    EXPECT_EQ(q().updateObject()->modifySql, modify);

    EXPECT_ANY_THROW(browse->AtualizaValueFields("NAO_EXISTE"));
    EXPECT_EQ(q().updateObject()->modifySql, modify);
}

// A stand-in for the filter builder: records what the browse handed over and answers as told.
struct FilterScript {
    QString sql;                                   // returned; empty: the current statement
    std::vector<framework::FilterBuilder::Parameter> params;
    QString criterion;
    QStringList order;
    QString finalCondition;

    // From here on the fields are filled by the builder: the number of calls, and what the latest
    // call received.
    int calls = 0;
    bool hidden = false;
    QString sqlMainTable, criterionReceived, conditionReceived;
    QStringList orderReceived;
};

// The browse gets the builder through a unique_ptr and decides when it dies, so the results go
// into a script that the test owns and that must outlive it.
class ScriptedFilter : public framework::FilterBuilder {
public:
    explicit ScriptedFilter(FilterScript& s) : m_s(s) {}
    QString Filtro(db::Query& MainTable, bool hidden) override
    {
        ++m_s.calls;
        m_s.hidden = hidden;
        m_s.sqlMainTable = SQL_MAINTABLE;
        // The same members carry values in and out, so what the browse passed is recorded before
        // the scripted results overwrite it.
        m_s.criterionReceived = MemoWhere;
        m_s.conditionReceived = CONDICAO_EXTRA;
        m_s.orderReceived = ListFieldOrderSelect;
        MemoWhere = m_s.criterion;
        ListFieldOrderSelect = m_s.order;
        CONDICAO_EXTRA = m_s.finalCondition;
        ParametersValues = m_s.params;
        return m_s.sql.isEmpty() ? MainTable.sqlText() : m_s.sql;
    }

private:
    FilterScript& m_s;
};

TEST_F(EntryGrid2, FilterAppliesWhatTheBuilderComposed)
{
    FilterScript s;
    create();
    browse->setFilterBuilder([&](QWidget*) { return std::make_unique<ScriptedFilter>(s); });
    show();
    const QString initial = browse->GetSQLPrincipal();
    d().clickTitle("DBGrid1", 1);

    // The same statement in other letters: nothing changes, nothing is stored.
    s.sql = q().sqlText().toLower();
    s.criterion = "\"NOME\" = 'X'";
    d().click("B_Filtro");
    EXPECT_EQ(s.calls, 1);
    EXPECT_FALSE(s.hidden);
    // The builder starts from the base statement, not from the ordered one now running, while the
    // clicked column reaches it separately and without its quotes.
    EXPECT_EQ(s.sqlMainTable, initial);
    EXPECT_EQ(s.orderReceived, QStringList{"NOME"});
    // The returned statement equals the running one but for letter case, so the criterion that
    // came with it is dropped too.
    EXPECT_TRUE(browse->GetCriterioFiltro().isEmpty());
    EXPECT_EQ(q().sqlText().toLower(), s.sql);
    EXPECT_TRUE(q().isActive());

    s.sql = "SELECT * FROM (" + initial + ") X WHERE VALOR >= :MINIMO AND NOME <> :NOME";
    // MINIMO 25 shuts out UM (10) and DOIS (20), which leaves TRES with 30.
    s.params = {{25.0, "MINIMO", db::FieldType::Float}, {"UM", "NOME", db::FieldType::String}};
    s.order = {"NOME", "CODIGO desc"};
    d().click("B_Filtro");
    EXPECT_EQ(q().sqlText(), s.sql);
    ASSERT_TRUE(q().isActive());
    EXPECT_EQ(q().recordCount(), 1);
    EXPECT_EQ(q().fieldByName("NOME").asString(), "TRES");
    EXPECT_EQ(browse->GetCriterioFiltro(), s.criterion);
    // An item containing a blank is quoted when the order is joined with commas, so that the next
    // filter gets it back as one item.
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "NOME,\"CODIGO desc\"");
    EXPECT_TRUE(browse->ULTIMA_CONDICAO_EXTRA.isEmpty()) << "the shown builder keeps no condition";

    // Unseen, with a condition: the builder's final condition is kept for the next filter.
    s.sql = "SELECT * FROM (" + initial + ") X WHERE VALOR > 0";
    s.params.clear();
    s.finalCondition = "VALOR > 0";
    browse->AplicaFiltro("VALOR > 0");
    EXPECT_TRUE(s.hidden);
    EXPECT_EQ(s.conditionReceived, "VALOR > 0");
    EXPECT_EQ(s.criterionReceived, "\"NOME\" = 'X'");
    EXPECT_EQ(s.orderReceived, QStringList({"NOME", "CODIGO desc"}));
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, "VALOR > 0");
    EXPECT_EQ(q().sqlText(), s.sql);
    // The condition alone would admit all three rows. MINIMO still holds 25 from the previous
    // filter although no parameters came this time, so TRES alone remains.
    EXPECT_EQ(q().recordCount(), 1) << "the base statement's parameter kept its value";
    d().click("B_Filtro");
    EXPECT_EQ(s.conditionReceived, "VALOR > 0");
    EXPECT_TRUE(user->messages().empty());
}

// Only a criterion the user typed runs the list read-only with the filter's time limit: once it
// is cleared the list runs as any other, and a refused filter leaves the list running as it did.
TEST_F(EntryGrid2, OnlyATypedCriterionRunsTheListReadOnly)
{
    FilterScript s;
    create();
    browse->setFilterBuilder([&](QWidget*) { return std::make_unique<ScriptedFilter>(s); });
    show();
    const QString base = "SELECT * FROM (" + browse->GetSQLPrincipal() + ") X";
    // Calling nextval advances the sequence, so even a plain SELECT with this criterion changes
    // data.
    const QString writes = "nextval('valna_mat.sq_grupo_conta_contabil') > 0";
    const QString refused = QStringLiteral("O filtro tentou alterar dados; um filtro só pode selecionar registros.");
    struct Step {
        const char* what;
        QString criterion;
        bool refused;
        bool readOnly;   // the list afterwards
        int rows;
    };
    // The order matters, as each step starts from the list the one before left. The third is
    // refused while two rows (20 and 30) are listed read-only, and must leave exactly that.
    const Step steps[] = {
        {"refused on a list not filtered", writes, true, false, 3},
        {"a criterion", "VALOR > 15", false, true, 2},
        {"refused on a filtered list", writes, true, true, 2},
        {"the criterion cleared", "", false, false, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        user->clearMessages();
        s.criterion = step.criterion;
        s.sql = step.criterion.isEmpty() ? base : base + " WHERE " + step.criterion;
        d().click("B_Filtro");
        EXPECT_EQ(user->messageTexts(), step.refused ? QStringList{refused} : QStringList{});
        EXPECT_EQ(q().isReadOnly(), step.readOnly);
        EXPECT_EQ(q().recordCount(), step.rows);
    }
}

TEST_F(EntryGrid2, WithoutABuilderTheHiddenFilterChangesNothing)
{
    create();
    // An empty factory leaves the browse with no builder to compose a statement.
    browse->setFilterBuilder({});
    show();
    const QString sql = q().sqlText();
    browse->AplicaFiltro("VALOR > 10");
    EXPECT_EQ(q().sqlText(), sql);
    EXPECT_TRUE(browse->ULTIMA_CONDICAO_EXTRA.isEmpty());
    // Had the condition been applied, UM with 10 would have dropped out and left two.
    EXPECT_EQ(q().recordCount(), 3);
}

struct PrintLog {
    QStringList calls;
};

class RecordedListing : public framework::ListingReport {
public:
    explicit RecordedListing(PrintLog& log) : m_log(log) {}
    // Logging the destruction shows that the listing lives until its preview is done.
    ~RecordedListing() override { m_log.calls << "destroyed"; }
    void CriaRelatorio(ui::DBGrid& grid) override { m_log.calls << "grid " + grid.objectName(); }
    void setTitle(const QString& title) override { m_log.calls << title; }
    void preview() override { m_log.calls << "preview"; }

private:
    PrintLog& m_log;
};

TEST_F(EntryGrid2, PrintingListsTheGridAlsoFromTheMenuOfADisabledButton)
{
    PrintLog log;
    create();
    browse->setListingReport([&](framework::ListingReport::Source) { return std::make_unique<RecordedListing>(log); });
    show();
    ASSERT_FALSE(d().find<QToolButton>(QStringLiteral("B_Print")).isEnabled());
    d().trigger("Imprime1");
    // A listing made and dropped without use would still have logged its destruction, so an empty
    // log rules that out as well.
    EXPECT_TRUE(log.calls.isEmpty()) << "no grid set: nothing happens";

    browse->Grid = browse->DBGrid1;
    d().key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(log.calls, QStringList({"grid DBGrid1", "Listagem Testes", "preview", "destroyed"}));
}

TEST_F(EntryGrid2, ImprimePrintsTheListingOfTheGridOrOfAView)
{
    // Without records no listing is previewed, and the user is told.
    struct Case {
        const char* source;
        // Picks the member of the browse that is pointed at the grid, so one loop covers the three
        // ways of naming what to print.
        QPointer<ui::DBGrid> TF_EntryGrid2::*reference;
        int rows;
        int pages;
    };
    const Case cases[] = {{"Grid", &TF_EntryGrid2::Grid, 3, 1},
                          {"Grid", &TF_EntryGrid2::Grid, 0, 0},
                          {"cxGridTV", &TF_EntryGrid2::cxGridTV, 0, 0},
                          {"cxGridBandTV", &TF_EntryGrid2::cxGridBandTV, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.rows));
        create();
        // 0 lets all three rows in; 100 is above the largest value, 30, and leaves the list empty.
        q().paramByName(QStringLiteral("MINIMO")).setAsFloat(c.rows ? 0 : 100);
        show();
        (*browse).*c.reference = browse->DBGrid1;
        QTemporaryDir dir;
        report::PdfFileOutput out(dir.filePath(QStringLiteral("listagem.pdf")));
        // Declared after the output it points to, so it is destroyed before it at the end of each
        // round.
        const runtime::Services printing({.printer = &out});
        user->clearMessages();
        d().trigger("Imprime1");
        EXPECT_EQ(out.previewed(), c.pages);
        EXPECT_EQ(user->messageTexts(), c.pages ? QStringList{} : QStringList{"Não há registros para a listagem."});
        if (c.pages) {
            EXPECT_TRUE(testsupport::Pdf{dir.filePath(QStringLiteral("listagem.pdf"))}.flatText().startsWith(
                QStringLiteral("Listagem Testes CODIGO NOME VALOR")));
        }
        driver.reset();
        browse.reset();
    }
}

TEST_F(EntryGrid2, ExportarCsvWritesWhatTheGridShows)
{
    // A semicolon and quotes in the value force the quoting rules of the export.
    db.exec(QStringLiteral("UPDATE valna_mat.teste_base SET nome = 'DO;IS \"2\"' WHERE codigo = 2"));
    show();
    browse->Grid = browse->DBGrid1;
    browse->DBGrid1->setColumns({ui::column("CODIGO", QStringLiteral("Código")), ui::column("NOME", QStringLiteral("Nome")),
                                 ui::column("VALOR", QStringLiteral("Valor"))});
    browse->DBGrid1->horizontalHeader()->moveSection(2, 0);
    // Takes the column's own index, not its place on screen: CODIGO is hidden even though VALOR
    // was just moved to the front.
    browse->DBGrid1->setColumnHidden(0, true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grade"));

    // No file name means the user cancelled: a name is still suggested, but nothing is written.
    user->answerFileName(std::nullopt);
    d().trigger("ExportarCSV1");
    EXPECT_TRUE(user->fileNamesSuggested().constLast().endsWith(QStringLiteral("/Testes.csv")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    user->answerFileName(file);
    d().trigger("ExportarCSV1");
    // The answer had no extension, so the export added .csv.
    QFile csv(file + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // A UTF-8 byte order mark, semicolons and CRLF line ends, with the columns in screen order. A
    // field holding a separator or quotes is enclosed and its quotes doubled, so DO;IS "2" becomes
    // "DO;IS ""2""".
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "Valor;Nome\r\n"
                                        "10;UM\r\n"
                                        "20;\"DO;IS \"\"2\"\"\"\r\n"
                                        "30;TRES\r\n"));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty());
}

TEST_F(EntryGrid2, EnterMovesToTheNextControlAndSairCloses)
{
    show();
    // Gives Enter a control to move to after the grid; the browse, as its parent, deletes it.
    auto* other = new QLineEdit(browse.get());
    other->setObjectName("Outro");
    browse->clientLayout()->addWidget(other);
    other->show();
    d().focus("DBGrid1");
    d().key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), other);
    d().click("B_Sair");
    EXPECT_FALSE(d().isOpen());
}

} // namespace
