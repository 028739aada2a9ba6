/*
 * Checks the account records a group keeps for each company, edited in a subform that opens from
 * the group's detail form. Scripts nest: altera() runs one on the group form, and modifica() or
 * adiciona() registers another that runs on the subform during the click that opens it. Codes
 * typed or picked there are stored as ids, so the tests compare the fields with the table, read
 * directly by SQL. Leaving a field and saving the record apply separate checks, and both are
 * covered. Messages pile up over a test, so loops clear them before comparing exact lists.
 */
#include "GruposFixture.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountsTab.h"
#include "groups/TF_Grupo_Detalhe_Conta.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QApplication>
#include <QToolButton>

namespace {

using State = db::Query::State;

db::Query& contas() { return parte<db::Query>("Q_GrupoConta"); }

QString texto(testsupport::FormDriver& d, const char* nome)
{
    return d.find<ui::DBText>(QString::fromLatin1(nome)).text();
}

bool focado(testsupport::FormDriver& d, const char* nome)
{
    // Compares widget identity with the application's focus, so it is false when nothing has the
    // focus.
    return QApplication::focusWidget() == &d.widget(QString::fromLatin1(nome));
}

} // namespace

// The helpers cover the two ways into the subform, the way out without saving, and direct reads of
// the table for comparison with what the form shows.
class Contas : public Grupos {
protected:
    // Columns of a group's account record for a company, "|"-separated, "-" for null ("<none>"
    // without the row).
    QString registro(int familia, int grupo, int empresa, std::initializer_list<const char*> colunas)
    {
        QStringList textos;
        // Each column gets its own coalesce because concat_ws drops nulls, which would shift the
        // later values to the left. With '-' the positions hold, as in "26|1|28|6|2|-|-".
        for (const char* c : colunas)
            textos << QStringLiteral("coalesce(%1::text, '-')").arg(QString::fromLatin1(c));
        // The column list is substituted first and the numbers afterwards, so the column
        // expressions must not contain % markers of their own.
        return db.scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM valna_mat.grupo_conta_contabil "
                                        "WHERE codigo_familia = %2 AND codigo_grupo = %3 AND codigo_empresa = %4")
                             .arg(textos.join(QStringLiteral(", ")))
                             .arg(familia)
                             .arg(grupo)
                             .arg(empresa));
    }
    // The whole stored record of group 1/1 for a company.
    QString registroInteiro(int empresa)
    {
        // The row is taken as one text, so comparing it before and after a test reveals a change
        // in any column without naming them.
        return db.scalar(QStringLiteral("SELECT row_to_json(g)::text FROM valna_mat.grupo_conta_contabil g "
                                        "WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = %1")
                             .arg(empresa));
    }
    // The subform on the group's record of a company, opened by a double click on the list.
    void modifica(testsupport::FormDriver& d, double empresa, testsupport::ScriptedUi::Script script)
    {
        // Both the lookup and the double click depend on the current record. If the company has no
        // record, the ASSERT returns from this helper before a script is registered, and the
        // calling script goes on.
        ASSERT_TRUE(contas().locate(QStringLiteral("CODIGO_EMPRESA"), empresa));
        user->onForm(std::move(script));
        d.doubleClick(QStringLiteral("DBGrid4"), contas().recNo());
    }
    // The subform on a new record, opened by the list's button.
    void adiciona(testsupport::FormDriver& d, testsupport::ScriptedUi::Script script)
    {
        user->onForm(std::move(script));
        d.click(QStringLiteral("b_AdicionaConta"));
    }
    // Account records of group 1/2 for each company, with nothing filled in.
    void registrosPorEmpresa()
    {
        // Each company gets a blank record of its own, so modifica() can open the subform for
        // whichever company a case names. Call it before the group is opened, so that the list
        // loads the records.
        db.exec(QStringLiteral("INSERT INTO valna_mat.grupo_conta_contabil "
                               "(id_grupo_conta_contabil, codigo_familia, codigo_grupo, codigo_empresa) "
                               "SELECT nextval('valna_mat.sq_grupo_conta_contabil'), 1, 2, codigo_empresa "
                               "FROM valna_fis.empresa"));
    }
    // Closes a subform whose changes are given up.
    void desiste(testsupport::FormDriver& s)
    {
        // Answers the question about changed data with No, then makes sure the subform really
        // closed; a subform that stayed open would disturb the next case.
        user->answer(ui::Answer::No);
        s.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(s.isOpen());
    }
};

// A record added with lookups and typed codes is stored with the ids they stand for; a change
// rewrites them (an emptied field becomes null) and a deletion asks first.
TEST_F(Contas, RecordAddedChangedAndRemoved)
{
    // This deduces an initializer_list whose array lives as long as the variable, so it can be
    // passed to registro() repeatedly. Its order is the order of the values in the expected
    // strings.
    const auto colunas = {"conta_estoque", "id_historico_estoque", "conta_despesa_estoque", "id_historico_despesa_estoque",
                          "codigo_obj_custo_ajuste_saida", "conta_venda", "id_historico_venda"};
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        EXPECT_EQ(contas().recordCount(), 1);
        adiciona(d, [&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Grupo Conta Contábil");
            EXPECT_TRUE(focado(s, "CODIGO_EMPRESA"));
            // Each lookup needs its own script, registered just before the button or key that
            // opens the search.
            user->onForm(escolhe(QStringLiteral("agro")));
            s.click(QStringLiteral("b_CODIGO_EMPRESA"));
            EXPECT_EQ(s.find<ui::DBEdit>(QStringLiteral("CODIGO_EMPRESA")).text(), "3");
            EXPECT_EQ(texto(s, "RAZAO_SOCIAL"), "AGROPECUÁRIA VALNA S.A.");

            // The choice is made by classification, while the field receives the account's number,
            // 91401.
            user->onForm(escolhe(QStringLiteral("1.1.04")));
            s.click(QStringLiteral("b_NR_CONTA_ESTOQUE"));
            EXPECT_EQ(s.find<ui::DBEdit>(QStringLiteral("NR_CONTA_ESTOQUE")).text(), "91401");
            EXPECT_EQ(texto(s, "DESCRICAO_CONTA_ESTOQUE"), "Estoque de insumos");
            user->onForm(escolhe(QStringLiteral("entrada")));
            // F3 in the field opens the same kind of search as the button beside it.
            s.key(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), Qt::Key_F3);
            EXPECT_EQ(texto(s, "DESCRICAO_HISTORICO_ESTOQUE"), "Entrada de mercadorias em estoque");
            s.enter(QStringLiteral("NR_CONTA_DESPESA"), QStringLiteral("95101"));
            EXPECT_EQ(texto(s, "DESCRICAO_CONTA_DESPESA"), "Despesas com insumos");
            s.enter(QStringLiteral("CODIGO_HIST_DESPESA"), QStringLiteral("106"));
            s.enter(QStringLiteral("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA"), QStringLiteral("2"));
            EXPECT_EQ(texto(s, "DESCRICAO_OBJ_AJUSTE"), "Produção");
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        // The table holds ids, not the codes shown: 91401 became 26, 95101 became 28 and history
        // 106 became 6. The two sales columns were never filled and stay null.
        EXPECT_EQ(registro(1, 1, 3, colunas), "26|1|28|6|2|-|-");
        EXPECT_EQ(contas().recordCount(), 2);
        // The list formats the number with a separator, while the subform's field shows it plain.
        EXPECT_EQ(contas().fieldByName(QStringLiteral("NR_CONTA_ESTOQUE")).displayText(), "91.401");

        modifica(d, 3, [&](testsupport::FormDriver& s) {
            // The company of an existing record is fixed: neither typing nor the lookup can change
            // it.
            EXPECT_TRUE(s.find<ui::DBEdit>(QStringLiteral("CODIGO_EMPRESA")).isReadOnly());
            EXPECT_FALSE(s.find<QToolButton>(QStringLiteral("b_CODIGO_EMPRESA")).isEnabled());
            EXPECT_EQ(texto(s, "DESCRICAO_CONTA_DESPESA"), "Despesas com insumos");
            s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QString());
            s.enter(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), QStringLiteral("105"));
            s.enter(QStringLiteral("CODIGO_HIST_DESPESA"), QString());
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        // Emptying the stock account and the expense history made them null, and history 105
        // became id 5. The expense account and the cost object were not touched and keep 28 and 2.
        EXPECT_EQ(registro(1, 1, 3, colunas), "-|5|28|-|2|-|-");

        // Deletion acts on the current record, so the list is placed on company 3 before either
        // way of deleting is tried.
        ASSERT_TRUE(contas().locate(QStringLiteral("CODIGO_EMPRESA"), 3.0));
        user->answer(ui::Answer::No);
        // Ctrl+Delete in the list asks the same question as the button; answered with No, it
        // leaves the record alone.
        d.key(QStringLiteral("DBGrid4"), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(registro(1, 1, 3, {"codigo_empresa"}), "3");
        user->answer(ui::Answer::Yes);
        d.click(QStringLiteral("b_ExcluiConta"));
        EXPECT_EQ(registro(1, 1, 3, {"codigo_empresa"}), "<none>");
        EXPECT_EQ(contas().recordCount(), 1);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->messageTexts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?"}));
    // The three searches are the company, the stock account and its history; the other values were
    // typed. Deleting opens no form, and the last entry is the change of the record.
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Conta", "F_PesquisaGlobal2", "F_PesquisaGlobal2",
                           "F_PesquisaGlobal2", "F_Grupo_Detalhe_Conta"}));
}

// Leaving a field looks up its description; doubtful accounts are told about and keep the focus;
// nothing is written.
TEST_F(Contas, ExitChecks)
{
    // Pairs an input field with the label that shows the description of its code.
    struct Campo {
        const char* edit;
        const char* descricao;
    };
    const Campo estoque{"NR_CONTA_ESTOQUE", "DESCRICAO_CONTA_ESTOQUE"};
    const Campo despesa{"NR_CONTA_DESPESA", "DESCRICAO_CONTA_DESPESA"};
    const Campo ajuste{"NR_CONTA_AJUSTE", "DESCRICAO_CONTA_AJUSTE"};
    const Campo historico{"CODIGO_HISTORICO_VENDA", "DESCRICAO_HISTORICO_VENDA"};
    const Campo objeto{"CODIGO_OBJ_CUSTO_AJUSTE_SAIDA", "DESCRICAO_OBJ_AJUSTE"};
    const QString ultimoNivel = QStringLiteral("A conta informada não é do último nível !");
    const QString naoAtiva = QStringLiteral("A conta informada não está ativa !");
    const QString naoDespesa = QStringLiteral("A conta informada não é do tipo Despesas !");
    const QString semObjeto = QStringLiteral("Atenção! Objeto de Custo inexistente! Por favor Verifique!");
    // campo is a reference to one of the constants above, so those must outlive the table. The
    // remaining members are what is expected once the field has been left.
    struct Case {
        const Campo& campo;
        const char* valor;
        QStringList mensagens;
        const char* descricao;
        const char* texto;   // left in the field
        bool focoMantido;
    };
    // The kinds differ in strictness. A stock account that is unknown, inactive or foreign just
    // gets an empty description, while an expense account in that state is reported and keeps the
    // focus. An upper-level account is reported for stock, expense and adjustment alike. Account
    // 114 fails two expense checks and gives both messages, type before level. A cost object that
    // is refused is also wiped from the field.
    const Case cases[] = {
        {estoque, "11402", {}, "Estoque de produtos acabados", "11402", false},
        {estoque, "99999", {}, "", "99999", false},
        {estoque, "11403", {}, "", "11403", false},   // inactive
        {estoque, "95101", {}, "", "95101", false},   // of another company
        {estoque, "114", {ultimoNivel}, "ESTOQUES", "114", true},
        {despesa, "51102", {}, "Ajustes de recepção física", "51102", false},
        {despesa, "99999", {naoAtiva}, "", "99999", true},
        {despesa, "51103", {naoAtiva}, "", "51103", true},   // inactive
        {despesa, "11401", {naoDespesa}, "Estoque de materiais", "11401", true},
        {despesa, "51", {ultimoNivel}, "DESPESAS OPERACIONAIS", "51", true},
        {despesa, "114", {naoDespesa, ultimoNivel}, "ESTOQUES", "114", true},
        {ajuste, "11401", {}, "Estoque de materiais", "11401", false},
        {ajuste, "99999", {}, "", "99999", false},
        {ajuste, "5", {ultimoNivel}, "DESPESAS", "5", true},
        {historico, "104", {}, "Transferência entre empresas", "104", false},
        {historico, "999", {}, "", "999", false},
        {objeto, "3", {}, "Comercial", "3", false},
        {objeto, "4", {semObjeto}, "", "", true},   // inactive
        {objeto, "9", {semObjeto}, "", "", true},
    };
    // Taken before the form opens, to prove at the end that the exit checks wrote nothing.
    const QString antes = registroInteiro(1);
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        modifica(d, 1, [&](testsupport::FormDriver& s) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.campo.edit) + " " + c.valor);
                const QString campo = QString::fromLatin1(c.campo.edit);
                // Entering this case's field takes the focus from the previous one, and the list
                // must then hold just what this case causes.
                user->clearMessages();
                s.enter(campo, QString::fromLatin1(c.valor));
                EXPECT_EQ(user->messageTexts(), c.mensagens);
                EXPECT_EQ(focado(s, c.campo.edit), c.focoMantido);
                EXPECT_EQ(s.find<ui::DBEdit>(campo).text(), QString::fromLatin1(c.texto));
                EXPECT_EQ(texto(s, c.campo.descricao), QString::fromUtf8(c.descricao));
                // A refused code left in the field would be checked again when the next case moves
                // the focus, adding messages that belong to this one.
                s.type(campo, QString());
            }
            desiste(s);
        });
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(registroInteiro(1), antes);
}

// Saving resolves the kinds in a fixed order, each account before its history; the first
// failure is told, focused, and leaves the record unsaved and in editing.
TEST_F(Contas, SaveRefusesTheFirstUnresolvedField)
{
    struct Case {
        // Pairs of field and value, typed in this order. Moving to the next field leaves the
        // previous one, whereas the last is left only by the click on save, so its exit check
        // still counts in the messages.
        std::vector<std::pair<const char*, const char*>> digitados;   // the last one is not left
        QStringList mensagens;
        const char* foco;
    };
    // Two messages in a case mean that the exit check spoke first and the save then refused the
    // same field. Account 4, for instance, is reported as not of the last level on leaving and
    // again on saving. Stock and sales accounts have one message, since their exit checks let a
    // doubtful code pass in silence.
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
    const QString antes = registroInteiro(1);
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.foco);
            modifica(d, 1, [&](testsupport::FormDriver& s) {
                for (const auto& [campo, valor] : c.digitados)
                    s.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
                // Cleared after the typing, so messages from fields already left are dropped and
                // those of the last field, raised by the save click, are kept.
                user->clearMessages();
                s.click(QStringLiteral("B_Grava"));
                EXPECT_TRUE(s.isOpen());
                EXPECT_EQ(user->messageTexts(), c.mensagens);
                EXPECT_TRUE(focado(s, c.foco));
                // The refused save must leave the record open for correction, with no transaction
                // still running on the connection.
                EXPECT_EQ(contas().state(), State::Edit);
                EXPECT_FALSE(DataModule_Library->Database1.inTransaction());
                // The typed values are given up, so the next case reopens the record as it is
                // stored.
                desiste(s);
            });
        }
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(registroInteiro(1), antes);
}

// The companies offered and accepted own a chart of accounts and are allowed to the user; a
// refused company stops the lookup or the save that left the field.
TEST_F(Contas, CompanyMustOwnAChartOfAccounts)
{
    struct Case {
        const char* login;
        QStringList empresas;   // offered, by name
    };
    // joao is not offered company 4, so the second case shows that the user's permissions narrow
    // the list. Company 2 is offered to neither of them.
    const Case cases[] = {{"valna_demo", {"3", "1", "4"}}, {"joao", {"3", "1"}}};
    const QString recusada = QStringLiteral("Empresa inexistente ou não possui plano de contas relacionado!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        // The login comes before the browse is opened, so that its forms are created for this
        // user.
        login(QString::fromLatin1(c.login));
        abre();
        altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            adiciona(d, [&](testsupport::FormDriver& s) {
                QStringList oferecidas;
                // The list is filled while the search is open, so it can be compared as soon as
                // the key press returns.
                user->onForm(ofertas(oferecidas));
                s.key(QStringLiteral("CODIGO_EMPRESA"), Qt::Key_F3);
                EXPECT_EQ(oferecidas, c.empresas);

                user->clearMessages();
                s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("2"));   // a branch of company 1
                // The refused code is not wiped: it stays in the field, and the focus with it, so
                // the user can correct it.
                EXPECT_TRUE(focado(s, "CODIGO_EMPRESA"));
                EXPECT_EQ(s.find<ui::DBEdit>(QStringLiteral("CODIGO_EMPRESA")).text(), "2");
                // The number of forms shown so far is kept, to prove that the account button
                // opened no search while the company was refused.
                const qsizetype mostrados = user->formsShown().size();
                s.click(QStringLiteral("b_NR_CONTA_ESTOQUE"));
                EXPECT_EQ(user->formsShown().size(), mostrados);
                s.click(QStringLiteral("B_Grava"));
                EXPECT_TRUE(s.isOpen());
                // One message for each attempt to leave the field: entering the code, clicking the
                // account lookup and clicking save.
                EXPECT_EQ(user->messageTexts(), QStringList({recusada, recusada, recusada}));
                EXPECT_TRUE(focado(s, "CODIGO_EMPRESA"));

                s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1"));
                EXPECT_EQ(texto(s, "RAZAO_SOCIAL"), "VALNA DEMONSTRAÇÃO LTDA");
                desiste(s);
            });
            d.click(QStringLiteral("B_Sair"));
        });
        // Company 2 was typed and a save tried, yet no record for it may exist.
        EXPECT_EQ(registro(1, 1, 2, {"codigo_empresa"}), "<none>");
    }
}

// The account lookups offer the company's active accounts of the last level, of the expense
// type for the expense and adjustment accounts.
TEST_F(Contas, AccountLookupsOfferTheCompanysLastLevel)
{
    struct Case {
        double empresa;
        const char* botao;
        QStringList contas;   // in classification order
    };
    // Inactive accounts such as 11403 and 51103 are missing from the lists, as are upper levels
    // such as 114 and 51. The cost account of company 3 offers 91401 as well as 95101, while its
    // adjustment account, limited to expenses, offers just 95101.
    const Case cases[] = {
        {1, "b_NR_CONTA_ESTOQUE",
         {"11401", "11402", "11404", "11405", "11501", "11502", "11601", "31101", "31102", "31103", "41101", "51101",
          "51102"}},
        {1, "b_NR_CONTA_DESPESA", {"51101", "51102"}},
        {1, "b_NR_CONTA_AJUSTE", {"51101", "51102"}},
        {3, "b_NR_CONTA_CUSTO", {"91401", "95101"}},
        {3, "b_NR_CONTA_AJUSTE", {"95101"}},
    };
    // Without these records there would be nothing for modifica() to open for company 3 in this
    // group.
    registrosPorEmpresa();
    abre();
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.botao);
            modifica(d, c.empresa, [&](testsupport::FormDriver& s) {
                QStringList oferecidas;
                user->onForm(ofertas(oferecidas));
                s.click(QString::fromLatin1(c.botao));
                EXPECT_EQ(oferecidas, c.contas);
                s.click(QStringLiteral("B_Sair"));
            });
        }
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->unplanned(), 0);
}

// A branch, plain or associated, also uses its head company's accounts; another company does not.
TEST_F(Contas, BranchUsesItsHeadCompanysAccounts)
{
    struct Case {
        double empresa;
        bool aceita;
    };
    // Account 11402 belongs to company 1. Companies 2 and 4 are its branches and may use it;
    // company 3 may not.
    const Case cases[] = {{2, true}, {4, true}, {3, false}};
    registrosPorEmpresa();
    abre();
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.empresa);
            user->clearMessages();
            modifica(d, c.empresa, [&](testsupport::FormDriver& s) {
                QStringList oferecidas;
                user->onForm(ofertas(oferecidas));
                s.click(QStringLiteral("b_NR_CONTA_ESTOQUE"));
                // The same rule is tested twice, in the search's list and in the typed code, so
                // the two cannot drift apart unnoticed.
                EXPECT_EQ(oferecidas.contains(QStringLiteral("11402")), c.aceita);
                s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QStringLiteral("11402"));
                EXPECT_EQ(texto(s, "DESCRICAO_CONTA_ESTOQUE"), c.aceita ? "Estoque de produtos acabados" : "");
                s.click(QStringLiteral("B_Grava"));
                EXPECT_EQ(s.isOpen(), !c.aceita);
                // Only the refused save leaves the subform open. Giving it up raises the question
                // about changed data, the second message expected below.
                if (s.isOpen())
                    desiste(s);
            });
            // 5 is the id stored for account 11402; a refused record keeps its null.
            EXPECT_EQ(registro(1, 2, int(c.empresa), {"conta_estoque"}), c.aceita ? "5" : "-");
            EXPECT_EQ(user->messageTexts(), c.aceita ? QStringList()
                                                     : QStringList({"Conta Estoque inválida !",
                                                                    "Dados alterados. Deseja gravar o registro?"}));
        }
        d.click(QStringLiteral("B_Sair"));
    });
}

// Account records refer to the group as stored: a new or changed group is saved before the
// subform opens, and stays in editing.
TEST_F(Contas, GroupIsStoredBeforeTheSubformOpens)
{
    // novo selects the way in, through the new button or an existing group; grupo is the number
    // under which the group is found afterwards, 8 for the one created here.
    struct Case {
        bool novo;
        const char* nome;
        int grupo;
    };
    const Case cases[] = {{true, "Material de desenho", 8}, {false, "Papelaria fina", 1}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        auto detalhe = [&](testsupport::FormDriver& d) {
            // A new group needs its family before it can be stored; an existing one has it
            // already.
            if (c.novo)
                d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
            d.enter(QStringLiteral("DBEdit3"), QString::fromUtf8(c.nome));
            user->onForm([&](testsupport::FormDriver& s) {
                // Checked from within the subform, so the new name must have reached the table
                // before the subform opened.
                EXPECT_EQ(coluna(1, c.grupo, "nome"), QString::fromUtf8(c.nome));
                // A new group also has to be in Edit here, no longer in Insert, since its row now
                // exists.
                EXPECT_EQ(q().state(), State::Edit);
                // The existing record already has its company, and that field is read-only, so the
                // code is typed for a new record only.
                if (c.novo)
                    s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1"));
                s.enter(QStringLiteral("CODIGO_HISTORICO_ESTOQUE"), QStringLiteral("105"));
                s.click(QStringLiteral("B_Grava"));
                EXPECT_FALSE(s.isOpen());
            });
            d.click(QString::fromLatin1(c.novo ? "b_AdicionaConta" : "b_ModificaConta"));
            // The group was stored on the way into the subform, so leaving asks nothing; the empty
            // message list at the end confirms it.
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        };
        // The new button opens the form directly, so the script is registered by hand; altera()
        // does this for an existing group.
        if (c.novo) {
            user->onForm(detalhe);
            lista().click(QStringLiteral("B_Novo"));
        } else {
            altera(QStringLiteral("Papelaria"), detalhe);
        }
        EXPECT_EQ(registro(1, c.grupo, 1, {"id_historico_estoque"}), "5");
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// A user who may not change the group opens its account records without storing the group.
TEST_F(Contas, ViewOnlyGroupIsNotStoredByItsAccounts)
{
    login(QStringLiteral("valna_consulta"));
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        // An attempt to change the name, made before the subform opens: if opening it stored the
        // group, the new name would show up in the final check.
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        user->onForm([](testsupport::FormDriver& s) {
            // The subform can be viewed, but its save button is disabled for this user.
            EXPECT_FALSE(s.find<QToolButton>(QStringLiteral("B_Grava")).isEnabled());
            s.click(QStringLiteral("B_Sair"));
        });
        ASSERT_TRUE(parte<db::Query>("Q_GrupoConta").locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        d.doubleClick(QStringLiteral("DBGrid4"), parte<db::Query>("Q_GrupoConta").recNo());
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Conta"}));
    // The name is still the original one, so neither opening the account record nor closing the
    // group wrote the attempted change.
    EXPECT_EQ(coluna(1, 1, "nome"), "Papelaria");
}
