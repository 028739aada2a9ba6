/*
 * Checks the suppliers tab of a group's detail form: which suppliers the search offers, what
 * linking one does to a group not stored yet, and how a link is refused or removed. Each test
 * opens the browse, then works in the detail form through a script; the answers and scripts for
 * dialogs are queued before the click or key that brings them up. Results are read twice, from the
 * list on the form and from the link table, because links are written at once and not with the
 * group's save.
 */
#include "GroupBrowseFixture.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/SuppliersTab.h"
#include "ui/DBGrid.h"

#include <QTabWidget>

namespace {

// One column of every row of a list.
QStringList columnValues(db::Query& q, int column = 0)
{
    // Values come back as text in the order of the rows, so an expected list must follow the
    // query's order too.
    QStringList result;
    for (int row = 0; row < q.recordCount(); ++row)
        result << q.valueAt(row, column).toString();
    return result;
}

// Looked up on each call rather than kept, as each test opens detail forms of its own.
db::Query& supplierRows() { return detailPart<db::Query>("Q_Fornecedor"); }

// The codes of the suppliers the detail form lists.
QStringList listed()
{
    // The column is found by its field name, so the list's query may order its columns freely; the
    // search's results are read from column 0 instead.
    return columnValues(supplierRows(), supplierRows().fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).index());
}

// The detail form's "Fornecedores" tab in front.
void showSuppliersTab() { showTab("TabSheet2"); }

} // namespace

class Suppliers : public GroupBrowse {
protected:
    // Counts what is stored, whatever the form lists.
    int links(int family, int group)
    {
        return db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_fornecedor "
                                       "WHERE codigo_familia = %1 AND codigo_grupo = %2").arg(family).arg(group));
    }
};

// The search offers only the suppliers not linked to the group yet, also after a search.
TEST_F(Suppliers, SearchNeverOffersALinkedSupplier)
{
    struct Case {
        const char* groupName;
        QStringList listed;
        QStringList offered;
    };
    // Listed and offered together make up suppliers 1, 2 and 3 in each case: "Papelaria" has 1, so
    // 2 and 3 are offered. The last group has no supplier, which covers an empty list of
    // exclusions.
    const Case cases[] = {{"Papelaria", {"1"}, {"2", "3"}},
                          {"Limpeza geral", {"2"}, {"1", "3"}},
                          {"Informática", {}, {"1", "2", "3"}}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupName);
        edit(QString::fromUtf8(c.groupName), [&](testsupport::FormDriver& d) {
            EXPECT_EQ(listed().join(','), c.listed.join(','));
            showSuppliersTab();
            user->onForm([&](testsupport::FormDriver& search) {
                EXPECT_EQ(columnValues(F_PesquisaGlobal2->Query), c.offered);
                // Searching for a word runs the search again, and the linked suppliers must stay
                // out of that result as well.
                search.type(QStringLiteral("Word_Search"), QStringLiteral("a"));
                search.key(Qt::Key_Return);
                EXPECT_EQ(columnValues(F_PesquisaGlobal2->Query), c.offered);
                search.click(QStringLiteral("B_Cancela"));
            });
            d.click(QStringLiteral("SpeedButton1"));
            d.click(QStringLiteral("B_Sair"));
        });
    }
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    // One link of "Papelaria" and one of "Limpeza geral": cancelling the searches added none.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_fornecedor")), 2);
}

// A supplier is linked to a group not stored yet: the group is stored first, the link at once;
// neither waits for the group's save nor goes when the form is left without saving.
TEST_F(Suppliers, AddingToANewGroupStoresTheGroupFirst)
{
    open();
    user->onForm([&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
        showSuppliersTab();
        // Two searches are queued and served in order. The first picks nothing and only looks: the
        // group must already be stored as 1/8 when the search opens, before a supplier is chosen.
        // The second picks the supplier.
        user->onForm([&](testsupport::FormDriver&) {
            EXPECT_EQ(storedColumn(1, 8, "nome"), "Material de desenho");
            EXPECT_EQ(q().state(), db::Query::State::Edit);
            EXPECT_EQ(columnValues(F_PesquisaGlobal2->Query), QStringList({"1", "2", "3"}));
        });
        user->onForm(pickByWord(QStringLiteral("Limpa")));
        d.key(QStringLiteral("DBGrid3"), Qt::Key_Insert);   // cancelled
        d.click(QStringLiteral("SpeedButton1"));
        EXPECT_EQ(listed(), QStringList({"2"}));
        EXPECT_EQ(supplierRows().fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), "Limpa Tudo Distribuidora Ltda");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(codigo_fornecedor::text, ',') FROM valna_mat.grupo_fornecedor "
                                           "WHERE codigo_familia = 1 AND codigo_grupo = 8")),
                  "2");
        // Answers the question on leaving. The group and its link are already in the database, so
        // declining to save takes neither away, as the checks after the form closes show.
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
        EXPECT_FALSE(d.isOpen());
    });
    browseDriver().click(QStringLiteral("B_Novo"));
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_PesquisaGlobal2", "F_PesquisaGlobal2"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_EQ(storedColumn(1, 8, "nome"), "Material de desenho");
    EXPECT_EQ(links(1, 8), 1);
}

// The search does offer an inactive supplier; the refusal comes after the pick, with an error
// message, and neither the list nor the table changes.
TEST_F(Suppliers, InactiveSupplierIsRefused)
{
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        showSuppliersTab();
        user->onForm(pickByWord(QStringLiteral("Antiga")));
        d.click(QStringLiteral("SpeedButton1"));
        EXPECT_EQ(listed(), QStringList({"1"}));
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->messageTexts(),
              QStringList({"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}));
    EXPECT_EQ(user->messages()[0].icon, ui::Icon::Error);
    EXPECT_EQ(links(1, 1), 1);
}

// The removal asks first and is written at once: leaving the group form without saving keeps
// it. One the database refuses leaves the supplier listed and says why.
TEST_F(Suppliers, RemovalIsWrittenAtOnce)
{
    struct Case {
        const char* what;
        ui::Answer answer;
        bool refused;
        int remaining;
    };
    // The refused case must stay last: its trigger is not dropped, so a removal in a later case
    // would fail as well.
    const Case cases[] = {{"removed", ui::Answer::Yes, false, 0},
                          {"kept", ui::Answer::No, false, 1},
                          {"refused", ui::Answer::Yes, true, 1}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the link the "removed" case deleted; after "kept" it is still there and the
        // insert does nothing.
        db.exec(QStringLiteral("INSERT INTO valna_mat.grupo_fornecedor VALUES (1, 1, 1) ON CONFLICT DO NOTHING"));
        if (c.refused)
            db.exec(QStringLiteral(
                "CREATE FUNCTION public.recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN RAISE EXCEPTION 'Fornecedor com pedidos em aberto'; END $$;"
                "CREATE TRIGGER recusa BEFORE DELETE ON valna_mat.grupo_fornecedor "
                "FOR EACH ROW EXECUTE FUNCTION public.recusa_exclusao()"));
        // Messages are counted for each case from zero.
        user->clearMessages();
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            showSuppliersTab();
            user->answer(c.answer);
            d.key(QStringLiteral("DBGrid3"), Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(supplierRows().recordCount(), c.remaining);
            // The changed name makes the form ask on leaving. Answering No drops the name but not
            // the removal, which was written before.
            d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria e escritório"));
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(links(1, 1), c.remaining);
        EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
        // The question before the removal and the one on leaving make two; a refusal adds the
        // database's reason between them, at index 1.
        ASSERT_EQ(user->messages().size(), c.refused ? 3u : 2u);
        EXPECT_EQ(user->messages()[0].text, "Deseja excluir registro?");
        if (c.refused) {
            EXPECT_TRUE(user->messages()[1].text.contains("Fornecedor com pedidos em aberto"))
                << user->messages()[1].text.toStdString();
        }
    }
    EXPECT_EQ(user->unplanned(), 0);
}
