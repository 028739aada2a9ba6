/*
 * Drives the subform that edits a group's account records and checks what it leaves in
 * valna_mat.grupo_conta_contabil. A test opens the browse, edits a group by name, and from the
 * detail's script opens the subform through change(), add() or a button. A script has to be queued
 * on the user before the click or key that shows its form, because it runs during that action and
 * has finished when the action returns. Forms therefore nest as lambdas inside lambdas, and what
 * an inner script collects can be checked on the next line. Stored results are read from the table
 * with SQL, apart from the form's own datasets.
 */
#include "GroupBrowseFixture.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountsTab.h"
#include "groups/TF_Grupo_Detalhe_Conta.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QApplication>
#include <QToolButton>

namespace {

using State = db::Query::State;

// Looked up again at each call instead of being kept, so no reference outlives the detail form it
// came from. The callers are scripts that run while that form is open.
db::Query& accountRows() { return detailPart<db::Query>("Q_GrupoConta"); }

QString textOf(testsupport::FormDriver& d, const char* name)
{
    return d.find<ui::DBText>(QString::fromLatin1(name)).text();
}

bool hasFocus(testsupport::FormDriver& d, const char* name)
{
    // Compares the address of the application's focused widget with the named one, so the answer
    // is also false when nothing has the focus.
    return QApplication::focusWidget() == &d.widget(QString::fromLatin1(name));
}

} // namespace

class Accounts : public GroupBrowse {
protected:
    // Columns of a group's account record for a company, "|"-separated, "-" for null ("<none>"
    // without the row).
    QString recordColumns(int family, int group, int company, std::initializer_list<const char*> columns)
    {
        QStringList texts;
        // concat_ws leaves nulls out, so without the coalesce an empty column would vanish and
        // shift the rest: 26, null, 28 would read "26|28" instead of "26|-|28". The cast to text
        // lets a column of another type take the "-" mark.
        for (const char* c : columns)
            texts << QStringLiteral("coalesce(%1::text, '-')").arg(QString::fromLatin1(c));
        return db.scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM valna_mat.grupo_conta_contabil "
                                        "WHERE codigo_familia = %2 AND codigo_grupo = %3 AND codigo_empresa = %4")
                             .arg(texts.join(QStringLiteral(", ")))
                             .arg(family)
                             .arg(group)
                             .arg(company));
    }
    // The whole stored record of group 1/1 for a company.
    QString wholeRecord(int company)
    {
        // The row as JSON carries all its columns, so comparing two such texts, taken before and
        // after, also shows a change in a column the test does not name.
        return db.scalar(QStringLiteral("SELECT row_to_json(g)::text FROM valna_mat.grupo_conta_contabil g "
                                        "WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = %1")
                             .arg(company));
    }
    // The subform on the group's record of a company, opened by a double click on the list.
    void change(testsupport::FormDriver& d, double company, testsupport::ScriptedUi::Script script)
    {
        // A failed ASSERT returns from this helper alone: no script is queued, no form opens, and
        // the calling script goes on with its next line.
        ASSERT_TRUE(accountRows().locate(QStringLiteral("CODIGO_EMPRESA"), company));
        user->onForm(std::move(script));
        // locate() has moved the dataset to the company's record, so recNo() is the grid row to
        // double-click.
        d.doubleClick(QStringLiteral("DBGrid4"), accountRows().recNo());
    }
    // The subform on a new record, opened by the list's button.
    void add(testsupport::FormDriver& d, testsupport::ScriptedUi::Script script)
    {
        user->onForm(std::move(script));
        d.click(QStringLiteral("b_AdicionaConta"));
    }
    // Account records of group 1/2 for each company, with nothing filled in.
    void recordsPerCompany()
    {
        // nextval runs once for each company selected, so each record gets its own id. Callers do
        // this before open(), so the records are there when the detail form lists them.
        db.exec(QStringLiteral("INSERT INTO valna_mat.grupo_conta_contabil "
                               "(id_grupo_conta_contabil, codigo_familia, codigo_grupo, codigo_empresa) "
                               "SELECT nextval('valna_mat.sq_grupo_conta_contabil'), 1, 2, codigo_empresa "
                               "FROM valna_fis.empresa"));
    }
    // Closes a subform whose changes are given up.
    void giveUp(testsupport::FormDriver& s)
    {
        // The answer is queued first because the click itself raises the question "Dados
        // alterados. Deseja gravar o registro?". A subform in which nothing was changed asks
        // nothing and is closed by a plain click on B_Sair.
        user->answer(ui::Answer::No);
        s.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(s.isOpen());
    }
};

// A record added with lookups and typed codes is stored with the ids they stand for; a change
// rewrites them (an emptied field becomes null) and a deletion asks first.
TEST_F(Accounts, RecordAddedChangedAndRemoved)
{
    // The order here is the order of the values in the expected strings below. The two sales
    // columns are never filled in, so they must stay "-" throughout.
    const auto columns = {"conta_estoque", "id_historico_estoque", "conta_despesa_estoque", "id_historico_despesa_estoque",
                          "codigo_obj_custo_ajuste_saida", "conta_venda", "id_historico_venda"};
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        // The group starts with one record, that of company 1, which other tests change. This test
        // adds company 3 beside it and removes it again.
        EXPECT_EQ(accountRows().recordCount(), 1);
        add(d, [&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Grupo Conta Contábil");
            EXPECT_TRUE(hasFocus(s, "CODIGO_EMPRESA"));
            user->onForm(pickByWord(QStringLiteral("agro")));
            s.click(QStringLiteral("b_CODIGO_EMPRESA"));
            EXPECT_EQ(s.find<ui::DBEdit>(QStringLiteral("CODIGO_EMPRESA")).text(), "3");
            EXPECT_EQ(textOf(s, "RAZAO_SOCIAL"), "AGROPECUÁRIA VALNA S.A.");

            // The search word need not be the number that ends up in the field: "1.1.04" finds the
            // account whose number is 91401.
            user->onForm(pickByWord(QStringLiteral("1.1.04")));
            s.click(QStringLiteral("b_NR_CONTA_ESTOQUE"));
            EXPECT_EQ(s.find<ui::DBEdit>(QStringLiteral("NR_CONTA_ESTOQUE")).text(), "91401");
            EXPECT_EQ(textOf(s, "DESCRICAO_CONTA_ESTOQUE"), "Estoque de insumos");
            user->onForm(pickByWord(QStringLiteral("entrada")));
            // F3 in the edit opens the same search form as the button beside it, which is why
            // three searches are counted at the end.
            s.key(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), Qt::Key_F3);
            EXPECT_EQ(textOf(s, "DESCRICAO_HISTORICO_ESTOQUE"), "Entrada de mercadorias em estoque");
            // enter() types and then leaves the field, which is what brings up the description.
            // type(), used in other tests, does not leave it.
            s.enter(QStringLiteral("NR_CONTA_DESPESA"), QStringLiteral("95101"));
            EXPECT_EQ(textOf(s, "DESCRICAO_CONTA_DESPESA"), "Despesas com insumos");
            s.enter(QStringLiteral("CODIGO_HIST_DESPESA"), QStringLiteral("106"));
            s.enter(QStringLiteral("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA"), QStringLiteral("2"));
            EXPECT_EQ(textOf(s, "DESCRICAO_OBJ_AJUSTE"), "Produção");
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        // Accounts and histories are stored by id, not by the number typed: 91401 became 26, 95101
        // became 28 and history 106 became 6. The cost object keeps its code, 2.
        EXPECT_EQ(recordColumns(1, 1, 3, columns), "26|1|28|6|2|-|-");
        EXPECT_EQ(accountRows().recordCount(), 2);
        // The list shows the account number with a separator, while the edit in the subform held
        // the plain "91401".
        EXPECT_EQ(accountRows().fieldByName(QStringLiteral("NR_CONTA_ESTOQUE")).displayText(), "91.401");

        change(d, 3, [&](testsupport::FormDriver& s) {
            // On an existing record the company is fixed: neither typing nor the lookup button can
            // move the record to another one.
            EXPECT_TRUE(s.find<ui::DBEdit>(QStringLiteral("CODIGO_EMPRESA")).isReadOnly());
            EXPECT_FALSE(s.find<QToolButton>(QStringLiteral("b_CODIGO_EMPRESA")).isEnabled());
            // The descriptions are filled when the record is opened, before any field has been
            // left.
            EXPECT_EQ(textOf(s, "DESCRICAO_CONTA_DESPESA"), "Despesas com insumos");
            s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QString());
            s.enter(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), QStringLiteral("105"));
            s.enter(QStringLiteral("CODIGO_HIST_DESPESA"), QString());
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        // Compared with "26|1|28|6|2|-|-": the stock account and the expense history were emptied,
        // history 105 replaced id 1 with 5, and the untouched 28 and 2 survived.
        EXPECT_EQ(recordColumns(1, 1, 3, columns), "-|5|28|-|2|-|-");

        // Both deletions act on the list's current record. The first is refused, so the record
        // stays current and the button below needs no second locate.
        ASSERT_TRUE(accountRows().locate(QStringLiteral("CODIGO_EMPRESA"), 3.0));
        user->answer(ui::Answer::No);
        d.key(QStringLiteral("DBGrid4"), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(recordColumns(1, 1, 3, {"codigo_empresa"}), "3");
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("b_ExcluiConta"));
        EXPECT_EQ(recordColumns(1, 1, 3, {"codigo_empresa"}), "<none>");
        EXPECT_EQ(accountRows().recordCount(), 1);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->messageTexts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?"}));
    // The searches all belong to the first visit to the subform: company, stock account and stock
    // history. The second visit typed its values and opened none.
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Conta", "F_PesquisaGlobal2", "F_PesquisaGlobal2",
                           "F_PesquisaGlobal2", "F_Grupo_Detalhe_Conta"}));
}

// Leaving a field looks up its description; doubtful accounts are told about and keep the focus;
// nothing is written.
TEST_F(Accounts, ExitChecks)
{
    struct EditAndText {
        const char* edit;
        const char* description;
    };
    // Case keeps a reference to one of these pairs, not a copy, so they must live as long as the
    // table below.
    const EditAndText stock{"NR_CONTA_ESTOQUE", "DESCRICAO_CONTA_ESTOQUE"};
    const EditAndText expense{"NR_CONTA_DESPESA", "DESCRICAO_CONTA_DESPESA"};
    const EditAndText adjustment{"NR_CONTA_AJUSTE", "DESCRICAO_CONTA_AJUSTE"};
    const EditAndText history{"CODIGO_HISTORICO_VENDA", "DESCRICAO_HISTORICO_VENDA"};
    const EditAndText costObject{"CODIGO_OBJ_CUSTO_AJUSTE_SAIDA", "DESCRICAO_OBJ_AJUSTE"};
    const QString notLastLevel = QStringLiteral("A conta informada não é do último nível !");
    // Told for an inactive account and also for a number that is not found, as the expense rows
    // 51103 and 99999 show.
    const QString notActive = QStringLiteral("A conta informada não está ativa !");
    const QString notExpense = QStringLiteral("A conta informada não é do tipo Despesas !");
    const QString noCostObject = QStringLiteral("Atenção! Objeto de Custo inexistente! Por favor Verifique!");
    struct Case {
        const EditAndText& entry;
        const char* value;
        QStringList messages;
        const char* description;
        const char* leftText;   // left in the field
        bool keepsFocus;
    };
    // The stock, adjustment and history fields let an unknown value go in silence with an empty
    // description; refusing it is left to the save. The expense field questions it at once, and
    // its checks add up: 114 is neither an expense account nor of the last level, so both messages
    // come, in that order. An account that exists but is of the wrong type or level still shows
    // its description. The cost object differs again: a bad code is also wiped from the field.
    const Case cases[] = {
        {stock, "11402", {}, "Estoque de produtos acabados", "11402", false},
        {stock, "99999", {}, "", "99999", false},
        {stock, "11403", {}, "", "11403", false},   // inactive
        {stock, "95101", {}, "", "95101", false},   // of another company
        {stock, "114", {notLastLevel}, "ESTOQUES", "114", true},
        {expense, "51102", {}, "Ajustes de recepção física", "51102", false},
        {expense, "99999", {notActive}, "", "99999", true},
        {expense, "51103", {notActive}, "", "51103", true},   // inactive
        {expense, "11401", {notExpense}, "Estoque de materiais", "11401", true},
        {expense, "51", {notLastLevel}, "DESPESAS OPERACIONAIS", "51", true},
        {expense, "114", {notExpense, notLastLevel}, "ESTOQUES", "114", true},
        {adjustment, "11401", {}, "Estoque de materiais", "11401", false},
        {adjustment, "99999", {}, "", "99999", false},
        {adjustment, "5", {notLastLevel}, "DESPESAS", "5", true},
        {history, "104", {}, "Transferência entre empresas", "104", false},
        {history, "999", {}, "", "999", false},
        {costObject, "3", {}, "Comercial", "3", false},
        {costObject, "4", {noCostObject}, "", "", true},   // inactive
        {costObject, "9", {noCostObject}, "", "", true},
    };
    const QString before = wholeRecord(1);
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        change(d, 1, [&](testsupport::FormDriver& s) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.entry.edit) + " " + c.value);
                const QString field = QString::fromLatin1(c.entry.edit);
                // All cases share one open subform, so the messages of the previous case have to
                // go before this one is counted.
                user->clearMessages();
                s.enter(field, QString::fromLatin1(c.value));
                EXPECT_EQ(user->messageTexts(), c.messages);
                EXPECT_EQ(hasFocus(s, c.entry.edit), c.keepsFocus);
                EXPECT_EQ(s.find<ui::DBEdit>(field).text(), QString::fromLatin1(c.leftText));
                EXPECT_EQ(textOf(s, c.entry.description), QString::fromUtf8(c.description));
                // Empties the field before the next case moves on. A refused account still has the
                // focus here, and leaving it filled would repeat its message among those of the
                // next case.
                s.type(field, QString());
            }
            // The fields were emptied, but the record has been edited, so closing asks whether to
            // save.
            giveUp(s);
        });
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(wholeRecord(1), before);
}

// Saving resolves the kinds in a fixed order, each account before its history; the first
// failure is told, focused, and leaves the record unsaved and in editing.
TEST_F(Accounts, SaveRefusesTheFirstUnresolvedField)
{
    struct Case {
        // Typing in the next field leaves the one before it. The last field is left by the click
        // on B_Grava, so its exit check runs as part of the save.
        std::vector<std::pair<const char*, const char*>> typed;   // the last one is not left
        QStringList messages;
        const char* focused;
    };
    // A row with two messages shows both stages: cost account 4 is first told by the exit check,
    // then by the save with its own wording. Stock account 11403 has one message because its exit
    // check is silent. In the first row both accounts are wrong, yet a single message comes, since
    // the save stops at the first failure.
    const Case cases[] = {
        // The adjustment account comes first, and tells of the stock account.
        {{{"NR_CONTA_ESTOQUE", "99999"}, {"NR_CONTA_AJUSTE", "99999"}}, {"Conta Estoque inválida !"}, "NR_CONTA_AJUSTE"},
        {{{"NR_CONTA_ESTOQUE", "11403"}}, {"Conta Estoque inválida !"}, "NR_CONTA_ESTOQUE"},
        {{{"NR_CONTA_VENDA", "95101"}}, {"Conta de Venda inválida !"}, "NR_CONTA_VENDA"},
        {{{"NR_CONTA_CUSTO", "4"}},
         {"A conta informada não é do último nível !", "Conta Custo não é do último nível !"},
         "NR_CONTA_CUSTO"},
        {{{"NR_CONTA_DESPESA", "11401"}},
         {"A conta informada não é do tipo Despesas !", "Conta contábil informado não é uma Conta de Despesa!"},
         "NR_CONTA_DESPESA"},
        {{{"NR_CONTA_DESPESA", "51103"}}, {"A conta informada não está ativa !", "Conta Despesa inválida !"},
         "NR_CONTA_DESPESA"},
        {{{"CODIGO_HIST_DESPESA", "999"}}, {"Código Histórico de Despesa inválido !"}, "CODIGO_HIST_DESPESA"},
        // Sales return (6) before stock-count adjustment out (10).
        {{{"NR_CONTA_ACERTO_BAL_SAIDA", "99999"}, {"CODIGO_HISTORICO_DEVVENDA", "999"}},
         {"Código Histórico Devolução de Venda inválido !"}, "CODIGO_HISTORICO_DEVVENDA"},
        // Within a kind, the account before the history.
        {{{"CODIGO_HISTORICO_VENDA", "999"}, {"NR_CONTA_VENDA", "99999"}}, {"Conta de Venda inválida !"},
         "NR_CONTA_VENDA"},
    };
    const QString before = wholeRecord(1);
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.focused);
            // Each case opens the subform afresh, so values typed for one case cannot make the
            // next one fail on the wrong field.
            change(d, 1, [&](testsupport::FormDriver& s) {
                for (const auto& [field, value] : c.typed)
                    s.type(QString::fromLatin1(field), QString::fromLatin1(value));
                // Drops what the exit checks may have told while the fields were being typed, so
                // that what remains comes from the click on B_Grava.
                user->clearMessages();
                s.click(QStringLiteral("B_Grava"));
                EXPECT_TRUE(s.isOpen());
                EXPECT_EQ(user->messageTexts(), c.messages);
                EXPECT_TRUE(hasFocus(s, c.focused));
                // The refusal must leave the record open for correction and no transaction pending
                // on the shared connection, or later statements would run inside it.
                EXPECT_EQ(accountRows().state(), State::Edit);
                EXPECT_FALSE(DataModule_Library->Database1.inTransaction());
                giveUp(s);
            });
        }
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(wholeRecord(1), before);
}

// The companies offered and accepted own a chart of accounts and are allowed to the user; a
// refused company stops the lookup or the save that left the field.
TEST_F(Accounts, CompanyMustOwnAChartOfAccounts)
{
    struct Case {
        const char* login;
        QStringList companies;   // offered, by name
    };
    // The order is that of the names, so company 3, "AGROPECUÁRIA...", precedes company 1,
    // "VALNA...". Company 4 is offered to the first login and not to the second. Company 2 is in
    // neither list.
    const Case cases[] = {{"valna_demo", {"3", "1", "4"}}, {"joao", {"3", "1"}}};
    const QString refused = QStringLiteral("Empresa inexistente ou não possui plano de contas relacionado!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        // The login comes before open(), so the browse and the forms it leads to are opened under
        // that user.
        login(QString::fromLatin1(c.login));
        open();
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            add(d, [&](testsupport::FormDriver& s) {
                QStringList offered;
                user->onForm(collectOffers(offered));
                s.key(QStringLiteral("CODIGO_EMPRESA"), Qt::Key_F3);
                EXPECT_EQ(offered, c.companies);

                user->clearMessages();
                // Leaving the field gives the first of the three refusals. The refused code stays
                // in the edit, unlike a refused cost object, which is emptied.
                s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("2"));   // a branch of company 1
                EXPECT_TRUE(hasFocus(s, "CODIGO_EMPRESA"));
                EXPECT_EQ(s.find<ui::DBEdit>(QStringLiteral("CODIGO_EMPRESA")).text(), "2");
                // The count is taken just before the click: the button must not bring up a search
                // while the company is refused, as the accounts offered depend on the company.
                const qsizetype shownCount = user->formsShown().size();
                s.click(QStringLiteral("b_NR_CONTA_ESTOQUE"));
                EXPECT_EQ(user->formsShown().size(), shownCount);
                s.click(QStringLiteral("B_Grava"));
                EXPECT_TRUE(s.isOpen());
                // One refusal for leaving the field, one for the lookup button and one for the
                // save: each attempt to move away checks the company again.
                EXPECT_EQ(user->messageTexts(), QStringList({refused, refused, refused}));
                EXPECT_TRUE(hasFocus(s, "CODIGO_EMPRESA"));

                // An accepted code shows the company's name and lets the field go. Nothing is
                // saved, so it does not matter that the group already has a record for company 1.
                s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1"));
                EXPECT_EQ(textOf(s, "RAZAO_SOCIAL"), "VALNA DEMONSTRAÇÃO LTDA");
                giveUp(s);
            });
            d.click(QStringLiteral("B_Sair"));
        });
        EXPECT_EQ(recordColumns(1, 1, 2, {"codigo_empresa"}), "<none>");
    }
}

// The account lookups offer the company's active accounts of the last level, of the expense
// type for the expense and adjustment accounts.
TEST_F(Accounts, AccountLookupsOfferTheCompanysLastLevel)
{
    struct Case {
        double company;
        const char* button;
        QStringList offeredAccounts;   // in classification order
    };
    // For company 1 the stock list lacks 114, which is not of the last level, and 11403 and 51103,
    // which are inactive. The expense and adjustment lists narrow the same accounts to 51101 and
    // 51102. Company 3 shows the same narrowing: 91401 is offered for cost but not for adjustment.
    const Case cases[] = {
        {1, "b_NR_CONTA_ESTOQUE",
         {"11401", "11402", "11404", "11405", "11501", "11502", "11601", "31101", "31102", "31103", "41101", "51101",
          "51102"}},
        {1, "b_NR_CONTA_DESPESA", {"51101", "51102"}},
        {1, "b_NR_CONTA_AJUSTE", {"51101", "51102"}},
        {3, "b_NR_CONTA_CUSTO", {"91401", "95101"}},
        {3, "b_NR_CONTA_AJUSTE", {"95101"}},
    };
    // change() needs a record to locate for each company used below, here in group 1/2,
    // "Informática".
    recordsPerCompany();
    open();
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            change(d, c.company, [&](testsupport::FormDriver& s) {
                QStringList offered;
                user->onForm(collectOffers(offered));
                s.click(QString::fromLatin1(c.button));
                EXPECT_EQ(offered, c.offeredAccounts);
                // Looking through the offers changes nothing, so the subform closes without a
                // question; the check on unplanned() at the end relies on it.
                s.click(QStringLiteral("B_Sair"));
            });
        }
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->unplanned(), 0);
}

// A branch, plain or associated, also uses its head company's accounts; another company does not.
TEST_F(Accounts, BranchUsesItsHeadCompanysAccounts)
{
    struct Case {
        double company;
        bool accepted;
    };
    // The account tried, 11402, belongs to company 1. Company 2 would be refused on a new record,
    // but here it already has one, so its accounts can be changed.
    const Case cases[] = {{2, true}, {4, true}, {3, false}};
    recordsPerCompany();
    open();
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.company);
            // Cleared outside the subform because the messages are compared after it has closed,
            // when the question raised by giveUp() is among them.
            user->clearMessages();
            change(d, c.company, [&](testsupport::FormDriver& s) {
                QStringList offered;
                user->onForm(collectOffers(offered));
                s.click(QStringLiteral("b_NR_CONTA_ESTOQUE"));
                EXPECT_EQ(offered.contains(QStringLiteral("11402")), c.accepted);
                s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QStringLiteral("11402"));
                EXPECT_EQ(textOf(s, "DESCRICAO_CONTA_ESTOQUE"), c.accepted ? "Estoque de produtos acabados" : "");
                s.click(QStringLiteral("B_Grava"));
                // For company 3 the account passes the exit check in silence, with an empty
                // description, and is stopped by the save, which leaves the subform open to be
                // given up.
                EXPECT_EQ(s.isOpen(), !c.accepted);
                if (s.isOpen())
                    giveUp(s);
            });
            // 11402 is stored as id 5. The company is a double for locate() and is cast so that
            // the SQL receives a plain integer.
            EXPECT_EQ(recordColumns(1, 2, int(c.company), {"conta_estoque"}), c.accepted ? "5" : "-");
            EXPECT_EQ(user->messageTexts(), c.accepted ? QStringList()
                                                     : QStringList({"Conta Estoque inválida !",
                                                                    "Dados alterados. Deseja gravar o registro?"}));
        }
        d.click(QStringLiteral("B_Sair"));
    });
}

// Account records refer to the group as stored: a new or changed group is saved before the
// subform opens, and stays in editing.
TEST_F(Accounts, GroupIsStoredBeforeTheSubformOpens)
{
    struct Case {
        bool isNew;
        const char* name;
        int group;
    };
    // The new group is given its family and name, no code; it is then found under code 8. The
    // other case renames group 1/1, which keeps its code.
    const Case cases[] = {{true, "Material de desenho", 8}, {false, "Papelaria fina", 1}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detailScript = [&](testsupport::FormDriver& d) {
            if (c.isNew)
                d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
            d.enter(QStringLiteral("DBEdit3"), QString::fromUtf8(c.name));
            user->onForm([&](testsupport::FormDriver& s) {
                // Checked from within the subform's script, while the detail form is still open:
                // the name must already be in the table at this point, not just after the detail
                // is closed.
                EXPECT_EQ(storedColumn(1, c.group, "nome"), QString::fromUtf8(c.name));
                EXPECT_EQ(q().state(), State::Edit);
                // A new record needs its company first. The existing one already has it, and there
                // the field is read-only.
                if (c.isNew)
                    s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1"));
                s.enter(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), QStringLiteral("105"));
                s.click(QStringLiteral("B_Grava"));
                EXPECT_FALSE(s.isOpen());
            });
            // The change button works on the list's current record; "Papelaria" has a single one,
            // for company 1, so no locate is needed.
            d.click(QString::fromLatin1(c.isNew ? "b_AdicionaConta" : "b_ModificaConta"));
            // The group was stored on the way into the subform and not changed since, so closing
            // asks nothing. The checks after the loop, no unplanned event and no message, confirm
            // it.
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        };
        if (c.isNew) {
            user->onForm(detailScript);
            browseDriver().click(QStringLiteral("B_Novo"));
        } else {
            edit(QStringLiteral("Papelaria"), detailScript);
        }
        // History 105 is stored as id 5, under the new code 8 as well as under the existing code
        // 1.
        EXPECT_EQ(recordColumns(1, c.group, 1, {"id_historico_estoque"}), "5");
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// A user who may insert but not change records stores a new group before its account records
// and its users, as its insert right allows: they refer to the group as stored.
TEST_F(Accounts, ANewGroupOfAUserWhoMayOnlyInsertIsStoredBeforeItsChildren)
{
    // Takes away the right to change before any form is opened and leaves the right to insert as
    // it was.
    db.exec(QStringLiteral("UPDATE valna.restricao_usuario SET no_update = 1 WHERE usuario = 'VALNA_DEMO'"));
    open();
    user->onForm([&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
        user->onForm([&](testsupport::FormDriver& s) {
            // The group is new, so storing it is an insert and is allowed. Had it waited for the
            // detail to be closed, the account record would have no group to refer to.
            EXPECT_EQ(storedColumn(1, 8, "nome"), "Material de desenho");
            s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1"));
            s.enter(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), QStringLiteral("105"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        d.click(QStringLiteral("b_AdicionaConta"));
        showTab("TabSheet1");
        // The second child form is queued after the first has run. By now the group is already
        // stored, so opening this form must not need an update, which this user may not do.
        user->onForm([&](testsupport::FormDriver& s) {
            s.enter(QStringLiteral("DBEdit1"), QStringLiteral("JOAO"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        d.click(QStringLiteral("b_adiciona"));
        d.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(d.isOpen());
    });
    browseDriver().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Conta", "F_Grupo_Detalhe_Usuario"}));
    EXPECT_EQ(storedColumn(1, 8, "nome"), "Material de desenho");
    EXPECT_EQ(recordColumns(1, 8, 1, {"id_historico_estoque"}), "5");
    // The join to the group table counts the permission only if its group is really stored. USING
    // merges the key columns, so codigo_grupo needs no prefix.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario g JOIN valna_mat.grupo USING "
                                      "(codigo_familia, codigo_grupo) WHERE g.usuario = 'JOAO' AND codigo_grupo = 8")),
              1);
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// A user who may not change the group opens its account records without storing the group.
TEST_F(Accounts, ViewOnlyGroupIsNotStoredByItsAccounts)
{
    login(QStringLiteral("valna_consulta"));
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        // Types a new name that this user cannot save. Opening the subform must neither store it
        // nor be held back by it.
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        user->onForm([](testsupport::FormDriver& s) {
            // The subform can be looked at, but its save button is disabled.
            EXPECT_FALSE(s.find<QToolButton>(QStringLiteral("B_Grava")).isEnabled());
            s.click(QStringLiteral("B_Sair"));
        });
        ASSERT_TRUE(detailPart<db::Query>("Q_GrupoConta").locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        d.doubleClick(QStringLiteral("DBGrid4"), detailPart<db::Query>("Q_GrupoConta").recNo());
        d.click(QStringLiteral("B_Sair"));
    });
    // The account subform did open, and the last check shows that the typed name was dropped: the
    // group is still "Papelaria".
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Conta"}));
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
}
