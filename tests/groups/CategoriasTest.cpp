#include "GruposFixture.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountCategories.h"
#include "groups/AccountsTab.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QApplication>
#include <QScrollBar>
#include <QToolButton>

namespace {

db::Query& contas() { return parte<db::Query>("Q_GrupoConta"); }

// The names of one list's controls.
struct Lista {
    const char* nome;
    const char* tabela;
    const char* categoria;   // column

    QString controle(const char* prefixo) const { return QString::fromLatin1(prefixo) + QString::fromLatin1(nome); }
    QString edCategoria() const { return controle("DBEditCategoria"); }
    QString edConta() const { return controle("DBEditConta"); }
};
const Lista venda{"Venda", "grupo_conta_venda_categoria", "sequencial_categoria_pedido"};
const Lista entrada{"Entrada", "grupo_conta_estoque_categoria", "sequencial_categoria_entrada"};

QString focado()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace

class Categorias : public Grupos {
protected:
    // The stored rows of a list, "category:account" by category, for an account record.
    QString linhas(const Lista& l, int registro = 1)
    {
        return db.scalar(QStringLiteral("SELECT coalesce(string_agg(%1 || ':' || codigo_conta_contabil, ',' ORDER BY %1), '') "
                                        "FROM valna_mat.%2 WHERE id_grupo_conta_contabil = %3")
                             .arg(QString::fromLatin1(l.categoria), QString::fromLatin1(l.tabela))
                             .arg(registro));
    }
    // The account dialog of group 1/1 for a company (a new record when the company has none).
    void conta(double empresa, testsupport::ScriptedUi::Script script)
    {
        abre();
        altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            user->onForm(std::move(script));
            if (contas().locate(QStringLiteral("CODIGO_EMPRESA"), empresa))
                d.doubleClick(QStringLiteral("DBGrid4"), contas().recNo());
            else
                d.click(QStringLiteral("b_AdicionaConta"));
            d.click(QStringLiteral("B_Sair"));
        });
    }
};

// A row made with the pickers is written as soon as it is posted by moving to another row; a row
// added and left empty goes without a word. The stock-entry lookup leaves out the categories the
// record has, and a category found there sends the focus on to the account.
TEST_F(Categorias, RowAddedThroughThePickersIsWrittenAtOnce)
{
    struct Case {
        const Lista& lista;
        QStringList oferecidas;
        const char* categoria;   // searched word
        const char* conta;
        const char* descricoes;
        const char* gravadas;
    };
    const Case cases[] = {
        {venda, {"2", "1"}, "transf", "3.1.01.002", "Transferência entre empresas|Devolução de vendas", "1:15,2:16"},
        {entrada, {"2", "3"}, "consumo", "1.1.04.002", "Compra para consumo|Estoque de produtos acabados", "1:4,2:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lista.nome);
        const Lista& l = c.lista;
        conta(1, [&](testsupport::FormDriver& s) {
            auto& rolagem = s.find<QScrollBar>(l.controle("Rolagem"));
            EXPECT_EQ(s.find<ui::DBEdit>(l.edCategoria()).text(), "1");
            s.click(l.controle("Adiciona"));
            QStringList oferecidas;
            user->onForm(ofertas(oferecidas));
            s.key(l.edCategoria(), Qt::Key_F3);
            EXPECT_EQ(oferecidas, c.oferecidas);

            user->onForm(escolhe(QString::fromLatin1(c.categoria)));
            s.click(l.controle("ImgCategoria"));
            user->onForm(escolhe(QString::fromLatin1(c.conta)));
            s.click(l.controle("ImgConta"));
            EXPECT_EQ(s.find<ui::DBText>(l.controle("DBTextCategoria")).text() + '|'
                          + s.find<ui::DBText>(l.controle("DBTextConta")).text(),
                      QString::fromUtf8(c.descricoes));
            EXPECT_EQ(linhas(l), l.nome == venda.nome ? "1:15" : "1:4");
            EXPECT_EQ(rolagem.maximum(), 1);

            rolagem.setValue(1);
            EXPECT_EQ(linhas(l), QString::fromLatin1(c.gravadas));
            EXPECT_EQ(s.find<ui::DBEdit>(l.edCategoria()).text(), "1");

            s.click(l.controle("Adiciona"));
            EXPECT_EQ(rolagem.maximum(), 2);
            s.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(s.isOpen());
        });
        EXPECT_EQ(linhas(l), QString::fromLatin1(c.gravadas));
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// Deleting asks first and is written at once; on an empty list it changes nothing.
TEST_F(Categorias, DeleteAsksAndDeletesAtOnce)
{
    for (const Lista* l : {&venda, &entrada}) {
        SCOPED_TRACE(l->nome);
        conta(1, [&](testsupport::FormDriver& s) {
            user->answer(ui::Answer::No);
            s.click(l->controle("Exclui"));
            EXPECT_EQ(linhas(*l), l == &venda ? "1:15" : "1:4");
            for (int vez = 0; vez < 2; ++vez) {
                user->answer(ui::Answer::Yes);
                s.click(l->controle("Exclui"));
                EXPECT_EQ(linhas(*l), "");
            }
            EXPECT_EQ(s.find<ui::DBEdit>(l->edCategoria()).text(), "");
        });
    }
    EXPECT_EQ(user->messageTexts(), QStringList(6, QStringLiteral("Deseja excluir registro?")));
    EXPECT_EQ(user->unplanned(), 0);
}

// A row is checked when it is posted, by moving on or by the dialog's commands; a refused row
// is told about, stays in editing, stops the command and writes nothing.
TEST_F(Categorias, RefusedRowsStopWhatPostedThem)
{
    const QString invalida = QStringLiteral("Conta Estoque inválida !");
    const QString ultimoNivel = QStringLiteral("A conta informada não é do último nível !");
    struct Case {
        const Lista& lista;
        const char* categoria;
        const char* conta;
        const char* posta;   // the button that posts
        QStringList mensagens;
        const char* foco;    // after the post; empty: wherever it was
        bool desativa;       // the category is deactivated before the post
    };
    const Case cases[] = {
        {venda, "2", "99999", "AdicionaVenda", {invalida}, "DBEditContaVenda", false},
        {venda, "2", "31", "AdicionaVenda", {ultimoNivel, "Conta Estoque não é do último nível !"}, "DBEditContaVenda", false},
        {venda, "2", "", "B_Sair", {"É necessário preencher a conta contábil!"}, "DBEditContaVenda", false},
        {venda, "", "31102", "B_Novo", {"É necessário preencher a categoria de Pedido!"}, "DBEditCategoriaVenda", false},
        {venda, "2", "31102", "B_Grava", {"Atenção! Esta categoria está desativada!"}, "DBEditCategoriaVenda", true},
        {entrada, "2", "99999", "AdicionaEntrada", {invalida}, "", false},
        {entrada, "2", "", "B_Grava", {"É necessário preencher a conta contábil!"}, "DBEditContaEntrada", false},
        {entrada, "", "11402", "ExcluiEntrada", {"É necessário preencher a categoria Nota Entrada!"},
         "DBEditCategoriaEntrada", false},
    };
    conta(1, [&](testsupport::FormDriver& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.posta) + " " + c.categoria + " " + c.conta);
            const Lista& l = c.lista;
            s.click(l.controle("Adiciona"));
            user->clearMessages();
            s.enter(l.edCategoria(), QString::fromLatin1(c.categoria));
            s.type(l.edConta(), QString::fromLatin1(c.conta));
            if (c.desativa)
                db.exec(QStringLiteral("UPDATE valna_ven.categoria_pedido SET ativa = 0 WHERE sequencial_categoria_pedido = 2"));
            if (QString::fromLatin1(c.posta).startsWith(QLatin1String("Exclui")))
                user->answer(ui::Answer::Yes);
            s.click(QString::fromLatin1(c.posta));

            QStringList esperadas = c.mensagens;
            if (QString::fromLatin1(c.posta).startsWith(QLatin1String("Exclui")))
                esperadas.prepend(QStringLiteral("Deseja excluir registro?"));
            EXPECT_EQ(user->messageTexts(), esperadas);
            if (*c.foco) {
                EXPECT_EQ(focado(), QString::fromLatin1(c.foco));
            }
            EXPECT_TRUE(s.isOpen());
            EXPECT_EQ(s.form().findChild<db::Query*>(l.controle("Q_Categoria"))->state(), db::Query::State::Insert);
            EXPECT_EQ(s.find<ui::DBEdit>(l.edCategoria()).text(), c.desativa ? "" : c.categoria);
            if (c.desativa)
                db.exec(QStringLiteral("UPDATE valna_ven.categoria_pedido SET ativa = 1 WHERE sequencial_categoria_pedido = 2"));
            // Emptied, the row goes with the next post.
            s.enter(l.edCategoria(), QString());
            s.enter(l.edConta(), QString());
        }
        s.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(s.isOpen());
    });
    EXPECT_EQ(linhas(venda), "1:15");
    EXPECT_EQ(linhas(entrada), "1:4");
}

// A typed category is checked on leaving the field: the sales list wants an active one, the
// stock-entry list one on file. The focus stays, and a lookup started from there is given up.
TEST_F(Categorias, CategoryCheckedOnExit)
{
    struct Case {
        const Lista& lista;
        const char* categoria;
        const char* mensagem;
    };
    const Case cases[] = {
        {venda, "3", "Categoria Informada não está Ativa!"},
        {venda, "9", "Categoria Informada não está Ativa!"},
        {entrada, "9", "Categoria Informada não Cadastrada no Sistema!"},
    };
    conta(1, [&](testsupport::FormDriver& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.lista.nome) + " " + c.categoria);
            user->clearMessages();
            s.click(c.lista.controle("Adiciona"));
            s.type(c.lista.edCategoria(), QString::fromLatin1(c.categoria));
            s.click(c.lista.controle("ImgConta"));
            EXPECT_EQ(user->messageTexts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(focado(), c.lista.edCategoria());
            s.enter(c.lista.edCategoria(), QString());
        }
        s.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(s.isOpen());
    });
    EXPECT_EQ(user->formsShown().count(QStringLiteral("F_PesquisaGlobal2")), 0);
}

// Adding the first row to a new account record writes the record itself first; leaving without
// saving keeps both.
TEST_F(Categorias, NewRecordIsWrittenBeforeItsFirstRow)
{
    conta(3, [&](testsupport::FormDriver& s) {
        s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("3"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_conta_contabil WHERE codigo_empresa = 3")), "0");
        s.click(QStringLiteral("AdicionaEntrada"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_conta_contabil WHERE codigo_empresa = 3")), "1");
        EXPECT_EQ(focado(), "DBEditCategoriaEntrada");
        s.enter(QStringLiteral("DBEditCategoriaEntrada"), QStringLiteral("3"));
        EXPECT_EQ(focado(), "DBEditContaEntrada");
        s.enter(QStringLiteral("DBEditContaEntrada"), QStringLiteral("91401"));
        s.click(QStringLiteral("AdicionaEntrada"));
        s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QStringLiteral("91401"));
        user->answer(ui::Answer::No);
        s.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(s.isOpen());
    });
    const QString id = db.scalar(QStringLiteral("SELECT id_grupo_conta_contabil FROM valna_mat.grupo_conta_contabil "
                                                "WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = 3"));
    ASSERT_NE(id, "<none>");
    EXPECT_EQ(linhas(entrada, id.toInt()), "3:26");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT coalesce(conta_estoque::text, '-') FROM valna_mat.grupo_conta_contabil "
                                       "WHERE id_grupo_conta_contabil = %1").arg(id)),
              "-");
}

// A user who may not change records only reads the lists: rows are written at once and entering
// a list stores the record, so neither may happen.
TEST_F(Categorias, ViewOnlyListsOnlyShow)
{
    login(QStringLiteral("valna_consulta"));
    conta(1, [&](testsupport::FormDriver& s) {
        for (const Lista* l : {&venda, &entrada}) {
            for (const char* b : {"Adiciona", "Exclui", "ImgCategoria", "ImgConta"})
                EXPECT_FALSE(s.widget(l->controle(b)).isEnabled()) << b;
            EXPECT_TRUE(s.find<ui::DBEdit>(l->edCategoria()).isReadOnly());
            EXPECT_TRUE(s.find<ui::DBEdit>(l->edConta()).isReadOnly());
        }
        s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QStringLiteral("11402"));
        s.focus(venda.edCategoria());
        s.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT conta_estoque FROM valna_mat.grupo_conta_contabil "
                                       "WHERE id_grupo_conta_contabil = 1")),
              "4");
    EXPECT_EQ(user->unplanned(), 0);
}
