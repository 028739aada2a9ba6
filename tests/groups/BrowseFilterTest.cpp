/*
 * Exercises the filter form of the group browse: what it builds, what it remembers and what it
 * refuses. A test queues a script for the filter form, opens it from the browse, and compares the
 * names then listed with those expected. The criterion is either built with the form's buttons or
 * typed as SQL text, and both ways end in the same memo.
 */
#include "GroupBrowseFixture.h"

#include "ui/QueryModel.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

QStringList groupNames(TF_Grupo& browse)
{
    QStringList names;
    // The driver is a temporary, but the model belongs to the grid of the browse, so the reference
    // stays valid after this statement.
    const ui::QueryModel& model =
        testsupport::FormDriver(browse).find<ui::DBGrid>(QStringLiteral("DBGrid1")).queryModel();
    // Names are taken from column 3 in the order shown, so comparing two lists checks the sorting
    // as well as the filtering.
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 3).data().toString();
    return names;
}

// "&Filtro" of the group browse: the criterion and the order chosen filter the list and are
// there again the next time, also after the status changes.
TEST_F(GroupBrowse, FiltroKeepsCriterionAndOrderBetweenUses)
{
    open();
    user->onForm([](testsupport::FormDriver& d) {
        auto& fields = d.find<QListWidget>("ListFieldWhere");
        d.selectRow("ListFieldWhere", fields.row(fields.findItems("NOME_GRUPO", Qt::MatchExactly).front()));
        d.click("B_Contendo");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        auto& orderList = d.find<QListWidget>("ListFieldOrder");
        d.selectRow("ListFieldOrder", orderList.row(orderList.findItems("NOME_GRUPO", Qt::MatchExactly).front()));
        // Checked before B_Adiciona, as the direction is added together with the field: the entry
        // becomes "NOME_GRUPO desc".
        d.check("ckDesc");
        d.click("B_Adiciona");
        d.click("B_OK");
    });
    // B_Contendo asks for the text to look for while the script is running, so the answer has to
    // be waiting before the form is opened. "Linha" becomes the pattern '%Linha%'.
    user->answerInput("Linha");
    browseDriver().click("B_Filtro");
    EXPECT_EQ(groupNames(*browse), QStringList({"Linha jardim", "Linha casa"}));

    // The second use starts from the stored criterion and order. Cancelling it must leave the list
    // as filtered before, with "Linha jardim" still ahead of "Linha casa".
    user->onForm([](testsupport::FormDriver& d) {
        EXPECT_EQ(d.find<QPlainTextEdit>("MemoWhere").toPlainText(), " \"NOME_GRUPO\" like '%Linha%'");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        EXPECT_EQ(d.find<QListWidget>("ListFieldOrderSelect").item(0)->text(), "NOME_GRUPO desc");
        d.click("B_Cancela");
    });
    browseDriver().trigger("Filtro2");
    EXPECT_EQ(groupNames(*browse), QStringList({"Linha jardim", "Linha casa"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty());
}

// The view-only login's filter of the group browse: a criterion that calls the function that
// grants permissions stores nothing and is told; a criterion that chooses lists what it chooses.
TEST_F(GroupBrowse, FiltroOfTheViewOnlyLoginOnlySelects)
{
    login(QStringLiteral("valna_consulta"));
    open();
    const QStringList allGroups = groupNames(*browse);
    const QString countPermissions = QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario");
    const int before = db.count(countPermissions);
    // Types the criterion straight into the memo, without the buttons, so any SQL expression can
    // be tried.
    const auto filterBy = [&](const QString& criterion) {
        user->onForm([criterion](testsupport::FormDriver& d) {
            d.type("MemoWhere", criterion);
            d.click("B_OK");
        });
        browseDriver().click("B_Filtro");
    };

    // Refused in the user's language.
    const struct {
        int language;
        const char* says;
    } languages[] = {
        {1, "O filtro tentou alterar dados; um filtro só pode selecionar registros."},
        {2, "El filtro intentó modificar datos; un filtro solo puede seleccionar registros."},
        {3, "The filter tried to change data; a filter can only select records."},
    };
    // The active language is shared by the whole program. The destructor restores it even if the
    // test ends early, so later tests still find Portuguese messages.
    struct BackToPortuguese {
        ~BackToPortuguese() { DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1); }
    } backToPortuguese;
    for (const auto& i : languages) {
        SCOPED_TRACE(i.language);
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(i.language);
        user->clearMessages();
        // Evaluating this condition calls the function, which would add a permission. An unchanged
        // count shows that nothing was kept, and the list goes on showing all the groups.
        filterBy("VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(1,1,'VALNA_CONSULTA',1,1,1,1,1,1) IS NULL");
        EXPECT_EQ(user->messageTexts(), QStringList{QString::fromUtf8(i.says)});
        EXPECT_EQ(db.count(countPermissions), before);
        EXPECT_EQ(groupNames(*browse), allGroups);
    }
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);

    user->clearMessages();
    // The same login can still filter with a plain condition. No order is chosen here, and "Linha
    // casa" comes first, the reverse of the descending list in the test above.
    filterBy(" \"NOME_GRUPO\" like '%Linha%'");
    EXPECT_EQ(groupNames(*browse), QStringList({"Linha casa", "Linha jardim"}));
    EXPECT_TRUE(user->messages().empty());
    EXPECT_EQ(db.count(countPermissions), before);
}

} // namespace
