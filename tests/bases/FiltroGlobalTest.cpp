/*
 * Runs the filter dialog over a browse and checks the criterion it composes, the rows that result
 * and what survives a cancelled, refused or interrupted filter. The fixture shows the browse at
 * once, so a test that alters its statement, parameter or login closes and shows it again.
 * filter() queues a script and clicks the filter button; the script works the open dialog and ends
 * it with OK or Cancel, and the test then looks at the list. The refusal tests also compare the
 * stored data and the session settings before and after. The last test tries the dialog class by
 * itself, without a browse.
 */
#include "support/QtPrinters.h"
#include "TestBrowse.h"

#include "db/Transaction.h"
#include "framework/FilterBuilder.h"
#include "framework/TF_FiltroGlobal.h"
#include "support/FormDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <optional>

namespace {

// The user picks an item of a list of the dialog by its text.
void pick(testsupport::FormDriver& d, const char* list, const QString& text)
{
    auto& l = d.find<QListWidget>(QString::fromLatin1(list));
    const QList<QListWidgetItem*> found = l.findItems(text, Qt::MatchExactly);
    // A failed ASSERT leaves this helper alone, not the test that called it, so the script goes on
    // without a selection.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    d.selectRow(QString::fromLatin1(list), l.row(found.front()));
}

std::string memo(testsupport::FormDriver& d) { return d.find<QPlainTextEdit>("MemoWhere").toPlainText().toStdString(); }

// Joins the texts in list order, as in "CODIGO|NOME|VALOR", so one comparison checks both content
// and order.
std::string items(testsupport::FormDriver& d, const char* list)
{
    auto& l = d.find<QListWidget>(QString::fromLatin1(list));
    QStringList out;
    for (int i = 0; i < l.count(); ++i)
        out << l.item(i)->text();
    return out.join(QLatin1Char('|')).toStdString();
}

// The browse over TestTable with its filter dialog.
class FiltroGlobal : public BasesFixture {
protected:
    std::unique_ptr<TestBrowse> browse;

    void SetUp() override
    {
        BasesFixture::SetUp();
        browse = std::make_unique<TestBrowse>(database());
        browse->show();
        QApplication::setActiveWindow(browse.get());
    }
    void TearDown() override
    {
        browse.reset();
        BasesFixture::TearDown();
    }
    db::Query& q() { return browse->table.Q_Test; }
    void filter(testsupport::ScriptedUi::Script script)
    {
        // The script must be waiting before the click, which opens the dialog and returns after it
        // has closed.
        user->onForm(std::move(script));
        testsupport::FormDriver(*browse).click("B_Filtro");
    }
    std::string names()
    {
        QStringList out;
        // Walks the whole list from its first record, so the expected text also fixes the order;
        // the list is left at its end.
        for (q().first(); !q().eof(); q().next())
            out << q().fieldByName("NOME").asString();
        return out.join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(FiltroGlobal, OperatorButtonsWriteTheCriterion)
{
    filter([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Filtro");
        EXPECT_EQ(items(d, "ListFieldWhere"), "CODIGO|NOME|VALOR");

        // No field chosen: the comparison asks first, then refuses; a pattern is an error.
        user->answerInput("1");
        d.click("B_Igual");
        d.click("B_Contendo");
        d.click("B_Periodo");
        EXPECT_EQ(user->messageTexts(), QStringList({"Selecione um campo disponível!", "Nenhum campo foi selecionado !",
                                                     "Selecione um campo disponível!"}));
        EXPECT_EQ(memo(d), "");

        pick(d, "ListFieldWhere", "NOME");
        user->answerInput("O'K ");
        d.click("B_Igual");
        d.click("B_OU");
        user->answerInput(" ab ");
        d.click("B_Contendo");
        d.click("B_E");
        d.click("B_AbreParenteses");
        pick(d, "ListFieldWhere", "VALOR");
        user->answerInput("15");
        d.click("B_MaiorIgual");
        user->answerInput("");   // an empty value appends nothing
        d.click("B_Menor");
        user->answerInput("10");
        user->answerInput("30");
        d.click("B_Periodo");
        d.click("B_FechaParenteses");
        // Equality keeps the trailing blank and doubles the apostrophe, while the pattern is
        // trimmed and put between percent signs. Numbers stay unquoted. Nothing is added to join
        // two comparisons, so the last two stand side by side; the dialog is cancelled and this
        // text never runs.
        EXPECT_EQ(memo(d), " \"NOME\" = 'O''K ' OR  \"NOME\" like '%ab%' AND  (  \"VALOR\" >= 15 \"VALOR\" BETWEEN 10 AND 30 ) ");

        d.click("B_Limpar");
        EXPECT_EQ(memo(d), "");
        d.click("B_Restaurar");
        EXPECT_EQ(memo(d), "") << "the criterion as the dialog started";
        d.click("B_Cancela");
    });
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(q().recordCount(), 3);
}

TEST_F(FiltroGlobal, DatesAreCheckedAndWrittenForTheDatabase)
{
    // Builds a date from each code: 1, 2 and 3 become the 1st, 2nd and 3rd of January 2026.
    q().setSql({"SELECT CODIGO, NOME, TO_DATE('0' || CODIGO || '/01/2026', 'DD/MM/YYYY') DATA FROM VALNA_MAT.TESTE_BASE",
                " WHERE VALOR >= :MINIMO"});
    // Showing the browse anew makes the replaced statement its base, from which the dialog takes
    // the field DATA.
    browse->close();
    browse->show();
    filter([&](testsupport::FormDriver& d) {
        pick(d, "ListFieldWhere", "DATA");
        // February has no 31st, so the value is refused and nothing is appended.
        user->answerInput("31/02/2026");
        d.click("B_Igual");
        EXPECT_EQ(user->messageTexts(), QStringList{"Data Inválida!\n\rEstilo válido : DD/MM/AAAA"});
        EXPECT_EQ(memo(d), "");
        // Read day first and padded to 02/01/2026. Taken as the 1st of February it would match no
        // row, whereas the 2nd of January keeps DOIS and TRES.
        user->answerInput("2/1/2026");
        d.click("B_MaiorIgual");
        EXPECT_EQ(memo(d), " \"DATA\" >= TO_DATE('02/01/2026', 'DD-MM-YYYY')");
        d.click("B_OK");
    });
    EXPECT_EQ(names(), "DOIS|TRES");
}

TEST_F(FiltroGlobal, CriterionAndOrderFilterTheBrowseAndComeBackNextTime)
{
    q().paramByName("MINIMO").setAsFloat(15);
    browse->close();
    browse->show();
    filter([&](testsupport::FormDriver& d) {
        d.type("MemoWhere", "\"NOME\" like '%O%'");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        pick(d, "ListFieldOrder", "VALOR");
        d.check("ckDesc");
        d.click("B_Adiciona");
        // The box counts at the moment a field is added, so it is cleared before CODIGO, which
        // must go in ascending.
        d.check("ckDesc", false);
        pick(d, "ListFieldOrder", "CODIGO");
        d.click("B_Adiciona");
        EXPECT_EQ(items(d, "ListFieldOrderSelect"), "VALOR desc|CODIGO");
        // A chosen field leaves the list of available ones and so cannot be picked twice.
        EXPECT_EQ(items(d, "ListFieldOrder"), "NOME");
        d.click("B_OK");
    });
    EXPECT_EQ(user->messageTexts().join('|').toStdString(), "");
    // The base statement's own parameter still holds: UM (VALOR 10) stays out.
    EXPECT_EQ(names(), "DOIS");
    EXPECT_EQ(browse->GetCriterioFiltro(), "\"NOME\" like '%O%'");

    filter([&](testsupport::FormDriver& d) {
        EXPECT_EQ(memo(d), "\"NOME\" like '%O%'");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        EXPECT_EQ(items(d, "ListFieldOrderSelect"), "VALOR desc|CODIGO");
        EXPECT_EQ(items(d, "ListFieldOrder"), "NOME");
        pick(d, "ListFieldOrderSelect", "VALOR desc");
        d.click("B_Remove");
        // A removed field comes back without its "desc" and at the end of the list.
        EXPECT_EQ(items(d, "ListFieldOrder"), "NOME|VALOR");
        d.click("B_Limpar");
        d.click("B_Cancela");
    });
    EXPECT_EQ(browse->GetCriterioFiltro(), "\"NOME\" like '%O%'") << "cancelling changes nothing";
    EXPECT_EQ(names(), "DOIS");

    filter([&](testsupport::FormDriver& d) {
        d.click("B_Limpar");
        d.click("B_OK");
    });
    // With the criterion gone, MINIMO 15 alone keeps UM out. The order is still VALOR descending,
    // 30 before 20, because removing it happened in a dialog that was cancelled.
    EXPECT_EQ(names(), "TRES|DOIS");
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "\"VALOR desc\",CODIGO");
}

TEST_F(FiltroGlobal, ACriterionTheDatabaseRefusesKeepsTheDialogOpen)
{
    const QString sql = q().sqlText();
    // The first names an unknown column. The other two carry a second statement, and the last also
    // closes and reopens a bracket, to fit a criterion placed inside one.
    const QStringList criteria = {
        "NAO_EXISTE = 1",
        // A second statement never runs: the database takes one statement at a time.
        "1=1; DELETE FROM valna_mat.teste_base",
        "1=1); DELETE FROM valna_mat.teste_base; SELECT (1",
    };
    for (const QString& criterion : criteria) {
        SCOPED_TRACE(criterion.toStdString());
        user->clearMessages();
        filter([&](testsupport::FormDriver& d) {
            d.type("MemoWhere", criterion);
            d.click("B_OK");
            // The refusal leaves the dialog up so the text can be corrected; the script has to
            // cancel it.
            EXPECT_TRUE(d.isOpen());
            d.click("B_Cancela");
        });
        ASSERT_EQ(user->messages().size(), 1u);
        EXPECT_TRUE(user->messages()[0].text.startsWith(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
        // The fixed opening checked above has 69 characters, so a longer text must carry something
        // after it.
        EXPECT_GT(user->messages()[0].text.size(), 72) << "with the database's reason";
        EXPECT_EQ(rows(), 3);
        EXPECT_EQ(q().sqlText(), sql);
        EXPECT_TRUE(browse->GetCriterioFiltro().isEmpty());
    }
}

const QString kWrote = QStringLiteral("O filtro tentou alterar dados; um filtro só pode selecionar registros.");

// A criterion that tries to change data, as the view-only login may type it (its database rights
// are the module's role's), and how the filter refuses it.
struct Refusal {
    const char* what;
    const char* criterion;
    QString says;   // the message starts so
};

const Refusal kRefusals[] = {
    {"a function that writes", "VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(1,1,'VALNA_CONSULTA',1,1,1,1,1,1) IS NULL",
     kWrote},
    // The server refuses a data-modifying WITH anywhere but at the top, before anything runs.
    {"a delete in a sub-select",
     "EXISTS (WITH d AS (DELETE FROM valna_mat.grupo_usuario RETURNING 1) SELECT 1 FROM d)",
     QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")},
    {"a sequence", "nextval('valna_mat.sq_grupo_conta_contabil') > 0", kWrote},
};

// The criterion chooses rows and nothing else: whatever it calls runs where the database lets it
// change nothing. The browse is back as it was, the session is not left read-only and writes as
// before, also inside a transaction of the caller's, which commits as it would have.
TEST_F(FiltroGlobal, ACriterionThatTriesToWriteIsRefusedAndChangesNothing)
{
    login(QStringLiteral("valna_consulta"));
    // Opened again after the login, so the list runs as the view-only user.
    browse->close();
    browse->show();
    const QString sql = q().sqlText();
    // PostgreSQL does not take back a nextval on rollback, so the sequence would betray a call
    // that was undone. is_called is needed too: the first nextval on a fresh sequence sets that
    // flag and leaves last_value as it was.
    const auto stateNow = [this] {
        return db.scalar(QStringLiteral(
            "SELECT (SELECT count(*) FROM valna_mat.grupo_usuario) || '/' || last_value || '/' || is_called"
            "  FROM valna_mat.sq_grupo_conta_contabil"));
    };
    const QString before = stateNow();
    int written = 0;
    for (const bool inTransaction : {false, true}) {
        for (const Refusal& r : kRefusals) {
            SCOPED_TRACE(std::string(r.what) + (inTransaction ? ", inside a transaction" : ""));
            user->clearMessages();
            // Holds a transaction in the second half of the rounds and stays empty in the first.
            // It lives to the end of the round, so the refusal happens while it is open.
            std::optional<db::Transaction> t;
            if (inTransaction) {
                t.emplace(database());
                // Still uncommitted when the filter is refused; a refusal that rolled back the
                // whole transaction would lose it, and the totals at the end would show that.
                database().execute(QStringLiteral("UPDATE VALNA_MAT.TESTE_BASE SET VALOR = VALOR + 1 WHERE CODIGO = 1"), {});
                ++written;
            }
            filter([&](testsupport::FormDriver& d) {
                d.type("MemoWhere", QString::fromUtf8(r.criterion));
                d.click("B_OK");
                // Not every refusal need leave the dialog open, so it is cancelled only if it
                // still is.
                if (d.isOpen())
                    d.click("B_Cancela");
            });
            ASSERT_EQ(user->messages().size(), 1u);
            EXPECT_TRUE(user->messages()[0].text.startsWith(r.says)) << user->messages()[0].text.toStdString();
            EXPECT_EQ(q().sqlText(), sql);
            EXPECT_EQ(names(), "UM|DOIS|TRES");
            EXPECT_TRUE(browse->GetCriterioFiltro().isEmpty());
            EXPECT_EQ(host.scalar("SHOW transaction_read_only"), "off");
            // Would fail if the session had stayed read-only, or if the refusal had left the
            // caller's transaction aborted, since PostgreSQL then rejects further statements until
            // a rollback.
            database().execute(QStringLiteral("UPDATE VALNA_MAT.TESTE_BASE SET VALOR = VALOR + 1 WHERE CODIGO = 2"), {});
            ++written;
            if (t)
                t->commit();
            EXPECT_EQ(stateNow(), before);
        }
    }
    // Every ordinary write stayed: one before each refusal inside a transaction, one after each.
    EXPECT_EQ(written, 9);
    // Code 1 gained one in each of the three transaction rounds, 10 to 13; code 2 gained one in
    // all six, 20 to 26; code 3 was not touched.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(valor::text, ',' ORDER BY codigo) FROM valna_mat.teste_base")),
              "13,26,30");

    // The hidden filter of a browse, which carries the criterion kept from the last use with the
    // program's condition, refuses it alike.
    user->clearMessages();
    browse->ULTIMO_CRITERIO_Filtro = QString::fromUtf8(kRefusals[0].criterion);
    // No dialog is open to return to, so after the message the exception stops the caller's
    // action.
    EXPECT_THROW(browse->AplicaFiltro(QStringLiteral("\"VALOR\" > 0")), ui::SilentAbort);
    EXPECT_EQ(user->messageTexts(), QStringList{kWrote});
    EXPECT_EQ(q().sqlText(), sql);
    EXPECT_EQ(stateNow(), before);

    // A criterion that only chooses lists the rows it chooses, as the view-only login too.
    filter([&](testsupport::FormDriver& d) {
        d.type("MemoWhere", "\"VALOR\" > 15 AND \"NOME\" <> 'TRES'");
        d.click("B_OK");
    });
    // UM now has 13 and fails the limit of 15, DOIS has 26, and TRES is excluded by name.
    EXPECT_EQ(names(), "DOIS");
}

// A criterion that runs longer than the filter's time limit (VALNA_FILTER_TIMEOUT) is stopped.
TEST_F(FiltroGlobal, ACriterionThatRunsTooLongIsStopped)
{
    // Set before the filter runs and removed by the destructor, so the limit does not reach later
    // tests even if this one ends early.
    struct Limit {
        Limit() { qputenv("VALNA_FILTER_TIMEOUT", "1"); }
        ~Limit() { qunsetenv("VALNA_FILTER_TIMEOUT"); }
    } limit;
    const QString sql = q().sqlText();
    filter([&](testsupport::FormDriver& d) {
        // Sleeps five seconds when evaluated, well past the limit of one.
        d.type("MemoWhere", "PG_SLEEP(5) IS NULL");
        d.click("B_OK");
        if (d.isOpen())
            d.click("B_Cancela");
    });
    EXPECT_EQ(user->messageTexts(),
              QStringList{"O filtro foi interrompido: passou do tempo permitido (1 segundos, VALNA_FILTER_TIMEOUT). "
                          "Restrinja o critério de seleção."});
    EXPECT_EQ(q().sqlText(), sql);
    EXPECT_EQ(names(), "UM|DOIS|TRES");
    // In PostgreSQL 0 means no limit: the filter's own limit must not stay behind on the session.
    EXPECT_EQ(host.scalar("SHOW statement_timeout"), "0");
}

TEST_F(FiltroGlobal, HiddenFilterAppliesTheExtraConditionOrStopsSilently)
{
    // Applied without opening the dialog: UM with 10 falls out.
    browse->AplicaFiltro("VALOR > 15");
    EXPECT_EQ(names(), "DOIS|TRES");
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, "VALOR > 15");
    EXPECT_TRUE(user->formsShown().isEmpty());

    const QString sql = q().sqlText();
    EXPECT_THROW(browse->AplicaFiltro("NAO_EXISTE > 15"), ui::SilentAbort);
    ASSERT_EQ(user->messages().size(), 1u);
    EXPECT_TRUE(user->messages()[0].text.startsWith("Erro no filtro!"));
    EXPECT_EQ(q().sqlText(), sql);
    // The failed condition is not remembered; the last one that worked stays.
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, "VALOR > 15");
}

TEST_F(FiltroGlobal, EnterMovesAlongTheGridColumnsAndTheControls)
{
    TFilter dialog;
    // Qt's focus chain follows the order in which the controls are created, so Enter goes from the
    // grid to the edit and then to the text.
    auto* grid = new ui::DBGrid(&dialog);
    grid->setObjectName("DBGrid1");
    grid->bind(q());
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("Edit1");
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName("Memo1");
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(edit), static_cast<QWidget*>(text)})
        dialog.clientLayout()->addWidget(w);
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Filter");
        d.focus("DBGrid1");
        // Of the three columns 0 to 2 the middle one is chosen, so the first Enter reaches the
        // last column and the second wraps round.
        grid->setSelectedColumn(1);
        d.key(Qt::Key_Return);
        EXPECT_EQ(grid->selectedColumn(), 2);
        d.key(Qt::Key_Enter);
        EXPECT_EQ(grid->selectedColumn(), 0) << "from the last column back to the first";
        EXPECT_EQ(QApplication::focusWidget(), grid);
        d.focus("Edit1");
        d.key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), text);
        // In a multi-line text Enter belongs to the text: it writes a line break and the focus
        // does not move on.
        d.key(Qt::Key_Return);
        EXPECT_EQ(text->toPlainText(), "\n");
        d.click("B_OK");
        EXPECT_FALSE(d.isOpen());
    });
    // Runs the queued script against the dialog; its OK click is what makes the result Accepted.
    EXPECT_EQ(ui::current().runModal(dialog), QDialog::Accepted);
}

} // namespace
