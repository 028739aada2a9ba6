/*
 * Drives the group list and its detail form as a user would, and checks what reaches the screen,
 * the query and the table valna_mat.grupo. A typical test plans handlers and answers on `user` and
 * then acts on the list; the forms and questions this opens take them in the order planned, so
 * planning has to come first. List and form work on one query, reached through q(), while
 * F_Grupo_Detalhe holds the operation and the publication flag, still readable after a showing
 * ends. Some tests post on q() with no form open, to see the rules of posting alone.
 */
#include "GruposFixture.h"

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

// Two forms open, one inside the other: B_Novo shows the detail form, and its b_Familia button
// shows the search form. The handlers are planned in that order, before the click that starts it
// all, so the outer one is served first.
TEST_F(Grupos, NewGroupFromTheListIsStoredWithItsDefaults)
{
    abre();
    user->onForm([&](testsupport::FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Detalhe Grupo");
        EXPECT_EQ(QApplication::focusWidget(), &parte<ui::DBEdit>("DBEdit1"));
        d.click(QStringLiteral("b_Familia"));
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit1")).text(), "1");
        EXPECT_EQ(d.find<ui::DBText>(QStringLiteral("DBText1")).text(), "Materiais de escritório");
        // The highest code stored in family 1 is 7, so 8 is proposed as soon as the search has
        // filled in the family.
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), "8");
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
        d.choose(QStringLiteral("DBComboBox1"), QStringLiteral("Terca"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    user->onForm(escolhe(QStringLiteral("escrit")));
    lista().click(QStringLiteral("B_Novo"));

    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2"}));
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(coluna(1, 8, "nome || '|' || semana_compra"), "Material de desenho|Terca");
    // concat_ws skips nulls, so a null account or history would vanish from the text instead of
    // showing. The coalesce to -1 keeps all eight values in place, and the two closing -1 mean
    // that neither column was filled.
    EXPECT_EQ(coluna(1, 8,
                     "concat_ws('|', ativo, indice_tolerancia, margem, gera_solicitacao_automatica, "
                     "exportar_modulo_pdv, utiliza_custo_venda_produto, coalesce(conta_contabil, -1), "
                     "coalesce(id_historico, -1))"),
              "1|0.00|0.00|0|0|0|-1|-1");
    // A finished save leaves nothing behind for the next showing: the query is out of insert
    // state, and the operation and the publication flag are back at "N".
    EXPECT_EQ(q().state(), State::Browse);
    EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "N");
    EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "N");
}

// Leaving the family proposes the code after the family's highest one.
TEST_F(Grupos, FamilyExitProposesTheNextCode)
{
    struct Case {
        const char* familia;
        const char* nome;
        const char* codigo;
    };
    // Family 1 goes up to group 7 and gives 8. Family 5 exists without groups and starts at 0.
    // Family 99 is not stored, which leaves the name blank and still proposes 0.
    const Case cases[] = {{"1", "Materiais de escritório", "8"}, {"5", "Família sem grupos", "0"}, {"99", "", "0"}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.familia);
        user->onForm([&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit1"), QString::fromLatin1(c.familia));
            EXPECT_EQ(d.find<ui::DBText>(QStringLiteral("DBText1")).text(), QString::fromUtf8(c.nome));
            EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), QString::fromLatin1(c.codigo));
            // The answer is planned before the click because the question comes up while B_Sair is
            // still being handled. "No" drops the new group.
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        lista().click(QStringLiteral("B_Novo"));
    }
    EXPECT_EQ(user->unplanned(), 0);
    // Three new groups were begun and dropped, so the table still has the nine rows it started
    // with.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo")), 9);
}

// A stored group keeps its family and its way of keeping the sales cost; a new one chooses them.
TEST_F(Grupos, HeaderFollowsTheRecordState)
{
    abre();
    auto confere = [&](bool novo) {
        // The handler runs after confere() has returned, so it needs its own copy of `novo`; a
        // reference to the parameter would dangle by then.
        return [&, novo](testsupport::FormDriver& d) {
            EXPECT_EQ(parte<ui::DBEdit>("DBEdit1").isReadOnly(), !novo);
            EXPECT_EQ(parte<QToolButton>("b_Familia").isEnabled(), novo);
            EXPECT_EQ(parte<ui::DBCheckBox>("DBCheckBox3").isEnabled(), novo);
            // Company 1 is not in the agricultural line of business and has point-of-sale parameters.
            EXPECT_FALSE(parte<ui::DBEdit>("DBEdit9").isVisible());
            EXPECT_TRUE(parte<QWidget>("pnlMargemLucro").isVisible());
            EXPECT_EQ(parte<QTabWidget>("PageControl1").currentWidget(), &parte<QWidget>("TabSheet3"));
            d.key(QStringLiteral("DBEdit1"), Qt::Key_F3);   // no lookup on a stored group
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
        };
    };
    user->onForm(confere(true));
    // This second handler serves the search that F3 opens on a new group. For the stored group
    // below no such handler is planned, and the list of forms shown at the end has a single
    // F_PesquisaGlobal2.
    user->onForm(escolhe(QStringLiteral("limpeza")));
    lista().click(QStringLiteral("B_Novo"));
    altera(QStringLiteral("Papelaria"), confere(false));
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2", "F_Grupo_Detalhe"}));
}

// With a single stock account per group the typed number becomes the account id when the group
// is posted; an account with sub-accounts is refused.
TEST_F(Grupos, StockAccountIsResolvedWhenTheGroupIsPosted)
{
    struct Case {
        const char* numero;
        bool recusada;
        const char* conta;   // stored afterwards
    };
    // The group starts with account id 4. Number 114 is refused, so the 4 stays; 11402 is stored
    // as id 5; 99999 is accepted but leaves the group without an account.
    const Case cases[] = {{"114", true, "4"}, {"11402", false, "5"}, {"99999", false, ""}};
    config("utiliza_grupo_contas", "0");
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        user->clearMessages();
        // Puts the starting account back for each case, since an earlier one may have stored
        // another: after 11402 the column holds 5.
        db.exec(QStringLiteral("UPDATE valna_mat.grupo SET conta_contabil = 4 WHERE codigo_familia = 1 AND codigo_grupo = 1"));
        altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            EXPECT_TRUE(parte<QWidget>("Panel6").isVisible());
            EXPECT_FALSE(parte<QWidget>("Panel5").isVisible());
            d.enter(QStringLiteral("DBEdit5"), QString::fromLatin1(c.numero));
            d.click(QStringLiteral("B_Grava"));
            EXPECT_EQ(d.isOpen(), c.recusada);
            // An accepted save closes the form by itself. After a refusal it is still open in edit
            // state, so the handler has to leave it with "No", which adds the close question to
            // the messages expected below.
            if (d.isOpen()) {
                EXPECT_EQ(q().state(), State::Edit);
                user->answer(ui::Answer::No);
                d.click(QStringLiteral("B_Sair"));
            }
        });
        EXPECT_EQ(coluna(1, 1, "conta_contabil"), c.conta);
        EXPECT_EQ(user->messageTexts(),
                  c.recusada ? QStringList({"A conta de estoque não é do último nível !",
                                            "Dados alterados. Deseja gravar o registro?"})
                             : QStringList{});
    }
}

// Only with a single stock account per group is the account checked.
TEST_F(Grupos, AccountsKeptPerCompanyAreNotChecked)
{
    abre();
    q().edit();
    // The same number is refused in the test above, where utiliza_grupo_contas is "0". Here the
    // post goes through and the typed number is not turned into an account id.
    q().fieldByName("NUMERO_CONTA").setAsFloat(114);
    q().post();
    EXPECT_EQ(q().fieldByName("CONTA_CONTABIL").asFloat(), 4.0) << "the group's account stays";
    q().cancelUpdates();
}

// The user types a history's code, but the group keeps its id, which is worked out on posting:
// code 103 becomes id 3. An emptied code has to empty the id too, or the group would keep a
// history the form no longer shows.
TEST_F(Grupos, HistoryCodeBecomesItsIdWhenPosted)
{
    abre();
    ASSERT_TRUE(q().locate("NOME_GRUPO", QStringLiteral("Informática")));
    q().edit();
    q().fieldByName("CODIGO_HISTORICO").setAsFloat(103);
    q().post();
    EXPECT_EQ(q().fieldByName("ID_HISTORICO").asFloat(), 3.0);
    q().edit();
    q().fieldByName("CODIGO_HISTORICO").clear();
    q().post();
    EXPECT_TRUE(q().fieldByName("ID_HISTORICO").isNull());
    q().cancelUpdates();
}

// Changing the name or the code marks the group for publication; other changes do not.
TEST_F(Grupos, NameOrCodeChangeMarksThePublication)
{
    struct Case {
        const char* campo;
        QVariant valor;
        const char* envia;
    };
    // The last case assigns the name the group already has. It expects "N", so what counts is a
    // different value and not the mere assignment.
    const Case cases[] = {{"NOME_GRUPO", QStringLiteral("Papelaria fina"), "S"},
                          {"CODIGO_GRUPO", 9.0, "S"},
                          {"INDICE_TOLERANCIA", 7.0, "N"},
                          {"NOME_GRUPO", QStringLiteral("Papelaria"), "N"}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo);
        ASSERT_TRUE(q().locate("NOME_GRUPO", QStringLiteral("Papelaria")));
        // The first two cases leave the flag at "S". Without this reset, the cases that expect "N"
        // would read a mark left by an earlier one.
        F_Grupo_Detalhe->EnviaWebHooks = QStringLiteral("N");
        q().edit();
        q().fieldByName(QString::fromLatin1(c.campo)).setValue(c.valor);
        q().post();
        EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, c.envia);
        // Takes the posted change back out of the query. Otherwise the name from the first case,
        // "Papelaria fina", would stay and the next locate of "Papelaria" would fail.
        q().cancelUpdates();
    }
}

// 100% is the most; a save started with the focus still in the field is refused as well.
TEST_F(Grupos, ToleranceAboveAHundredIsRefused)
{
    const QString aviso = QStringLiteral("O valor digitado não pode ser maior que 100%");
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        // The limit itself is allowed: 100 passes without a message, while 100,5 below, written
        // with a decimal comma, is refused.
        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("100"));
        EXPECT_TRUE(user->messages().empty());

        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("100,5"));
        EXPECT_EQ(user->messageTexts(), QStringList{aviso});
        EXPECT_EQ(QApplication::focusWidget(), &parte<ui::DBEdit>("DBEdit4"));

        // The focus is still in the field with the refused value, so the save runs into the same
        // check. It warns a second time, keeps the form open and puts the focus back.
        d.click(QStringLiteral("B_Grava"));
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(user->messageTexts(), QStringList({aviso, aviso}));
        EXPECT_EQ(QApplication::focusWidget(), &parte<ui::DBEdit>("DBEdit4"));

        // type() leaves the focus in the field, unlike enter(), so the corrected value has to be
        // taken over by the save itself.
        d.type(QStringLiteral("DBEdit4"), QStringLiteral("100"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(coluna(1, 1, "indice_tolerancia"), "100.00");
    // Still the two warnings from before: the corrected save added none.
    EXPECT_EQ(user->messages().size(), 2u);
}

// A group started with Novo inside a showing opened for a change is a new group.
TEST_F(Grupos, NovoInsideAChangeStartsAnInsert)
{
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "U");
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria geral"));
        d.click(QStringLiteral("B_Novo"));
        EXPECT_EQ(q().state(), State::Insert);
        // The operation changes from "U" to "I" within one showing, so a later save treats the
        // record as new and not as a change of Papelaria.
        EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "I");
        EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "S");
        EXPECT_FALSE(parte<ui::DBEdit>("DBEdit1").isReadOnly());
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    // "No" dropped only the new group. The rename had already been stored when B_Novo left the
    // first record.
    EXPECT_EQ(coluna(1, 1, "nome"), "Papelaria geral");
    EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "N");
}

// Cancel on the close question keeps the showing as it was: the later save is still a change.
TEST_F(Grupos, CancelledCloseKeepsTheOperation)
{
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria geral"));
        user->answer(ui::Answer::Cancel);
        d.click(QStringLiteral("B_Sair"));
        // A failed ASSERT returns from this handler only; the checks after altera() would still
        // run.
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "U");
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(coluna(1, 1, "nome"), "Papelaria geral");
    EXPECT_EQ(F_Grupo_Detalhe->Tipo_Operacao, "N");
    EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "N");
}

// Text typed into a field and not yet left is a change at close: the question is asked and
// "Yes" stores it, whether the form closes with "&Sair", Escape or the window's own button.
TEST_F(Grupos, TextNotYetLeftIsAskedForAtClose)
{
    using Fecho = std::function<void(testsupport::FormDriver&)>;
    // Each way of closing comes with a name of its own, so the stored name shows which one did the
    // saving.
    const std::pair<const char*, Fecho> fechos[] = {
        {"Papelaria (Sair)", [](testsupport::FormDriver& d) { d.click(QStringLiteral("B_Sair")); }},
        {"Papelaria (Escape)", [](testsupport::FormDriver& d) { d.key(Qt::Key_Escape); }},
        {"Papelaria (janela)", [](testsupport::FormDriver& d) { d.form().close(); }},
    };
    abre();
    QString atual = QStringLiteral("Papelaria");
    for (const auto& [nome, fecha] : fechos) {
        SCOPED_TRACE(nome);
        user->clearMessages();
        altera(atual, [&](testsupport::FormDriver& d) {
            // type() rather than enter(): the text must still be in the field, not yet handed to
            // the record, when the form is asked to close.
            d.type(QStringLiteral("DBEdit3"), QString::fromUtf8(nome));
            user->answer(ui::Answer::Yes);
            fecha(d);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(user->messageTexts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        EXPECT_EQ(coluna(1, 1, "nome"), QString::fromUtf8(nome));
        // The group now carries the name just stored, and the next turn has to look it up under
        // that one.
        atual = QString::fromUtf8(nome);
    }
}

// The account columns and the fifth title follow the configuration, on the list and on the
// detail form.
TEST_F(Grupos, ConfigurationShapesTheListAndTheForm)
{
    struct Case {
        const char* utilizaGrupoContas;
        const char* planoUnificado;
        bool contasNaLista;
        const char* quintoTitulo;
        bool contaUnica;
        bool consumoUnificado;
    };
    // A null utiliza_grupo_contas counts differently in the two places: the list shows the account
    // columns as for "0", but the form shows Panel5 as for "1". A null plano_contas_unificado acts
    // like "0" in both, with the title "Empenho" and TabSheet4.
    const Case cases[] = {{"1", "0", false, "Empenho", false, false},
                          {"0", "1", true, "Conta Contábil", true, true},
                          {"NULL", "NULL", true, "Empenho", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utilizaGrupoContas);
        config("utiliza_grupo_contas", c.utilizaGrupoContas);
        config("plano_contas_unificado", c.planoUnificado);
        // The list is opened again once the settings are written, so the grid and the form checked
        // next belong to this case.
        abre();
        const ui::DBGrid& grid = lista().find<ui::DBGrid>(QStringLiteral("DBGrid1"));
        EXPECT_EQ(grid.columnWidth(6) > 0, c.contasNaLista);
        EXPECT_EQ(grid.columnWidth(7) > 0, c.contasNaLista);
        EXPECT_EQ(grid.model()->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8(c.quintoTitulo));
        altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver&) {
            EXPECT_EQ(parte<QWidget>("Panel6").isVisible(), c.contaUnica);
            EXPECT_EQ(parte<QWidget>("Panel5").isVisible(), !c.contaUnica);
            const QTabWidget& abas = parte<QTabWidget>("PageControl1");
            // Asks for the tab and not for the page: a page that is not the current one is hidden
            // anyway, so its own isVisible() would say nothing about the setting.
            EXPECT_EQ(abas.isTabVisible(abas.indexOf(&parte<QWidget>("TabSheet4"))), !c.consumoUnificado);
            EXPECT_EQ(abas.isTabVisible(abas.indexOf(&parte<QWidget>("TabSheet5"))), c.consumoUnificado);
        });
    }
}

TEST_F(Grupos, StatusButtonsShowActiveOrInactiveGroups)
{
    abre();
    auto linhas = [&] {
        QStringList nomes;
        const ui::QueryModel& model = lista().find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            nomes << model.index(row, 3).data().toString();
            // Checks every row against the button selected at the moment, so the greying rule and
            // the filter must agree. EXPECT is needed here, as ASSERT cannot be used in a function
            // that returns a value.
            EXPECT_EQ(groups::InactiveRows::isInactive(model.index(row, 0)),
                      lista().find<QRadioButton>(QStringLiteral("RB_Inativo")).isChecked());
        }
        return nomes;
    };
    EXPECT_EQ(linhas().size(), 6);
    lista().check(QStringLiteral("RB_Inativo"));
    EXPECT_EQ(linhas(), QStringList({"Descontinuados", "Defensivos"}));
    lista().check(QStringLiteral("RB_Ativo"));
    EXPECT_EQ(linhas().size(), 6);
}

// "&Imprime" lists the groups the browse shows; "Exportar CSV…" of its menu writes the same
// columns for a spreadsheet.
TEST_F(Grupos, PrintsAndExportsWhatTheListShows)
{
    abre();
    QTemporaryDir dir;
    const testsupport::Pdf pdf{dir.filePath(QStringLiteral("grupos.pdf"))};
    {
        // `out` is declared before `printing`, which holds its address, and so outlives it. The
        // block ends both before the PDF is read.
        report::PdfFileOutput out(pdf.fileName);
        const runtime::Services printing({.printer = &out});
        lista().trigger(QStringLiteral("Imprime2"));
        EXPECT_EQ(out.previewed(), 1);
    }
    const QString text = pdf.flatText();
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Grupos Código Família Código Grupo Empenho Índice Tolerância "
                                             "1 Materiais de escritório 1 Papelaria Material de expediente 5,00")))
        << text.toStdString();

    user->answerFileName(dir.filePath(QStringLiteral("grupos.csv")));
    lista().trigger(QStringLiteral("ExportarCSV2"));
    QFile csv(dir.filePath(QStringLiteral("grupos.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the UTF-8 mark checked above and are not part of the first title.
    // Lines end in CR LF, the last one too, so splitting gives one empty piece at the end: 1 + 6 +
    // 1 = 8.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8) << "titles, six groups and the end of the last line";
    EXPECT_EQ(lines[0], QStringLiteral("Código;Família;Código;Grupo;Empenho;Índice Tolerância"));
    // Semicolons separate the columns, which leaves the decimal comma of 5,00 free to stand
    // unquoted.
    EXPECT_EQ(lines[1], QStringLiteral("1;Materiais de escritório;1;Papelaria;Material de expediente;5,00"));
}

// Without the insert and delete rights, neither the buttons nor their keys start anything.
TEST_F(Grupos, RightsGovernButtonsAndKeys)
{
    // The user changes before the list opens, so that the buttons and actions checked below are
    // set up under the new rights.
    login(QStringLiteral("valna_consulta"));
    abre();
    EXPECT_FALSE(lista().find<QToolButton>(QStringLiteral("B_Novo")).isEnabled());
    EXPECT_FALSE(browse->findChild<QAction*>(QStringLiteral("NovoIns1"))->isEnabled());
    EXPECT_FALSE(lista().find<QToolButton>(QStringLiteral("B_Exclui")).isEnabled());
    EXPECT_FALSE(browse->findChild<QAction*>(QStringLiteral("Exclui2"))->isEnabled());
    EXPECT_EQ(lista().find<QToolButton>(QStringLiteral("B_Altera")).text(), "&Visualiza");
    // Disabled buttons alone would not prove the keys dead, so both shortcuts are pressed on the
    // grid. No handler or answer is planned, and neither a form nor a message may appear.
    lista().key(QStringLiteral("DBGrid1"), Qt::Key_Insert);
    lista().key(QStringLiteral("DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(user->formsShown().isEmpty());
    EXPECT_TRUE(user->messages().empty());

    // Enter opens the current group (view-only for this user).
    user->onForm([](testsupport::FormDriver& d) { EXPECT_FALSE(d.find<QToolButton>(QStringLiteral("B_Grava")).isEnabled()); });
    lista().key(QStringLiteral("DBGrid1"), Qt::Key_Return);
    EXPECT_EQ(user->formsShown(), QStringList{"F_Grupo_Detalhe"});
}

// A long list opens with its first rows only; the rest comes as it is read, also when a change
// is saved before, and in family order, by code within a family.
TEST_F(Grupos, ALongListShowsItsFirstRowsAtOnce)
{
    // The codes go in backwards: g = 1 stores code 1000 and g = 1000 stores code 1. Rows read in
    // the order they were stored would therefore fail the ascending check at the end.
    db.exec(QStringLiteral("INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (900, 'Volume');"
                           "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome)"
                           " SELECT 900, 1001 - g, 'Volume ' || (1001 - g) FROM generate_series(1, 1000) g"));
    // Counted in the database, so the figure does not depend on how much the list has read.
    const int ativos = db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE ativo = 1"));
    abre();
    EXPECT_TRUE(q().canFetchMore());
    EXPECT_LT(lista().find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel().rowCount(), ativos);

    const QString primeiro = q().fieldByName(QStringLiteral("NOME_GRUPO")).asString();
    altera(primeiro, [](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Renomeado"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE nome = 'Renomeado'")), 1);
    // The save took place while only part of the list had been read; the count must still come to
    // all active groups, with none lost or doubled.
    EXPECT_EQ(q().recordCount(), ativos);
    ASSERT_TRUE(q().locate(QStringLiteral("CODIGO_FAMILIA"), 900));
    // locate() must stop at the family's first row, code 1. From there each next() has to bring
    // the following code up to 1000, so a gap, a repeat or a wrong order stops the test at once.
    for (int codigo = 1; codigo <= 1000; ++codigo, q().next())
        ASSERT_EQ(q().fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), codigo);
}
} // namespace
