/*
 * Tests the group list and its detail form from the outside: buttons, keys and fields are driven
 * by a scripted user, and the outcome is read from the forms, from the record set q() and from the
 * database. List and detail form work on the same q(), so its state inside a script tells whether
 * the form is changing or inserting a group. Scripts, answers and file names have to be queued
 * before the action that needs them, and settings, rights or extra rows are put in place before
 * open() builds the list. Some tests skip the detail form and post through q() directly, to check
 * the rules applied at posting.
 */
#include "GroupBrowseFixture.h"

#include "groups/InactiveRows.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "support/Pdf.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"
#include "ui/QueryModel.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QToolButton>

namespace {

using State = db::Query::State;

TEST_F(GroupBrowse, NewGroupFromTheListIsStoredWithItsDefaults)
{
    open();
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Detalhe Grupo");
        EXPECT_EQ(QApplication::focusWidget(), &detailPart<ui::DBEdit>("DBEdit1"));
        d.click(QStringLiteral("b_Familia"));
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit1")).text(), "1");
        EXPECT_EQ(d.find<ui::DBText>(QStringLiteral("DBText1")).text(), "Materiais de escritório");
        // Choosing the family in the dialog proposes the next code just as leaving the field does.
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), "8");
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
        d.choose(QStringLiteral("DBComboBox1"), QStringLiteral("Terca"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    // Queued second because the family dialog opens from inside the first script, at the click on
    // b_Familia; formsShown() below confirms that order.
    user->onForm(pickByWord(QStringLiteral("escrit")));
    browseDriver().click(QStringLiteral("B_Novo"));

    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2"}));
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(storedColumn(1, 8, "nome || '|' || semana_compra"), "Material de desenho|Terca");
    // concat_ws leaves out nulls, so the two columns expected to be null are turned into -1 to
    // keep their place. A null in one of the others would shorten the text and fail the
    // comparison.
    EXPECT_EQ(storedColumn(1, 8,
                           "concat_ws('|', ativo, indice_tolerancia, margem, gera_solicitacao_automatica, "
                           "exportar_modulo_pdv, utiliza_custo_venda_produto, coalesce(conta_contabil, -1), "
                           "coalesce(id_historico, -1))"),
              "1|0.00|0.00|0|0|0|-1|-1");
    EXPECT_EQ(q().state(), State::Browse);
    EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "N");
    EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "N");
}

// Leaving the family proposes the code after the family's highest one.
TEST_F(GroupBrowse, FamilyExitProposesTheNextCode)
{
    struct Case {
        const char* family;
        const char* name;
        const char* code;
    };
    // Family 1 proposes 8. A family without groups starts at 0, not 1, and an unknown family also
    // gets 0, with an empty name.
    const Case cases[] = {{"1", "Materiais de escritório", "8"}, {"5", "Família sem grupos", "0"}, {"99", "", "0"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        user->onForm([&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit1"), QString::fromLatin1(c.family));
            EXPECT_EQ(d.find<ui::DBText>(QStringLiteral("DBText1")).text(), QString::fromUtf8(c.name));
            EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), QString::fromLatin1(c.code));
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        browseDriver().click(QStringLiteral("B_Novo"));
    }
    EXPECT_EQ(user->unplanned(), 0);
    // Every form was left with "No", so none of the proposed codes may have become a stored group.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo")), 9);
}

// A stored group keeps its family and its way of keeping the sales cost; a new one chooses them.
TEST_F(GroupBrowse, HeaderFollowsTheRecordState)
{
    open();
    auto expectHeader = [&](bool isNew) {
        // isNew is captured by value because the script runs after expectHeader has returned; a
        // reference to the parameter would dangle by then.
        return [&, isNew](testsupport::FormDriver& d) {
            EXPECT_EQ(detailPart<ui::DBEdit>("DBEdit1").isReadOnly(), !isNew);
            EXPECT_EQ(detailPart<QToolButton>("b_Familia").isEnabled(), isNew);
            EXPECT_EQ(detailPart<ui::DBCheckBox>("DBCheckBox3").isEnabled(), isNew);
            // Company 1 is not in the agricultural line of business and has point-of-sale parameters.
            EXPECT_FALSE(detailPart<ui::DBEdit>("DBEdit9").isVisible());
            EXPECT_TRUE(detailPart<QWidget>("pnlMargemLucro").isVisible());
            EXPECT_EQ(detailPart<QTabWidget>("PageControl1").currentWidget(), &detailPart<QWidget>("TabSheet3"));
            // On a new group this key opens the family lookup, which uses the "limpeza" script
            // queued below. For the stored group no such script is queued, and formsShown() must
            // list the dialog just once.
            d.key(QStringLiteral("DBEdit1"), Qt::Key_F3);   // no lookup on a stored group
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
        };
    };
    user->onForm(expectHeader(true));
    user->onForm(pickByWord(QStringLiteral("limpeza")));
    browseDriver().click(QStringLiteral("B_Novo"));
    edit(QStringLiteral("Papelaria"), expectHeader(false));
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2", "F_Grupo_Detalhe"}));
}

// With a single stock account per group the typed number becomes the account id when the group
// is posted; an account with sub-accounts is refused.
TEST_F(GroupBrowse, StockAccountIsResolvedWhenTheGroupIsPosted)
{
    struct Case {
        const char* number;
        bool refused;
        const char* account;   // stored afterwards
    };
    // Account 4 is the starting point each time. 114 is refused and 4 stays; 11402 is stored as id
    // 5; 99999 matches no account, so the column ends up null, which storedColumn() returns as "",
    // and no message is shown.
    const Case cases[] = {{"114", true, "4"}, {"11402", false, "5"}, {"99999", false, ""}};
    // "0" selects the single account per group, the setting under which the form shows Panel6 in
    // place of Panel5.
    config("utiliza_grupo_contas", "0");
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        user->clearMessages();
        // Each case from the same stored account, read anew.
        db.exec(QStringLiteral("UPDATE valna_mat.grupo SET conta_contabil = 4 WHERE codigo_familia = 1 AND codigo_grupo = 1"));
        // The update above goes past q(), which would otherwise keep the rows it has already read,
        // with the account left by the previous case.
        q().close();
        q().open();
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            EXPECT_TRUE(detailPart<QWidget>("Panel6").isVisible());
            EXPECT_FALSE(detailPart<QWidget>("Panel5").isVisible());
            d.enter(QStringLiteral("DBEdit5"), QString::fromLatin1(c.number));
            d.click(QStringLiteral("B_Grava"));
            EXPECT_EQ(d.isOpen(), c.refused);
            // A refused save leaves the form open with its changes pending, so the script has to
            // leave it itself. That close brings the second message expected below.
            if (d.isOpen()) {
                EXPECT_EQ(q().state(), State::Edit);
                user->answer(ui::Answer::No);
                d.click(QStringLiteral("B_Sair"));
            }
        });
        EXPECT_EQ(storedColumn(1, 1, "conta_contabil"), c.account);
        EXPECT_EQ(user->messageTexts(),
                  c.refused ? QStringList({"A conta de estoque não é do último nível !",
                                           "Dados alterados. Deseja gravar o registro?"})
                             : QStringList{});
    }
}

// Only with a single stock account per group is the account checked.
TEST_F(GroupBrowse, AccountsKeptPerCompanyAreNotChecked)
{
    open();
    q().edit();
    // The same number is refused in the test above; here the post goes through and the stored
    // account id stays 4.
    q().fieldByName("NUMERO_CONTA").setAsFloat(114);
    q().post();
    EXPECT_EQ(q().fieldByName("CONTA_CONTABIL").asFloat(), 4.0) << "the group's account stays";
    // Drops the posted change again, so that nothing of it is left pending in the record set.
    q().cancelUpdates();
}

TEST_F(GroupBrowse, HistoryCodeBecomesItsIdWhenPosted)
{
    open();
    ASSERT_TRUE(q().locate("NOME_GRUPO", QStringLiteral("Informática")));
    q().edit();
    q().fieldByName("CODIGO_HISTORICO").setAsFloat(103);
    q().post();
    EXPECT_EQ(q().fieldByName("ID_HISTORICO").asFloat(), 3.0);
    q().edit();
    // Emptying the code must empty the id too, rather than leave the 3 from the previous post
    // behind.
    q().fieldByName("CODIGO_HISTORICO").clear();
    q().post();
    EXPECT_TRUE(q().fieldByName("ID_HISTORICO").isNull());
    q().cancelUpdates();
}

// Changing the name or the code marks the group for publication; other changes do not.
TEST_F(GroupBrowse, NameOrCodeChangeMarksThePublication)
{
    struct Case {
        const char* field;
        QVariant value;
        const char* webHooks;
    };
    // The last case assigns the name the group already has and expects "N": what counts is a
    // different value, not the assignment.
    const Case cases[] = {{"NOME_GRUPO", QStringLiteral("Papelaria fina"), "S"},
                          {"CODIGO_GRUPO", 9.0, "S"},
                          {"INDICE_TOLERANCIA", 7.0, "N"},
                          {"NOME_GRUPO", QStringLiteral("Papelaria"), "N"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(q().locate("NOME_GRUPO", QStringLiteral("Papelaria")));
        // Reset by hand, because no detail form is opened here to do it. Otherwise the "S" of the
        // first two cases would still be there when INDICE_TOLERANCIA is posted.
        F_Grupo_Detalhe->EnviaWebHooks = QStringLiteral("N");
        q().edit();
        q().fieldByName(QString::fromLatin1(c.field)).setValue(c.value);
        q().post();
        EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, c.webHooks);
        // Brings the old name and code back, so the next case finds "Papelaria" again although the
        // first one posted "Papelaria fina".
        q().cancelUpdates();
    }
}

// 100% is the most; a save started with the focus still in the field is refused as well.
TEST_F(GroupBrowse, ToleranceAboveAHundredIsRefused)
{
    const QString warning = QStringLiteral("O valor digitado não pode ser maior que 100%");
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("100"));
        EXPECT_TRUE(user->messages().empty());

        // enter() also leaves the field, which is what triggers the check: the warning is there
        // before any button is clicked. The decimal sign is a comma.
        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("100,5"));
        EXPECT_EQ(user->messageTexts(), QStringList{warning});
        EXPECT_EQ(QApplication::focusWidget(), &detailPart<ui::DBEdit>("DBEdit4"));

        // The focus was put back into the field, so the save has to check it once more: a second
        // warning, and the form stays open.
        d.click(QStringLiteral("B_Grava"));
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(user->messageTexts(), QStringList({warning, warning}));
        EXPECT_EQ(QApplication::focusWidget(), &detailPart<ui::DBEdit>("DBEdit4"));

        // type() leaves the focus in the field, so the save itself has to take over the corrected
        // text.
        d.type(QStringLiteral("DBEdit4"), QStringLiteral("100"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedColumn(1, 1, "indice_tolerancia"), "100.00");
    EXPECT_EQ(user->messages().size(), 2u);
}

// A group started with Novo inside a showing opened for a change is a new group.
TEST_F(GroupBrowse, NovoInsideAChangeStartsAnInsert)
{
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "U");
        // This rename is still pending when B_Novo is clicked and must be stored by it. The "No"
        // further down then drops only the new group, so "Papelaria geral" remains in the
        // database.
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria geral"));
        d.click(QStringLiteral("B_Novo"));
        EXPECT_EQ(q().state(), State::Insert);
        EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "I");
        EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "S");
        EXPECT_FALSE(detailPart<ui::DBEdit>("DBEdit1").isReadOnly());
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria geral");
    EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "N");
}

// Cancel on the close question keeps the showing as it was: the later save is still a change.
TEST_F(GroupBrowse, CancelledCloseKeepsTheOperation)
{
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria geral"));
        user->answer(ui::Answer::Cancel);
        d.click(QStringLiteral("B_Sair"));
        // A failing ASSERT returns from this script only, not from the test; the checks after
        // edit() would still run.
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "U");
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria geral");
    EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "N");
    // Posting a changed name sets this to "S", so "N" shows that it has been reset by the time the
    // form has closed.
    EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "N");
}

// Text typed into a field and not yet left is a change at close: the question is asked and
// "Yes" stores it, whether the form closes with "&Sair", Escape or the window's own button.
TEST_F(GroupBrowse, TextNotYetLeftIsAskedForAtClose)
{
    using Closing = std::function<void(testsupport::FormDriver&)>;
    // Each label is also the new name typed in its case, so the stored name tells which way of
    // closing saved it.
    const std::pair<const char*, Closing> closings[] = {
        {"Papelaria (Sair)", [](testsupport::FormDriver& d) { d.click(QStringLiteral("B_Sair")); }},
        {"Papelaria (Escape)", [](testsupport::FormDriver& d) { d.key(Qt::Key_Escape); }},
        {"Papelaria (janela)", [](testsupport::FormDriver& d) { d.form().close(); }},
    };
    open();
    QString current = QStringLiteral("Papelaria");
    for (const auto& [name, closeForm] : closings) {
        SCOPED_TRACE(name);
        user->clearMessages();
        edit(current, [&](testsupport::FormDriver& d) {
            // type() and not enter(): leaving the field would hand the text over before the close,
            // and the case under test would be gone.
            d.type(QStringLiteral("DBEdit3"), QString::fromUtf8(name));
            user->answer(ui::Answer::Yes);
            closeForm(d);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(user->messageTexts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        EXPECT_EQ(storedColumn(1, 1, "nome"), QString::fromUtf8(name));
        // edit() finds the group by name, and the name has just been changed in the database, so
        // the next case must look for the new one.
        current = QString::fromUtf8(name);
    }
}

// The account columns and the fifth title follow the configuration, on the list and on the
// detail form.
TEST_F(GroupBrowse, ConfigurationShapesTheListAndTheForm)
{
    struct Case {
        const char* groupAccounts;
        const char* unifiedChart;
        bool accountsListed;
        const char* fifthTitle;
        bool singleAccount;
        bool unifiedConsumption;
    };
    // NULL goes into the UPDATE without quotes and so leaves the setting unset. Unset is not the
    // same as either value of utiliza_grupo_contas: the list shows the account columns as with
    // "0", while the form shows Panel5 as with "1".
    const Case cases[] = {{"1", "0", false, "Empenho", false, false},
                          {"0", "1", true, "Conta Contábil", true, true},
                          {"NULL", "NULL", true, "Empenho", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupAccounts);
        config("utiliza_grupo_contas", c.groupAccounts);
        config("plano_contas_unificado", c.unifiedChart);
        // Builds a new browse for each case, after its settings are written, so nothing is carried
        // over from the case before.
        open();
        const ui::DBGrid& grid = browseDriver().find<ui::DBGrid>(QStringLiteral("DBGrid1"));
        // A hidden column still exists in the grid but has width 0, which is how the test tells it
        // from a listed one.
        EXPECT_EQ(grid.columnWidth(6) > 0, c.accountsListed);
        EXPECT_EQ(grid.columnWidth(7) > 0, c.accountsListed);
        EXPECT_EQ(grid.model()->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8(c.fifthTitle));
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver&) {
            EXPECT_EQ(detailPart<QWidget>("Panel6").isVisible(), c.singleAccount);
            EXPECT_EQ(detailPart<QWidget>("Panel5").isVisible(), !c.singleAccount);
            const QTabWidget& tabs = detailPart<QTabWidget>("PageControl1");
            // The two tabs exclude each other. Both pages stay in the tab widget when hidden, so
            // indexOf() still finds them.
            EXPECT_EQ(tabs.isTabVisible(tabs.indexOf(&detailPart<QWidget>("TabSheet4"))), !c.unifiedConsumption);
            EXPECT_EQ(tabs.isTabVisible(tabs.indexOf(&detailPart<QWidget>("TabSheet5"))), c.unifiedConsumption);
        });
    }
}

TEST_F(GroupBrowse, StatusButtonsShowActiveOrInactiveGroups)
{
    open();
    auto listedNames = [&] {
        QStringList names;
        const ui::QueryModel& model = browseDriver().find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            names << model.index(row, 3).data().toString();
            // Each row's mark must agree with the button now checked. An empty list would pass
            // this unnoticed, which is why the callers also compare the size or the names.
            EXPECT_EQ(groups::InactiveRows::isInactive(model.index(row, 0)),
                      browseDriver().find<QRadioButton>(QStringLiteral("RB_Inativo")).isChecked());
        }
        return names;
    };
    EXPECT_EQ(listedNames().size(), 6);
    browseDriver().check(QStringLiteral("RB_Inativo"));
    EXPECT_EQ(listedNames(), QStringList({"Descontinuados", "Defensivos"}));
    browseDriver().check(QStringLiteral("RB_Ativo"));
    EXPECT_EQ(listedNames().size(), 6);
}

// "&Imprime" lists the groups the browse shows; "Exportar CSV…" of its menu writes the same
// columns for a spreadsheet.
TEST_F(GroupBrowse, PrintsAndExportsWhatTheListShows)
{
    open();
    QTemporaryDir dir;
    const testsupport::Pdf pdf{dir.filePath(QStringLiteral("grupos.pdf"))};
    {
        // The block ends the printing objects before the PDF is read. They go in reverse order, so
        // the services that hold a pointer to the output are gone before the output itself.
        report::PdfFileOutput out(pdf.fileName);
        const runtime::Services printing({.printer = &out});
        browseDriver().trigger(QStringLiteral("Imprime2"));
        EXPECT_EQ(out.previewed(), 1);
    }
    const QString text = pdf.flatText();
    // Titles and the first row are expected as one running text, which checks the column order and
    // the decimal comma together.
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Grupos Código Família Código Grupo Empenho Índice Tolerância "
                                             "1 Materiais de escritório 1 Papelaria Material de expediente 5,00")))
        << text.toStdString();

    user->answerFileName(dir.filePath(QStringLiteral("grupos.csv")));
    browseDriver().trigger(QStringLiteral("ExportarCSV2"));
    QFile csv(dir.filePath(QStringLiteral("grupos.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The three bytes skipped are the UTF-8 mark checked above. The file was opened without text
    // mode, so the line ends arrive as written, and the last one yields an empty eighth entry.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8) << "titles, six groups and the end of the last line";
    // Columns are separated by semicolons, since the numbers contain a comma, as in 5,00.
    EXPECT_EQ(lines[0], QStringLiteral("Código;Família;Código;Grupo;Empenho;Índice Tolerância"));
    EXPECT_EQ(lines[1], QStringLiteral("1;Materiais de escritório;1;Papelaria;Material de expediente;5,00"));
}

// Without the insert and delete rights, neither the buttons nor their keys start anything.
TEST_F(GroupBrowse, RightsGovernButtonsAndKeys)
{
    // Replaces the session made in SetUp(). It has to come before open(), so that the browse is
    // built under this user's rights.
    login(QStringLiteral("valna_consulta"));
    open();
    EXPECT_FALSE(browseDriver().find<QToolButton>(QStringLiteral("B_Novo")).isEnabled());
    EXPECT_FALSE(browse->findChild<QAction*>(QStringLiteral("NovoIns1"))->isEnabled());
    EXPECT_FALSE(browseDriver().find<QToolButton>(QStringLiteral("B_Exclui")).isEnabled());
    EXPECT_FALSE(browse->findChild<QAction*>(QStringLiteral("Exclui2"))->isEnabled());
    EXPECT_EQ(browseDriver().find<QToolButton>(QStringLiteral("B_Altera")).text(), "&Visualiza");
    // No script is queued for these keys; the two checks below show that neither a form nor a
    // deletion question came up.
    browseDriver().key(QStringLiteral("DBGrid1"), Qt::Key_Insert);
    browseDriver().key(QStringLiteral("DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(user->formsShown().isEmpty());
    EXPECT_TRUE(user->messages().empty());

    // Enter opens the current group (view-only for this user).
    user->onForm([](testsupport::FormDriver& d) { EXPECT_FALSE(d.find<QToolButton>(QStringLiteral("B_Grava")).isEnabled()); });
    browseDriver().key(QStringLiteral("DBGrid1"), Qt::Key_Return);
    EXPECT_EQ(user->formsShown(), QStringList{"F_Grupo_Detalhe"});
}

// A long list opens with its first rows only; the rest comes as it is read, also when a change
// is saved before, and in family order, by code within a family.
TEST_F(GroupBrowse, ALongListShowsItsFirstRowsAtOnce)
{
    // The codes are inserted from 1000 down to 1, the reverse of the order expected at the end, so
    // rows returned simply as they were stored would fail the last loop.
    db.exec(QStringLiteral("INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (900, 'Volume');"
                           "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome)"
                           " SELECT 900, 1001 - g, 'Volume ' || (1001 - g) FROM generate_series(1, 1000) g"));
    // The insert does not name ativo, so the new groups count as active through the column's
    // default.
    const int activeCount = db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE ativo = 1"));
    open();
    EXPECT_TRUE(q().canFetchMore());
    EXPECT_LT(browseDriver().find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel().rowCount(), activeCount);

    const QString firstName = q().fieldByName(QStringLiteral("NOME_GRUPO")).asString();
    // The first row is changed while most of the list is still unread, so the save has to work on
    // a partly loaded record set and touch just this one group.
    edit(firstName, [](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Renomeado"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE nome = 'Renomeado'")), 1);
    // The record set must now account for every active group, although only part of them had been
    // read when the list opened.
    EXPECT_EQ(q().recordCount(), activeCount);
    // locate() has to stop at the family's first row, code 1, for the walk below to meet all 1000
    // codes in order; ASSERT ends it at the first one out of place.
    ASSERT_TRUE(q().locate(QStringLiteral("CODIGO_FAMILIA"), 900));
    for (int code = 1; code <= 1000; ++code, q().next())
        ASSERT_EQ(q().fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), code);
}
} // namespace
