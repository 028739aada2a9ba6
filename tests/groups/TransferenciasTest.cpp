#include "GruposFixture.h"

#include "framework/TF_PesquisaGlobal.h"
#include "groups/TransfersTab.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QTabWidget>

namespace {

db::Query& transferencias() { return parte<db::Query>("Q_Transferencia"); }

void abaTransferencia() { mostraAba("TabSheet6"); }

// Every row of the list: company code, company, category and carrier.
QStringList listadas()
{
    QStringList linhas;
    db::Query& q = transferencias();
    for (int row = 0; row < q.recordCount(); ++row) {
        QStringList colunas;
        for (const char* campo :
             {"CODIGO_EMPRESA", "DESCRICAO_EMPRESA", "DESCRICAO_CATEGORIA", "DESCRICAO_TRANSPORTADORA"})
            colunas << q.valueAt(row, q.fieldByName(QString::fromLatin1(campo)).index()).toString();
        linhas << colunas.join('|');
    }
    return linhas;
}

// The codes the search dialog lists.
QStringList oferecidos()
{
    QStringList codigos;
    for (int row = 0; row < F_PesquisaGlobal->Query.recordCount(); ++row)
        codigos << F_PesquisaGlobal->Query.valueAt(row, 0).toString();
    codigos.sort();
    return codigos;
}

QString focado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The row "Linha casa" comes with, as the list shows it.
const QString kLinhaCasa = QStringLiteral(
    "2|VALNA DEMONSTRAÇÃO LTDA - FILIAL NORTE|Transferência entre empresas|Transportes Rápidos Ltda");

const QString kInativa =
    QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");

} // namespace

class Transferencias : public Grupos {
protected:
    // The stored rows of a group as "company/category/carrier" in the order they were made.
    QString gravadas(int familia, int grupo)
    {
        return db.scalar(QStringLiteral("SELECT string_agg(concat(codigo_empresa, '/', categoria_saida, '/', "
                                        "sequencial_transportadora), ';' ORDER BY id_grupo_parametro_tran) "
                                        "FROM valna_mat.grupo_parametro_transferencia "
                                        "WHERE codigo_familia = %1 AND codigo_grupo = %2")
                             .arg(familia)
                             .arg(grupo));
    }

    // Opens the dialog for a new row of "Linha casa" and runs the script in it.
    void adiciona(testsupport::ScriptedUi::Script script)
    {
        altera(QStringLiteral("Linha casa"), [&](testsupport::FormDriver& d) {
            abaTransferencia();
            user->onForm(std::move(script));
            d.click(QStringLiteral("b_AdicionaTransferencia"));
        });
    }
};

// A row added, changed and removed through the dialog; each step is written at once, while the
// group's own change waits for the group's save, which the user then declines.
TEST_F(Transferencias, RowAddedChangedAndRemoved)
{
    abre();
    altera(QStringLiteral("Linha casa"), [&](testsupport::FormDriver& d) {
        abaTransferencia();
        EXPECT_EQ(listadas(), QStringList{kLinhaCasa});
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Linha casa e jardim"));

        user->onForm([&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Transferências  Detalhe");
            EXPECT_EQ(focado(), "DBEdit1");
            s.enter(QStringLiteral("DBEdit1"), QStringLiteral("3"));
            s.enter(QStringLiteral("DBEdit2"), QStringLiteral("1"));
            s.enter(QStringLiteral("DBEdit3"), QStringLiteral("1"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        d.click(QStringLiteral("b_AdicionaTransferencia"));
        EXPECT_EQ(gravadas(3, 1), "2/2/1;3/1/1");
        EXPECT_EQ(listadas().value(1), "3|AGROPECUÁRIA VALNA S.A.|Venda de mercadorias|Transportes Rápidos Ltda");
        EXPECT_EQ(coluna(3, 1, "nome"), "Linha casa");
        EXPECT_EQ(q().state(), db::Query::State::Edit);

        user->onForm([&](testsupport::FormDriver& s) {
            s.enter(QStringLiteral("DBEdit2"), QStringLiteral("2"));
            s.click(QStringLiteral("B_Grava"));
        });
        ASSERT_TRUE(transferencias().locate(QStringLiteral("CODIGO_EMPRESA"), 3));
        d.doubleClick(QStringLiteral("DBGrid5"), transferencias().recNo());
        EXPECT_EQ(gravadas(3, 1), "2/2/1;3/2/1");
        EXPECT_EQ(listadas().value(1),
                  "3|AGROPECUÁRIA VALNA S.A.|Transferência entre empresas|Transportes Rápidos Ltda");

        // Removal asks first, from the button and from the menu alike.
        ASSERT_TRUE(transferencias().locate(QStringLiteral("CODIGO_EMPRESA"), 3));
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("b_ExcluiTransferencia"));
        EXPECT_EQ(gravadas(3, 1), "2/2/1;3/2/1");
        user->answer(ui::Answer::Yes);
        d.trigger(QStringLiteral("Excluir1"));
        EXPECT_EQ(gravadas(3, 1), "2/2/1");
        EXPECT_EQ(listadas().size(), 1);

        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Transferencia", "F_Grupo_Detalhe_Transferencia"}));
    EXPECT_EQ(user->messageTexts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?",
                                                 "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(coluna(3, 1, "nome"), "Linha casa");
    EXPECT_EQ(gravadas(3, 1), "2/2/1");
}

// F3 and the buttons open the lookups. Every company is offered, also one the user may not
// work in, but only active categories and carriers with an entity; giving up changes nothing,
// a chosen row brings its code and description.
TEST_F(Transferencias, Lookups)
{
    struct Case {
        const char* edit;
        const char* botao;
        const char* texto;
        QStringList oferecidos;
        double escolhido;
        const char* descricao;
    };
    const Case cases[] = {{"DBEdit1", "b_Empresa", "DBText1", {"1", "2", "3", "4"}, 4, "VALNA SERVIÇOS LTDA"},
                          {"DBEdit2", "b_Categoria", "DBText2", {"1", "2"}, 2, "Transferência entre empresas"},
                          {"DBEdit3", "b_Transportadora", "DBText3", {"1", "2"}, 1, "Transportes Rápidos Ltda"}};
    login(QStringLiteral("joao"));   // may work in companies 1 and 3 only
    abre();
    adiciona([&](testsupport::FormDriver& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            user->onForm([&](testsupport::FormDriver& p) {
                EXPECT_EQ(oferecidos(), c.oferecidos);
                p.click(QStringLiteral("B_Cancela"));
            });
            s.key(QString::fromLatin1(c.edit), Qt::Key_F3);
            EXPECT_EQ(s.find<ui::DBEdit>(QString::fromLatin1(c.edit)).text(), "");

            user->onForm([&](testsupport::FormDriver& p) {
                ASSERT_TRUE(F_PesquisaGlobal->Query.locate(QStringLiteral("Código"), c.escolhido));
                p.click(QStringLiteral("B_OK"));
            });
            s.click(QString::fromLatin1(c.botao));
            EXPECT_EQ(s.find<ui::DBEdit>(QString::fromLatin1(c.edit)).text(), QString::number(c.escolhido));
            EXPECT_EQ(s.find<ui::DBText>(QString::fromLatin1(c.texto)).text(), QString::fromUtf8(c.descricao));
        }
        s.click(QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(gravadas(3, 1), "2/2/1;4/2/1");
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// Leaving a field describes its code. Only a carrier is refused: one whose entity is inactive
// or missing, with the focus kept in the field; one not on file waits for the save.
TEST_F(Transferencias, LeavingAFieldDescribesItsCode)
{
    struct Case {
        const char* edit;
        const char* codigo;
        const char* texto;
        const char* descricao;
        bool recusada;
    };
    const Case cases[] = {{"DBEdit1", "3", "DBText1", "AGROPECUÁRIA VALNA S.A.", false},
                          {"DBEdit1", "9", "DBText1", "", false},
                          {"DBEdit2", "2", "DBText2", "Transferência entre empresas", false},
                          {"DBEdit2", "3", "DBText2", "", false},   // inactive
                          {"DBEdit3", "1", "DBText3", "Transportes Rápidos Ltda", false},
                          {"DBEdit3", "2", "DBText3", "Transportadora Parada Ltda", true},   // inactive entity
                          {"DBEdit3", "3", "DBText3", "Frete próprio", true},                // no entity
                          {"DBEdit3", "9", "DBText3", "", false}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.codigo);
        user->clearMessages();
        adiciona([&](testsupport::FormDriver& s) {
            s.enter(QString::fromLatin1(c.edit), QString::fromLatin1(c.codigo));
            EXPECT_EQ(s.find<ui::DBText>(QString::fromLatin1(c.texto)).text(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(focado() == QLatin1String(c.edit), c.recusada);
        });
        EXPECT_EQ(user->messageTexts(), c.recusada ? QStringList{kInativa} : QStringList());
        if (c.recusada) {
            EXPECT_EQ(user->messages()[0].icon, ui::Icon::Error);
        }
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(gravadas(3, 1), "2/2/1");
}

// The save checks the carrier in the field still being typed in; any field may stay empty, an
// inactive category and carrier 0 pass. A refused save writes nothing and keeps the row open.
TEST_F(Transferencias, SavingARow)
{
    struct Case {
        const char* caso;
        const char* empresa;
        const char* categoria;
        const char* transportadora;   // typed last, the save starts from its field
        const char* gravadas;         // the group's rows afterwards
        QString mensagem;             // what the message shown holds, if any
    };
    const Case cases[] = {
        {"inactive category", "1", "3", "1", "2/2/1;1/3/1", {}},
        {"carrier 0", "1", "2", "0", "2/2/1;1/2/0", {}},
        {"all empty", "", "", "", "2/2/1;//", {}},
        {"inactive entity", "1", "2", "2", "2/2/1", kInativa},
        {"carrier without entity", "1", "2", "3", "2/2/1", kInativa},
        {"carrier not on file", "1", "2", "9", "2/2/1", kInativa},
        {"company not on file", "9", "2", "1", "2/2/1", QStringLiteral("fk_gpt_empresa")},
    };
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_parametro_transferencia "
                               "WHERE codigo_familia = 3 AND codigo_grupo = 1 AND codigo_empresa IS DISTINCT FROM 2"));
        user->clearMessages();
        adiciona([&](testsupport::FormDriver& s) {
            s.enter(QStringLiteral("DBEdit1"), QString::fromLatin1(c.empresa));
            s.enter(QStringLiteral("DBEdit2"), QString::fromLatin1(c.categoria));
            s.type(QStringLiteral("DBEdit3"), QString::fromLatin1(c.transportadora));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_EQ(s.isOpen(), !c.mensagem.isEmpty());
            if (s.isOpen()) {
                EXPECT_NE(transferencias().state(), db::Query::State::Browse);
            }
        });
        EXPECT_EQ(gravadas(3, 1), c.gravadas);
        ASSERT_EQ(user->messages().size(), c.mensagem.isEmpty() ? 0u : 1u)
            << user->messageTexts().join('\n').toStdString();
        if (!c.mensagem.isEmpty()) {
            EXPECT_TRUE(user->messages()[0].text.contains(c.mensagem)) << user->messages()[0].text.toStdString();
        }
    }
    EXPECT_EQ(user->unplanned(), 0);
}

// A carrier kept as it was is checked on saving too: one inactivated since it was chosen stops
// the change of another field.
TEST_F(Transferencias, CarrierInactivatedSinceIsRefusedOnSaving)
{
    db.exec(QStringLiteral("UPDATE valna_ven.entidade SET ativa = 0 WHERE id_entidade = 20"));
    abre();
    altera(QStringLiteral("Linha casa"), [&](testsupport::FormDriver& d) {
        abaTransferencia();
        user->onForm([&](testsupport::FormDriver& s) {
            s.type(QStringLiteral("DBEdit2"), QStringLiteral("1"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_TRUE(s.isOpen());
            EXPECT_EQ(transferencias().state(), db::Query::State::Edit);
        });
        d.doubleClick(QStringLiteral("DBGrid5"), 0);
        EXPECT_EQ(listadas(), QStringList{kLinhaCasa});
    });
    EXPECT_EQ(user->messageTexts(), QStringList{kInativa});
    EXPECT_EQ(gravadas(3, 1), "2/2/1");
}

// On a new group the row is written at once while the group is only posted; the group is
// stored when its form saves, and a row of a group then abandoned stays.
TEST_F(Transferencias, AddingToANewGroupOnlyPostsTheGroup)
{
    struct Case {
        ui::Answer resposta;   // to the group form's question on leaving
        const char* grupo;     // the group's name afterwards
    };
    const Case cases[] = {{ui::Answer::Yes, "Material de desenho"}, {ui::Answer::No, "<none>"}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.resposta));
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_parametro_transferencia WHERE codigo_familia = 1"));
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 8"));
        user->onForm([&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
            // The name is still being typed when the row is added: it is taken all the same.
            d.type(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
            abaTransferencia();
            user->onForm([&](testsupport::FormDriver& s) {
                EXPECT_EQ(coluna(1, 8, "nome"), "<none>");
                EXPECT_EQ(q().fieldByName("NOME_GRUPO").asString(), "Material de desenho");
                EXPECT_EQ(q().state(), db::Query::State::Edit);
                EXPECT_TRUE(q().updatesPending());
                s.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
                s.enter(QStringLiteral("DBEdit2"), QStringLiteral("2"));
                s.enter(QStringLiteral("DBEdit3"), QStringLiteral("1"));
                s.click(QStringLiteral("B_Grava"));
            });
            d.trigger(QStringLiteral("Adicionar1"));
            EXPECT_EQ(listadas().size(), 1);
            user->answer(c.resposta);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        lista().click(QStringLiteral("B_Novo"));
        EXPECT_EQ(coluna(1, 8, "nome"), c.grupo);
        EXPECT_EQ(gravadas(1, 8), "1/2/1");
    }
    EXPECT_EQ(user->unplanned(), 0);
}
