/*
 * Drives the filter dialog of the group browse and compares the names in the grid with those a
 * criterion should choose. The first test builds a criterion and an order with the dialog's
 * buttons and expects both on the next use. The second types criteria directly under a login that
 * may only view, and checks that the permission rows stay as they were. Dialog handlers and
 * answers are registered before the click that needs them.
 */
#include "GruposFixture.h"

#include "ui/QueryModel.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

QStringList grupos(TF_Grupo& browse)
{
    QStringList nomes;
    // Reads the grid's own model, so the names come in the order shown; column 3 holds the group
    // name.
    const ui::QueryModel& model =
        testsupport::FormDriver(browse).find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel();
    for (int row = 0; row < model.rowCount(); ++row)
        nomes << model.index(row, 3).data().toString();
    return nomes;
}

// "&Filtro" of the group browse: the criterion and the order chosen filter the list and are
// there again the next time, also after the status changes.
TEST_F(Grupos, FiltroKeepsCriterionAndOrderBetweenUses)
{
    abre();
    user->onForm([](testsupport::FormDriver& d) {
        auto& campos = d.find<QListWidget>("ListFieldWhere");
        d.selectRow("ListFieldWhere", campos.row(campos.findItems("NOME_GRUPO", Qt::MatchExactly).front()));
        d.click("B_Contendo");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        auto& ordem = d.find<QListWidget>("ListFieldOrder");
        d.selectRow("ListFieldOrder", ordem.row(ordem.findItems("NOME_GRUPO", Qt::MatchExactly).front()));
        d.check("ckDesc");
        d.click("B_Adiciona");
        d.click("B_OK");
    });
    // Serves the input that B_Contendo asks for inside the dialog; the text ends up in the
    // criterion as '%Linha%'.
    user->answerInput("Linha");
    lista().click("B_Filtro");
    EXPECT_EQ(grupos(*browse), QStringList({"Linha jardim", "Linha casa"}));

    user->onForm([](testsupport::FormDriver& d) {
        EXPECT_EQ(d.find<QPlainTextEdit>("MemoWhere").toPlainText(), " \"NOME_GRUPO\" like '%Linha%'");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        // The order comes back with its direction, which is why "Linha jardim" stands before
        // "Linha casa" in both lists.
        EXPECT_EQ(d.find<QListWidget>("ListFieldOrderSelect").item(0)->text(), "NOME_GRUPO desc");
        d.click("B_Cancela");
    });
    lista().trigger("Filtro2");
    EXPECT_EQ(grupos(*browse), QStringList({"Linha jardim", "Linha casa"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty());
}

// The view-only login's filter of the group browse: a criterion that calls the function that
// grants permissions stores nothing and is told; a criterion that chooses lists what it chooses.
TEST_F(Grupos, FiltroOfTheViewOnlyLoginOnlySelects)
{
    login(QStringLiteral("valna_consulta"));
    abre();
    // The full list and the number of permission rows, taken before any filter, are what each
    // refused criterion must leave unchanged.
    const QStringList todos = grupos(*browse);
    const QString permissoes = QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario");
    const int antes = db.count(permissoes);
    const auto filtra = [&](const QString& criterio) {
        user->onForm([criterio](testsupport::FormDriver& d) {
            d.type("MemoWhere", criterio);
            d.click("B_OK");
        });
        lista().click("B_Filtro");
    };

    // Refused in the user's language.
    const struct {
        int idioma;
        const char* diz;
    } idiomas[] = {
        {1, "O filtro tentou alterar dados; um filtro só pode selecionar registros."},
        {2, "El filtro intentó modificar datos; un filtro solo puede seleccionar registros."},
        {3, "The filter tried to change data; a filter can only select records."},
    };
    // The language belongs to the shared data module, so the destructor sets it back to 1 however
    // the test ends.
    struct Portugues {
        ~Portugues() { DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1); }
    } portugues;
    for (const auto& i : idiomas) {
        SCOPED_TRACE(i.idioma);
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(i.idioma);
        user->clearMessages();
        // IS NULL turns the function call into a condition, so the call would run as part of the
        // selection.
        filtra("VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(1,1,'VALNA_CONSULTA',1,1,1,1,1,1) IS NULL");
        EXPECT_EQ(user->messageTexts(), QStringList{QString::fromUtf8(i.diz)});
        EXPECT_EQ(db.count(permissoes), antes);
        EXPECT_EQ(grupos(*browse), todos);
    }
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);

    user->clearMessages();
    filtra(" \"NOME_GRUPO\" like '%Linha%'");
    // No order is chosen in this test, so casa comes before jardim, the reverse of the descending
    // list above.
    EXPECT_EQ(grupos(*browse), QStringList({"Linha casa", "Linha jardim"}));
    EXPECT_TRUE(user->messages().empty());
    EXPECT_EQ(db.count(permissoes), antes);
}

} // namespace
