/*
 * Drives the users tab of the group detail form through scripted forms and checks each step twice:
 * in the rows the tab holds and in the stored table. A script is queued with onForm before the
 * click or key that opens its form, so scripts nest the way the forms do. The helpers that read
 * the tab's rows need the detail form open and are called only inside its script; permissions()
 * queries the database, so it also works after the form has closed.
 */
#include "GroupBrowseFixture.h"

#include "groups/UsersTab.h"
#include "groups/TF_Grupo_Detalhe_Usuario.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

db::Query& userRows() { return detailPart<db::Query>("Q_Usuario"); }

void showUsersTab() { showTab("TabSheet1"); }

// The six permissions of the current row as the list shows them.
QString descriptions()
{
    // Reads whichever row is current, so the caller must be on the right one. The fields follow
    // the column order of permissions(), so the two results match place by place: 0|1|0|0|0|1
    // reads Não|Sim|Não|Não|Não|Sim.
    QStringList texts;
    for (const char* field : {"AUTORIZA_REQUISICAO_DESCRICAO", "REQUISITAR_DESCRICAO", "CONFIRMA_COMPRA_DESCRICAO",
                              "SOLICITA_COMPRA_DESCRICAO", "MANUTENCAO_DESCRICAO", "PERMITE_COMPRA_DIRETA_DESC"})
        texts << userRows().fieldByName(QString::fromLatin1(field)).asString();
    return texts.join('|');
}

} // namespace

class Users : public GroupBrowse {
protected:
    // The permissions of a stored user, in the order of the list's columns ("<none>" without the row).
    QString permissions(int family, int group, const char* userName)
    {
        // concat_ws skips nulls, so a null permission would shorten the result: six digits also
        // prove that all six columns are filled. The name is compared exactly, hence upper case in
        // the callers.
        return db.scalar(QStringLiteral("SELECT concat_ws('|', autoriza_requisicao, requisitar, confirma_compra, "
                                        "solicita_compra, manutencao, permite_compra_direta) "
                                        "FROM valna_mat.grupo_usuario "
                                        "WHERE codigo_familia = %1 AND codigo_grupo = %2 AND usuario = '%3'")
                             .arg(family).arg(group).arg(QString::fromLatin1(userName)));
    }
};

// A user added, changed and removed through the subform; each step is written at once.
TEST_F(Users, UserAddedChangedAndRemoved)
{
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        showUsersTab();
        EXPECT_EQ(userRows().recordCount(), 2);

        user->onForm([&](testsupport::FormDriver& s) {
            EXPECT_EQ(s.form().windowTitle(), "Detalhe Grupo Usuário");
            EXPECT_FALSE(s.find<ui::DBEdit>(QStringLiteral("DBEdit1")).isReadOnly());
            for (int i = 1; i <= 6; ++i)
                EXPECT_FALSE(s.find<ui::DBCheckBox>(QStringLiteral("DBCheckBox%1").arg(i)).isChecked());
            s.enter(QStringLiteral("DBEdit1"), QStringLiteral("maria"));
            s.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(s.isOpen());
        });
        d.click(QStringLiteral("b_adiciona"));
        // Typed as maria, found as MARIA. Boxes left unticked are stored as 0, not as null.
        EXPECT_EQ(permissions(1, 1, "MARIA"), "0|0|0|0|0|0");
        EXPECT_EQ(userRows().recordCount(), 3);
        // No locate comes first: the added row must already be the current one.
        EXPECT_EQ(descriptions(), "Não|Não|Não|Não|Não|Não");

        // A change keeps the user; only the permissions change.
        user->onForm([&](testsupport::FormDriver& s) {
            EXPECT_TRUE(s.find<ui::DBEdit>(QStringLiteral("DBEdit1")).isReadOnly());
            EXPECT_FALSE(s.find<QToolButton>(QStringLiteral("b_Usuario")).isEnabled());
            s.check(QStringLiteral("DBCheckBox2"));   // Requisitar
            // The boxes are not numbered in column order: box 5 sets the sixth value, which is why
            // 0|1|0|0|0|1 is expected below.
            s.check(QStringLiteral("DBCheckBox5"));   // Permite Compra Direta
            s.click(QStringLiteral("B_Grava"));
        });
        // The double-click takes a row number, so the record is located first to make recNo() that
        // of MARIA.
        ASSERT_TRUE(userRows().locate(QStringLiteral("USUARIO"), QStringLiteral("MARIA")));
        d.doubleClick(QStringLiteral("DBGrid1"), userRows().recNo());
        EXPECT_EQ(permissions(1, 1, "MARIA"), "0|1|0|0|0|1");
        EXPECT_EQ(descriptions(), "Não|Sim|Não|Não|Não|Sim");

        ASSERT_TRUE(userRows().locate(QStringLiteral("USUARIO"), QStringLiteral("MARIA")));
        // Queued beforehand, because the question comes up while the key is being handled.
        user->answer(ui::Answer::Yes);
        d.key(QStringLiteral("DBGrid1"), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(permissions(1, 1, "MARIA"), "<none>");
        EXPECT_EQ(userRows().recordCount(), 2);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->formsShown(),
              QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe_Usuario", "F_Grupo_Detalhe_Usuario"}));
    // The deletion is the only step that asks anything; adding, changing and leaving show no
    // message.
    EXPECT_EQ(user->messageTexts(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_usuario "
                                      "WHERE codigo_familia = 1 AND codigo_grupo = 1")), 2);
}

// On a new group the button stores the group before the subform opens; the menu does not,
// and the user is stored while the group is not.
TEST_F(Users, AddingToANewGroup)
{
    struct Case {
        bool byButton;
        const char* groupName;   // the group's name afterwards
    };
    const Case cases[] = {{true, "Material de desenho"}, {false, "<none>"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byButton);
        // Both cases end up on group 8 of family 1, a code the script never types. The first case
        // leaves the group and its user stored, so without this clearing the second would not
        // start from a new group.
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_usuario WHERE codigo_familia = 1 AND codigo_grupo = 8"));
        db.exec(QStringLiteral("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 8"));
        user->onForm([&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
            d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Material de desenho"));
            showUsersTab();
            user->onForm([&](testsupport::FormDriver& s) {
                // Checked while the subform is open and before it saves, so the count shows only
                // what opening it did to the group: 1 by the button, 0 by the Insert key.
                EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo "
                                                  "WHERE codigo_familia = 1 AND codigo_grupo = 8")),
                          c.byButton ? 1 : 0);
                s.enter(QStringLiteral("DBEdit1"), QStringLiteral("JOAO"));
                s.check(QStringLiteral("DBCheckBox1"));
                s.click(QStringLiteral("B_Grava"));
            });
            if (c.byButton)
                d.click(QStringLiteral("b_adiciona"));
            else
                d.key(QStringLiteral("DBGrid1"), Qt::Key_Insert);
            EXPECT_EQ(permissions(1, 8, "JOAO"), "1|0|0|0|0|0");
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
            EXPECT_FALSE(d.isOpen());
        });
        browseDriver().click(QStringLiteral("B_Novo"));
        EXPECT_EQ(storedColumn(1, 8, "nome"), c.groupName);
        // The user's row is the same in both cases: the subform wrote it by itself, whatever
        // became of the group.
        EXPECT_EQ(permissions(1, 8, "JOAO"), "1|0|0|0|0|0");
    }
    EXPECT_EQ(user->unplanned(), 0);
}
