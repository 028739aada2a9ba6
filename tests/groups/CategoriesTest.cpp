#include "GroupBrowseFixture.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountCategories.h"
#include "groups/AccountsTab.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QApplication>
#include <QScrollBar>
#include <QToolButton>

namespace {

db::Query& accountRows() { return detailPart<db::Query>("Q_GrupoConta"); }

// The names of one list's controls.
struct PickerList {
    const char* name;
    const char* table;
    const char* category;   // column

    QString control(const char* prefix) const { return QString::fromLatin1(prefix) + QString::fromLatin1(name); }
    QString categoryEdit() const { return control("DBEditCategoria"); }
    QString accountEdit() const { return control("DBEditConta"); }
};
const PickerList salesList{"Venda", "grupo_conta_venda_categoria", "sequencial_categoria_pedido"};
const PickerList entryList{"Entrada", "grupo_conta_estoque_categoria", "sequencial_categoria_entrada"};

QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace

class Categories : public GroupBrowse {
protected:
    // The stored rows of a list, "category:account" by category, for an account record.
    QString storedRows(const PickerList& l, int recordId = 1)
    {
        return db.scalar(QStringLiteral("SELECT coalesce(string_agg(%1 || ':' || codigo_conta_contabil, ',' ORDER BY %1), '') "
                                        "FROM valna_mat.%2 WHERE id_grupo_conta_contabil = %3")
                             .arg(QString::fromLatin1(l.category), QString::fromLatin1(l.table))
                             .arg(recordId));
    }
    // The account dialog of group 1/1 for a company (a new record when the company has none).
    void accountDialog(double company, testsupport::ScriptedUi::Script script)
    {
        open();
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            user->onForm(std::move(script));
            if (accountRows().locate(QStringLiteral("CODIGO_EMPRESA"), company))
                d.doubleClick(QStringLiteral("DBGrid4"), accountRows().recNo());
            else
                d.click(QStringLiteral("b_AdicionaConta"));
            d.click(QStringLiteral("B_Sair"));
        });
    }
};

// A row made with the pickers is written as soon as it is posted by moving to another row; a row
// added and left empty goes without a word. The stock-entry lookup leaves out the categories the
// record has, and a category found there sends the focus on to the account.
TEST_F(Categories, RowAddedThroughThePickersIsWrittenAtOnce)
{
    struct Case {
        const PickerList& list;
        QStringList offered;
        const char* category;   // searched word
        const char* account;
        const char* descriptions;
        const char* stored;
    };
    const Case cases[] = {
        {salesList, {"2", "1"}, "transf", "3.1.01.002", "Transferência entre empresas|Devolução de vendas", "1:15,2:16"},
        {entryList, {"2", "3"}, "consumo", "1.1.04.002", "Compra para consumo|Estoque de produtos acabados", "1:4,2:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.name);
        const PickerList& l = c.list;
        accountDialog(1, [&](testsupport::FormDriver& s) {
            auto& scrollBar = s.find<QScrollBar>(l.control("Rolagem"));
            EXPECT_EQ(s.find<ui::DBEdit>(l.categoryEdit()).text(), "1");
            s.click(l.control("Adiciona"));
            QStringList offered;
            user->onForm(collectOffers(offered));
            s.key(l.categoryEdit(), Qt::Key_F3);
            EXPECT_EQ(offered, c.offered);

            user->onForm(pickByWord(QString::fromLatin1(c.category)));
            s.click(l.control("ImgCategoria"));
            user->onForm(pickByWord(QString::fromLatin1(c.account)));
            s.click(l.control("ImgConta"));
            EXPECT_EQ(s.find<ui::DBText>(l.control("DBTextCategoria")).text() + '|'
                          + s.find<ui::DBText>(l.control("DBTextConta")).text(),
                      QString::fromUtf8(c.descriptions));
            EXPECT_EQ(storedRows(l), l.name == salesList.name ? "1:15" : "1:4");
            EXPECT_EQ(scrollBar.maximum(), 1);

            scrollBar.setValue(1);
            EXPECT_EQ(storedRows(l), QString::fromLatin1(c.stored));
            EXPECT_EQ(s.find<ui::DBEdit>(l.categoryEdit()).text(), "1");

            s.click(l.control("Adiciona"));
            EXPECT_EQ(scrollBar.maximum(), 2);
            s.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(s.isOpen());
        });
        EXPECT_EQ(storedRows(l), QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// Deleting asks first and is written at once; on an empty list it changes nothing.
TEST_F(Categories, DeleteAsksAndDeletesAtOnce)
{
    for (const PickerList* l : {&salesList, &entryList}) {
        SCOPED_TRACE(l->name);
        accountDialog(1, [&](testsupport::FormDriver& s) {
            user->answer(ui::Answer::No);
            s.click(l->control("Exclui"));
            EXPECT_EQ(storedRows(*l), l == &salesList ? "1:15" : "1:4");
            for (int round = 0; round < 2; ++round) {
                user->answer(ui::Answer::Yes);
                s.click(l->control("Exclui"));
                EXPECT_EQ(storedRows(*l), "");
            }
            EXPECT_EQ(s.find<ui::DBEdit>(l->categoryEdit()).text(), "");
        });
    }
    EXPECT_EQ(user->messageTexts(), QStringList(6, QStringLiteral("Deseja excluir registro?")));
    EXPECT_EQ(user->unplanned(), 0);
}

// A row is checked when it is posted, by moving on or by the dialog's commands; a refused row
// is told about, stays in editing, stops the command and writes nothing.
TEST_F(Categories, RefusedRowsStopWhatPostedThem)
{
    const QString invalid = QStringLiteral("Conta Estoque inválida !");
    const QString notLastLevel = QStringLiteral("A conta informada não é do último nível !");
    struct Case {
        const PickerList& list;
        const char* category;
        const char* account;
        const char* postedBy;   // the button that posts
        QStringList messages;
        const char* focused;    // after the post; empty: wherever it was
        bool deactivated;       // the category is deactivated before the post
    };
    const Case cases[] = {
        {salesList, "2", "99999", "AdicionaVenda", {invalid}, "DBEditContaVenda", false},
        {salesList, "2", "31", "AdicionaVenda", {notLastLevel, "Conta Estoque não é do último nível !"}, "DBEditContaVenda", false},
        {salesList, "2", "", "B_Sair", {"É necessário preencher a conta contábil!"}, "DBEditContaVenda", false},
        {salesList, "", "31102", "B_Novo", {"É necessário preencher a categoria de Pedido!"}, "DBEditCategoriaVenda", false},
        {salesList, "2", "31102", "B_Grava", {"Atenção! Esta categoria está desativada!"}, "DBEditCategoriaVenda", true},
        {entryList, "2", "99999", "AdicionaEntrada", {invalid}, "", false},
        {entryList, "2", "", "B_Grava", {"É necessário preencher a conta contábil!"}, "DBEditContaEntrada", false},
        {entryList, "", "11402", "ExcluiEntrada", {"É necessário preencher a categoria Nota Entrada!"},
         "DBEditCategoriaEntrada", false},
    };
    accountDialog(1, [&](testsupport::FormDriver& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.postedBy) + " " + c.category + " " + c.account);
            const PickerList& l = c.list;
            s.click(l.control("Adiciona"));
            user->clearMessages();
            s.enter(l.categoryEdit(), QString::fromLatin1(c.category));
            s.type(l.accountEdit(), QString::fromLatin1(c.account));
            if (c.deactivated)
                db.exec(QStringLiteral("UPDATE valna_ven.categoria_pedido SET ativa = 0 WHERE sequencial_categoria_pedido = 2"));
            if (QString::fromLatin1(c.postedBy).startsWith(QLatin1String("Exclui")))
                user->answer(ui::Answer::Yes);
            s.click(QString::fromLatin1(c.postedBy));

            QStringList expected = c.messages;
            if (QString::fromLatin1(c.postedBy).startsWith(QLatin1String("Exclui")))
                expected.prepend(QStringLiteral("Deseja excluir registro?"));
            EXPECT_EQ(user->messageTexts(), expected);
            if (*c.focused) {
                EXPECT_EQ(focusedName(), QString::fromLatin1(c.focused));
            }
            EXPECT_TRUE(s.isOpen());
            EXPECT_EQ(s.form().findChild<db::Query*>(l.control("Q_Categoria"))->state(), db::Query::State::Insert);
            EXPECT_EQ(s.find<ui::DBEdit>(l.categoryEdit()).text(), c.deactivated ? "" : c.category);
            if (c.deactivated)
                db.exec(QStringLiteral("UPDATE valna_ven.categoria_pedido SET ativa = 1 WHERE sequencial_categoria_pedido = 2"));
            // Emptied, the row goes with the next post.
            s.enter(l.categoryEdit(), QString());
            s.enter(l.accountEdit(), QString());
        }
        s.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(s.isOpen());
    });
    EXPECT_EQ(storedRows(salesList), "1:15");
    EXPECT_EQ(storedRows(entryList), "1:4");
}

// A typed category is checked on leaving the field: the sales list wants an active one, the
// stock-entry list one on file. The focus stays, and a lookup started from there is given up.
TEST_F(Categories, CategoryCheckedOnExit)
{
    struct Case {
        const PickerList& list;
        const char* category;
        const char* message;
    };
    const Case cases[] = {
        {salesList, "3", "Categoria Informada não está Ativa!"},
        {salesList, "9", "Categoria Informada não está Ativa!"},
        {entryList, "9", "Categoria Informada não Cadastrada no Sistema!"},
    };
    accountDialog(1, [&](testsupport::FormDriver& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.list.name) + " " + c.category);
            user->clearMessages();
            s.click(c.list.control("Adiciona"));
            s.type(c.list.categoryEdit(), QString::fromLatin1(c.category));
            s.click(c.list.control("ImgConta"));
            EXPECT_EQ(user->messageTexts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(focusedName(), c.list.categoryEdit());
            s.enter(c.list.categoryEdit(), QString());
        }
        s.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(s.isOpen());
    });
    EXPECT_EQ(user->formsShown().count(QStringLiteral("F_PesquisaGlobal2")), 0);
}

// Adding the first row to a new account record writes the record itself first; leaving without
// saving keeps both.
TEST_F(Categories, NewRecordIsWrittenBeforeItsFirstRow)
{
    accountDialog(3, [&](testsupport::FormDriver& s) {
        s.enter(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("3"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_conta_contabil WHERE codigo_empresa = 3")), "0");
        s.click(QStringLiteral("AdicionaEntrada"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_conta_contabil WHERE codigo_empresa = 3")), "1");
        EXPECT_EQ(focusedName(), "DBEditCategoriaEntrada");
        s.enter(QStringLiteral("DBEditCategoriaEntrada"), QStringLiteral("3"));
        EXPECT_EQ(focusedName(), "DBEditContaEntrada");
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
    EXPECT_EQ(storedRows(entryList, id.toInt()), "3:26");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT coalesce(conta_estoque::text, '-') FROM valna_mat.grupo_conta_contabil "
                                       "WHERE id_grupo_conta_contabil = %1").arg(id)),
              "-");
}

// A user who may not change records only reads the lists: rows are written at once and entering
// a list stores the record, so neither may happen.
TEST_F(Categories, ViewOnlyListsOnlyShow)
{
    login(QStringLiteral("valna_consulta"));
    accountDialog(1, [&](testsupport::FormDriver& s) {
        for (const PickerList* l : {&salesList, &entryList}) {
            for (const char* b : {"Adiciona", "Exclui", "ImgCategoria", "ImgConta"})
                EXPECT_FALSE(s.widget(l->control(b)).isEnabled()) << b;
            EXPECT_TRUE(s.find<ui::DBEdit>(l->categoryEdit()).isReadOnly());
            EXPECT_TRUE(s.find<ui::DBEdit>(l->accountEdit()).isReadOnly());
        }
        s.enter(QStringLiteral("NR_CONTA_ESTOQUE"), QStringLiteral("11402"));
        s.focus(salesList.categoryEdit());
        s.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT conta_estoque FROM valna_mat.grupo_conta_contabil "
                                       "WHERE id_grupo_conta_contabil = 1")),
              "4");
    EXPECT_EQ(user->unplanned(), 0);
}
