/*
 * Drives the "TabSheet2" tab of the group detail form with a scripted user and checks which
 * suppliers it lists, which ones the search dialog offers, and what adding or removing one does to
 * valna_mat.grupo_fornecedor. A test opens the browse with abre() and enters the detail form
 * through altera() or the B_Novo button; dialog scripts and answers are queued before the click or
 * key that needs them. Outcomes are read from the form's own query and also straight from the
 * database, because a link is stored or removed independently of the group's save.
 */
#include "GruposFixture.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/SuppliersTab.h"
#include "ui/DBGrid.h"

#include <QTabWidget>

namespace {

// One column of every row of a list.
QStringList codigos(db::Query& q, int coluna = 0)
{
    QStringList result;
    // Rows are read by number, not by stepping through the query with next(); an empty query gives
    // an empty list.
    for (int row = 0; row < q.recordCount(); ++row)
        result << q.valueAt(row, coluna).toString();
    return result;
}

db::Query& fornecedores() { return parte<db::Query>("Q_Fornecedor"); }

// The codes of the suppliers the detail form lists.
QStringList listados()
{
    // The column is found through the field, so its place in the query does not matter. For the
    // dialog's query the tests use the default, column 0, so there the code has to come first.
    return codigos(fornecedores(), fornecedores().fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).index());
}

// The detail form's "Fornecedores" tab in front.
void abaFornecedores() { mostraAba("TabSheet2"); }

} // namespace

class Fornecedores : public Grupos {
protected:
    int vinculos(int familia, int grupo)
    {
        return db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_fornecedor "
                                       "WHERE codigo_familia = %1 AND codigo_grupo = %2").arg(familia).arg(grupo));
    }
};

// The search offers only the suppliers not linked to the group yet, also after a search.
TEST_F(Fornecedores, SearchNeverOffersALinkedSupplier)
{
    struct Case {
        const char* grupo;
        QStringList listados;
        QStringList oferecidos;
    };
    // In each case the two lists share no code and together give 1, 2 and 3: "Papelaria" is linked
    // to 1, which leaves 2 and 3 to offer.
    const Case cases[] = {{"Papelaria", {"1"}, {"2", "3"}},
                          {"Limpeza geral", {"2"}, {"1", "3"}},
                          {"Informática", {}, {"1", "2", "3"}}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grupo);
        altera(QString::fromUtf8(c.grupo), [&](testsupport::FormDriver& d) {
            EXPECT_EQ(listados().join(','), c.listados.join(','));
            abaFornecedores();
            user->onForm([&](testsupport::FormDriver& pesquisa) {
                EXPECT_EQ(codigos(F_PesquisaGlobal2->Query), c.oferecidos);
                // The list expected after the search is the same as before it, so the word has to
                // match every supplier still offered.
                pesquisa.type(QStringLiteral("Word_Search"), QStringLiteral("a"));
                pesquisa.key(Qt::Key_Return);
                EXPECT_EQ(codigos(F_PesquisaGlobal2->Query), c.oferecidos);
                pesquisa.click(QStringLiteral("B_Cancela"));
            });
            d.click(QStringLiteral("SpeedButton1"));
            d.click(QStringLiteral("B_Sair"));
        });
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    // Each dialog was cancelled, so only the two links from the cases remain: supplier 1 with
    // "Papelaria" and supplier 2 with "Limpeza geral".
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_fornecedor")), 2);
}

// A supplier is linked to a group not stored yet: the group is stored first, the link at once;
// neither waits for the group's save nor goes when the form is left without saving.
TEST_F(Fornecedores, AddingToANewGroupStoresTheGroupFirst)
{
    abre();
    user->onForm([&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
        abaFornecedores();
        // Runs when the first dialog opens: group 1/8 must already be in the database and its
        // record in Edit, no longer in Insert.
        user->onForm([&](testsupport::FormDriver&) {
            EXPECT_EQ(coluna(1, 8, "nome"), "Material de desenho");
            EXPECT_EQ(q().state(), db::Query::State::Edit);
            EXPECT_EQ(codigos(F_PesquisaGlobal2->Query), QStringList({"1", "2", "3"}));
        });
        // Scripts are used in the order queued: the one above for the Insert key, this one for
        // SpeedButton1.
        user->onForm(escolhe(QStringLiteral("Limpa")));
        d.key(QStringLiteral("DBGrid3"), Qt::Key_Insert);   // cancelled
        d.click(QStringLiteral("SpeedButton1"));
        EXPECT_EQ(listados(), QStringList({"2"}));
        EXPECT_EQ(fornecedores().fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), "Limpa Tudo Distribuidora Ltda");
        // The codes are joined into one text, so a second link would show up as well, for example
        // as "2,3".
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(codigo_fornecedor::text, ',') FROM valna_mat.grupo_fornecedor "
                                           "WHERE codigo_familia = 1 AND codigo_grupo = 8")),
                  "2");
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(d.isOpen());
    });
    lista().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2", "F_PesquisaGlobal2"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(coluna(1, 8, "nome"), "Material de desenho");
    EXPECT_EQ(vinculos(1, 8), 1);
}

TEST_F(Fornecedores, InactiveSupplierIsRefused)
{
    abre();
    altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        abaFornecedores();
        user->onForm(escolhe(QStringLiteral("Antiga")));
        // The inactive supplier can be picked in the search; the refusal comes afterwards, as a
        // message, and leaves both the list and the table as they were.
        d.click(QStringLiteral("SpeedButton1"));
        EXPECT_EQ(listados(), QStringList({"1"}));
        d.click(QStringLiteral("B_Sair"));
    });
    // The text is compared exactly, including the space at its end. A list of one also shows that
    // leaving the form asked nothing.
    EXPECT_EQ(user->messageTexts(),
              QStringList({"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}));
    EXPECT_EQ(user->messages()[0].icon, ui::Icon::Error);
    EXPECT_EQ(vinculos(1, 1), 1);
}

// The removal asks first and is written at once: leaving the group form without saving keeps
// it. One the database refuses leaves the supplier listed and says why.
TEST_F(Fornecedores, RemovalIsWrittenAtOnce)
{
    struct Case {
        const char* caso;
        ui::Answer resposta;
        bool recusada;
        int restantes;
    };
    // "refused" has to stay last: its trigger is not dropped afterwards and would block the
    // deletion in any case that followed.
    const Case cases[] = {{"removed", ui::Answer::Yes, false, 0},
                          {"kept", ui::Answer::No, false, 1},
                          {"refused", ui::Answer::Yes, true, 1}};
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Puts back the link that "removed" deleted. After "kept" the row is still there, and ON
        // CONFLICT turns the insert into a no-op.
        db.exec(QStringLiteral("INSERT INTO valna_mat.grupo_fornecedor VALUES (1, 1, 1) ON CONFLICT DO NOTHING"));
        if (c.recusada)
            db.exec(QStringLiteral(
                "CREATE FUNCTION public.recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN RAISE EXCEPTION 'Fornecedor com pedidos em aberto'; END $$;"
                "CREATE TRIGGER recusa BEFORE DELETE ON valna_mat.grupo_fornecedor "
                "FOR EACH ROW EXECUTE FUNCTION public.recusa_exclusao()"));
        user->clearMessages();
        altera(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            abaFornecedores();
            user->answer(c.resposta);
            d.key(QStringLiteral("DBGrid3"), Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(fornecedores().recordCount(), c.restantes);
            // Changes the group itself, so that closing has something to ask about. The "No" below
            // must drop this name but not bring back a removed link.
            d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria e escritório"));
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(vinculos(1, 1), c.restantes);
        EXPECT_EQ(coluna(1, 1, "nome"), "Papelaria");
        // Questions count as messages: the removal question and the close question make two, and
        // the database's refusal comes between them as a third.
        ASSERT_EQ(user->messages().size(), c.recusada ? 3u : 2u);
        EXPECT_EQ(user->messages()[0].text, "Deseja excluir registro?");
        if (c.recusada) {
            EXPECT_TRUE(user->messages()[1].text.contains("Fornecedor com pedidos em aberto"))
                << user->messages()[1].text.toStdString();
        }
    }
    EXPECT_EQ(user->unplanned(), 0);
}
