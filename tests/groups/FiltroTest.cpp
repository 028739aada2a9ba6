#include "GruposFixture.h"

#include "ui/QueryModel.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

QStringList grupos(TF_Grupo& browse)
{
    QStringList nomes;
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
    user->answerInput("Linha");
    lista().click("B_Filtro");
    EXPECT_EQ(grupos(*browse), QStringList({"Linha jardim", "Linha casa"}));

    user->onForm([](testsupport::FormDriver& d) {
        EXPECT_EQ(d.find<QPlainTextEdit>("MemoWhere").toPlainText(), " \"NOME_GRUPO\" like '%Linha%'");
        d.find<QTabWidget>("PageControl1").setCurrentIndex(1);
        EXPECT_EQ(d.find<QListWidget>("ListFieldOrderSelect").item(0)->text(), "NOME_GRUPO desc");
        d.click("B_Cancela");
    });
    lista().trigger("Filtro2");
    EXPECT_EQ(grupos(*browse), QStringList({"Linha jardim", "Linha casa"}));
    EXPECT_EQ(user->unplanned(), 0);
    EXPECT_TRUE(user->messages().empty());
}

} // namespace
