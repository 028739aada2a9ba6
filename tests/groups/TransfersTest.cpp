#include "GroupBrowseFixture.h"

#include "framework/TF_PesquisaGlobal.h"
#include "groups/TransfersTab.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QTabWidget>

namespace {

db::Query& transferRows() { return detailPart<db::Query>("Q_Transferencia"); }

void showTransfersTab() { showTab("TabSheet6"); }

// Every row of the list: company code, company, category and carrier.
QStringList listedRows()
{
    QStringList rows;
    db::Query& q = transferRows();
    for (int row = 0; row < q.recordCount(); ++row) {
        QStringList columns;
        for (const char* field :
             {"CODIGO_EMPRESA", "DESCRICAO_EMPRESA", "DESCRICAO_CATEGORIA", "DESCRICAO_TRANSPORTADORA"})
            columns << q.valueAt(row, q.fieldByName(QString::fromLatin1(field)).index()).toString();
        rows << columns.join('|');
    }
    return rows;
}

// The codes the search dialog lists.
QStringList offered()
{
    QStringList codes;
    for (int row = 0; row < F_PesquisaGlobal->Query.recordCount(); ++row)
        codes << F_PesquisaGlobal->Query.valueAt(row, 0).toString();
    codes.sort();
    return codes;
}

QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The row "Linha casa" comes with, as the list shows it.
const QString kHomeLineRow = QStringLiteral(
    "2|VALNA DEMONSTRAÇÃO LTDA - FILIAL NORTE|Transferência entre empresas|Transportes Rápidos Ltda");

const QString kInactive =
    QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");

} // namespace

class Transfers : public GroupBrowse {
protected:
    // The stored rows of a group as "company/category/carrier" in the order they were made.
    QString storedRows(int family, int group)
    {
        return db.scalar(QStringLiteral("SELECT string_agg(concat(codigo_empresa, '/', categoria_saida, '/', "
                                        "sequencial_transportadora), ';' ORDER BY id_grupo_parametro_tran) "
                                        "FROM valna_mat.grupo_parametro_transferencia "
                                        "WHERE codigo_familia = %1 AND codigo_grupo = %2")
                             .arg(family)
                             .arg(group));
    }

    // Opens the dialog for a new row of "Linha casa" and runs the script in it.
    void add(testsupport::ScriptedUi::Script script)
    {
        edit(QStringLiteral("Linha casa"), [&](testsupport::FormDriver& d) {
            showTransfersTab();
            user->onForm(std::move(script));
            d.click(QStringLiteral("b_AdicionaTransferencia"));
        });
    }
};

// A row added, changed and removed through the dialog; each step is written at once, while the
// group's own change waits for the group's save, which the user then declines.
TEST_F(Transfers, RowAddedChangedAndRemoved)
{
    open();
    edit(QStringLiteral("Linha casa"), [&](testsupport::FormDriver& d) {
        showTransfersTab();
        EXPECT_EQ(listedRows(), QStringList{kHomeLineRow});
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Linha casa e jardim"));

        user->onForm([&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Transferências  Detalhe");
            EXPECT_EQ(focusedName(), "DBEdit1");
            s.enter(QStringLiteral("DBEdit1"), QStringLiteral("3"));
            s.enter(QStringLiteral("DBEdit2"), QStringLiteral("1"));
            s.enter(QStringLiteral("DBEdit3"), QStringLiteral("1"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        d.click(QStringLiteral("b_AdicionaTransferencia"));
        EXPECT_EQ(storedRows(3, 1), "2/2/1;3/1/1");
        EXPECT_EQ(listedRows().value(1), "3|AGROPECUÁRIA VALNA S.A.|Venda de mercadorias|Transportes Rápidos Ltda");
        EXPECT_EQ(storedColumn(3, 1, "nome"), "Linha casa");
        EXPECT_EQ(q().state(), db::Query::State::Edit);

        user->onForm([&](testsupport::FormDriver& s) {
            s.enter(QStringLiteral("DBEdit2"), QStringLiteral("2"));
            s.click(QStringLiteral("B_Grava"));
        });
        ASSERT_TRUE(transferRows().locate(QStringLiteral("CODIGO_EMPRESA"), 3));
        d.doubleClick(QStringLiteral("DBGrid5"), transferRows().recNo());
        EXPECT_EQ(storedRows(3, 1), "2/2/1;3/2/1");
        EXPECT_EQ(listedRows().value(1),
                  "3|AGROPECUÁRIA VALNA S.A.|Transferência entre empresas|Transportes Rápidos Ltda");

        // Removal asks first, from the button and from the menu alike.
        ASSERT_TRUE(transferRows().locate(QStringLiteral("CODIGO_EMPRESA"), 3));
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("b_ExcluiTransferencia"));
        EXPECT_EQ(storedRows(3, 1), "2/2/1;3/2/1");
        user->answer(ui::Answer::Yes);
        d.trigger(QStringLiteral("Excluir1"));
        EXPECT_EQ(storedRows(3, 1), "2/2/1");
        EXPECT_EQ(listedRows().size(), 1);

        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Transferencia", "F_Grupo_Detalhe_Transferencia"}));
    EXPECT_EQ(user->messageTexts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?",
                                                 "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(storedColumn(3, 1, "nome"), "Linha casa");
    EXPECT_EQ(storedRows(3, 1), "2/2/1");
}

// F3 and the buttons open the lookups. Every company is offered, also one the user may not
// work in, but only active categories and carriers with an entity; giving up changes nothing,
// a chosen row brings its code and description.
TEST_F(Transfers, Lookups)
{
    struct Case {
        const char* edit;
        const char* button;
        const char* text;
        QStringList offered;
        double chosen;
        const char* description;
    };
    const Case cases[] = {{"DBEdit1", "b_Empresa", "DBText1", {"1", "2", "3", "4"}, 4, "VALNA SERVIÇOS LTDA"},
                          {"DBEdit2", "b_Categoria", "DBText2", {"1", "2"}, 2, "Transferência entre empresas"},
                          {"DBEdit3", "b_Transportadora", "DBText3", {"1", "2"}, 1, "Transportes Rápidos Ltda"}};
    login(QStringLiteral("joao"));   // may work in companies 1 and 3 only
    open();
    add([&](testsupport::FormDriver& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            user->onForm([&](testsupport::FormDriver& p) {
                EXPECT_EQ(offered(), c.offered);
                p.click(QStringLiteral("B_Cancela"));
            });
            s.key(QString::fromLatin1(c.edit), Qt::Key_F3);
            EXPECT_EQ(s.find<ui::DBEdit>(QString::fromLatin1(c.edit)).text(), "");

            user->onForm([&](testsupport::FormDriver& p) {
                ASSERT_TRUE(F_PesquisaGlobal->Query.locate(QStringLiteral("Código"), c.chosen));
                p.click(QStringLiteral("B_OK"));
            });
            s.click(QString::fromLatin1(c.button));
            EXPECT_EQ(s.find<ui::DBEdit>(QString::fromLatin1(c.edit)).text(), QString::number(c.chosen));
            EXPECT_EQ(s.find<ui::DBText>(QString::fromLatin1(c.text)).text(), QString::fromUtf8(c.description));
        }
        s.click(QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(storedRows(3, 1), "2/2/1;4/2/1");
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// Leaving a field describes its code. Only a carrier is refused: one whose entity is inactive
// or missing, with the focus kept in the field; one not on file waits for the save.
TEST_F(Transfers, LeavingAFieldDescribesItsCode)
{
    struct Case {
        const char* edit;
        const char* code;
        const char* text;
        const char* description;
        bool refused;
    };
    const Case cases[] = {{"DBEdit1", "3", "DBText1", "AGROPECUÁRIA VALNA S.A.", false},
                          {"DBEdit1", "9", "DBText1", "", false},
                          {"DBEdit2", "2", "DBText2", "Transferência entre empresas", false},
                          {"DBEdit2", "3", "DBText2", "", false},   // inactive
                          {"DBEdit3", "1", "DBText3", "Transportes Rápidos Ltda", false},
                          {"DBEdit3", "2", "DBText3", "Transportadora Parada Ltda", true},   // inactive entity
                          {"DBEdit3", "3", "DBText3", "Frete próprio", true},                // no entity
                          {"DBEdit3", "9", "DBText3", "", false}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.code);
        user->clearMessages();
        add([&](testsupport::FormDriver& s) {
            s.enter(QString::fromLatin1(c.edit), QString::fromLatin1(c.code));
            EXPECT_EQ(s.find<ui::DBText>(QString::fromLatin1(c.text)).text(), QString::fromUtf8(c.description));
            EXPECT_EQ(focusedName() == QLatin1String(c.edit), c.refused);
        });
        EXPECT_EQ(user->messageTexts(), c.refused ? QStringList{kInactive} : QStringList());
        if (c.refused) {
            EXPECT_EQ(user->messages()[0].icon, ui::Icon::Error);
        }
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(storedRows(3, 1), "2/2/1");
}

// The save checks the carrier in the field still being typed in; any field may stay empty, an
// inactive category and carrier 0 pass. A refused save writes nothing and keeps the row open.
TEST_F(Transfers, SavingARow)
{
    struct Case {
        const char* what;
        const char* company;
        const char* category;
        const char* carrier;     // typed last, the save starts from its field
        const char* rowsAfter;   // the group's rows afterwards
        QString message;         // what the message shown holds, if any
    };
    const Case cases[] = {
        {"inactive category", "1", "3", "1", "2/2/1;1/3/1", {}},
        {"carrier 0", "1", "2", "0", "2/2/1;1/2/0", {}},
        {"all empty", "", "", "", "2/2/1;//", {}},
        {"inactive entity", "1", "2", "2", "2/2/1", kInactive},
        {"carrier without entity", "1", "2", "3", "2/2/1", kInactive},
        {"carrier not on file", "1", "2", "9", "2/2/1", kInactive},
        {"company not on file", "9", "2", "1", "2/2/1", QStringLiteral("fk_gpt_empresa")},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_parametro_transferencia "
                               "WHERE codigo_familia = 3 AND codigo_grupo = 1 AND codigo_empresa IS DISTINCT FROM 2"));
        user->clearMessages();
        add([&](testsupport::FormDriver& s) {
            s.enter(QStringLiteral("DBEdit1"), QString::fromLatin1(c.company));
            s.enter(QStringLiteral("DBEdit2"), QString::fromLatin1(c.category));
            s.type(QStringLiteral("DBEdit3"), QString::fromLatin1(c.carrier));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_EQ(s.isOpen(), !c.message.isEmpty());
            if (s.isOpen()) {
                EXPECT_NE(transferRows().state(), db::Query::State::Browse);
            }
        });
        EXPECT_EQ(storedRows(3, 1), c.rowsAfter);
        ASSERT_EQ(user->messages().size(), c.message.isEmpty() ? 0u : 1u)
            << user->messageTexts().join('\n').toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(user->messages()[0].text.contains(c.message)) << user->messages()[0].text.toStdString();
        }
    }
    EXPECT_EQ(user->unplanned(), 0);
}

// A carrier kept as it was is checked on saving too: one inactivated since it was chosen stops
// the change of another field.
TEST_F(Transfers, CarrierInactivatedSinceIsRefusedOnSaving)
{
    db.exec(QStringLiteral("UPDATE valna_ven.entidade SET ativa = 0 WHERE id_entidade = 20"));
    open();
    edit(QStringLiteral("Linha casa"), [&](testsupport::FormDriver& d) {
        showTransfersTab();
        user->onForm([&](testsupport::FormDriver& s) {
            s.type(QStringLiteral("DBEdit2"), QStringLiteral("1"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_TRUE(s.isOpen());
            EXPECT_EQ(transferRows().state(), db::Query::State::Edit);
        });
        d.doubleClick(QStringLiteral("DBGrid5"), 0);
        EXPECT_EQ(listedRows(), QStringList{kHomeLineRow});
    });
    EXPECT_EQ(user->messageTexts(), QStringList{kInactive});
    EXPECT_EQ(storedRows(3, 1), "2/2/1");
}

// On a new group the row is written at once while the group is only posted; the group is
// stored when its form saves, and a row of a group then abandoned stays.
TEST_F(Transfers, AddingToANewGroupOnlyPostsTheGroup)
{
    struct Case {
        ui::Answer answer;       // to the group form's question on leaving
        const char* groupName;   // the group's name afterwards
    };
    const Case cases[] = {{ui::Answer::Yes, "Material de desenho"}, {ui::Answer::No, "<none>"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_parametro_transferencia WHERE codigo_familia = 1"));
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 8"));
        user->onForm([&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
            // The name is still being typed when the row is added: it is taken all the same.
            d.type(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
            showTransfersTab();
            user->onForm([&](testsupport::FormDriver& s) {
                EXPECT_EQ(storedColumn(1, 8, "nome"), "<none>");
                EXPECT_EQ(q().fieldByName("NOME_GRUPO").asString(), "Material de desenho");
                EXPECT_EQ(q().state(), db::Query::State::Edit);
                EXPECT_TRUE(q().updatesPending());
                s.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
                s.enter(QStringLiteral("DBEdit2"), QStringLiteral("2"));
                s.enter(QStringLiteral("DBEdit3"), QStringLiteral("1"));
                s.click(QStringLiteral("B_Grava"));
            });
            d.trigger(QStringLiteral("Adicionar1"));
            EXPECT_EQ(listedRows().size(), 1);
            user->answer(c.answer);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        browseDriver().click(QStringLiteral("B_Novo"));
        EXPECT_EQ(storedColumn(1, 8, "nome"), c.groupName);
        EXPECT_EQ(storedRows(1, 8), "1/2/1");
    }
    EXPECT_EQ(user->unplanned(), 0);
}
