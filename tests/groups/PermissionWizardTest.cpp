/*
 * Drives the permission wizard through its real controls and checks the rows it leaves in the
 * database. A test hands wizard() a script, which is queued before the button that opens the form
 * is clicked and runs while the form is open. Inside the script the helpers read and change the
 * listed pairs and the check boxes. Once the form is closed, permissions() reads what is stored
 * for a user, so the list on screen and the table are checked apart. A second fixture adds enough
 * groups that the list is not read in one go, for the cases that depend on unread rows.
 */
#include "GroupBrowseFixture.h"
#include "support/QtPrinters.h"

#include "groups/TF_GrupoAdicionaPermissao.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>

namespace {

using Wizard = TF_GrupoAdicionaPermissao;

// The permission wizard opened from the browse's "&Permissões"; the test acts on it while open.
class PermissionWizard : public GroupBrowse {
protected:
    void SetUp() override
    {
        // The base fixture comes first: open() shows the browse whose button wizard() clicks.
        GroupBrowse::SetUp();
        open();
    }
    void wizard(std::function<void(Wizard&, testsupport::FormDriver&)> script)
    {
        // The script must be queued before the click below, since the click is what opens the
        // form. It is captured by value, so the queued function does not depend on this call's
        // parameter. The cast to a reference throws if another form opens instead, rather than
        // running the script on the wrong one.
        user->onForm([script](testsupport::FormDriver& d) {
            auto& w = dynamic_cast<Wizard&>(d.form());
            script(w, d);
        });
        browseDriver().click("b_permissao");
    }
    // A control of the wizard, by object name.
    template <class T>
    static T& part(Wizard& w, const char* name)
    {
        return testsupport::FormDriver(w).find<T>(QString::fromLatin1(name));
    }
    // The listed pairs as "family/group" with a "+" when checked.
    static QStringList rows(Wizard& w)
    {
        // Read from the query, not from the grid, so rows hidden by a grid filter are included.
        // Column 0 is the mark, 2 the family code and 4 the group code: a checked pair of family 1
        // and group 2 gives "1/2+".
        QStringList out;
        db::Query& q = w.Q_FamiliaGrupo;
        const int n = q.recordCount();
        for (int row = 0; row < n; ++row)
            out << QStringLiteral("%1/%2%3")
                       .arg(q.valueAt(row, 2).toInt())
                       .arg(q.valueAt(row, 4).toInt())
                       .arg(q.valueAt(row, 0).toInt() == 1 ? "+" : "");
        return out;
    }
    // A click on the check mark of a row.
    static void mark(Wizard& w, int row, bool on)
    {
        // The mark is set through the grid's model with the check role, and pending events are
        // then processed before the script goes on. The row counts from 0 in the list as rows()
        // gives it. A failed ASSERT leaves this helper only, not the calling test.
        ui::QueryModel& m = part<ui::DBGrid>(w, "CXG_Familias").queryModel();
        ASSERT_TRUE(m.setData(m.index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
        QCoreApplication::processEvents();
    }
    // The permission rows of a user: "family/group:flags" in key order.
    QString permissions(const char* userName)
    {
        // The six digits follow the order of the columns here: in "1/1:101111" autoriza_requisicao
        // is 1, confirma_compra 0 and the other four 1. Aggregating no rows gives NULL, which
        // coalesce turns into an empty text, so a user without permissions compares equal to "".
        return db.scalar(QStringLiteral(
                             "SELECT coalesce(string_agg(format('%s/%s:%s%s%s%s%s%s', codigo_familia, codigo_grupo, "
                             "autoriza_requisicao, confirma_compra, requisitar, manutencao, permite_compra_direta, "
                             "solicita_compra), ' ' ORDER BY codigo_familia, codigo_grupo), '') "
                             "FROM valna_mat.grupo_usuario WHERE usuario = '%1'")
                             .arg(QString::fromLatin1(userName)));
    }
};

TEST_F(PermissionWizard, OpensWithDefaultsAndListsByTheRadios)
{
    // Taken before the wizard opens, to compare with the table after the refused confirmation.
    const QString joao = permissions("JOAO");
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        EXPECT_EQ(w.windowTitle(), "Adicionar Permissões");
        EXPECT_EQ(part<QToolButton>(w, "B_OK").text(), "&Confirmar");
        // Two of the six permission boxes start unchecked and four checked, which is why a grant
        // with untouched boxes reads "001111" in permissions().
        const std::vector<std::pair<const char*, bool>> defaults = {
            {"CBoxTodos", false}, {"CBoxAutReq", false}, {"CBoxConfCom", false}, {"CBoxRequisitar", true},
            {"CBoxManut", true}, {"CBoxPermiteCompraDireta", true}, {"CBoxSolicitaCompra", true}};
        for (const auto& [box, on] : defaults)
            EXPECT_EQ(part<QCheckBox>(w, box).isChecked(), on) << box;
        EXPECT_EQ(rows(w), QStringList({"1/1", "1/2", "2/1", "2/2", "4/1"})) << "materials and services, active";

        // Each row sets both radio groups, as the list depends on the two together. The widest
        // choice gives nine pairs: the five active materials and services, the two active products
        // and the two inactive ones. The last row goes back to the opening choice, so that row 0
        // is again 1/1 for the mark made below.
        const struct {
            const char* status;
            const char* related;
            QStringList rows;
        } filters[] = {
            {"RDAtivos", "RDProdutos", {"3/1", "3/2"}},
            {"RDInativos", "RDTodosMatProd", {"1/7", "4/2"}},
            {"RDTodosAtivos", "RDTodosMatProd", {"1/1", "1/2", "1/7", "2/1", "2/2", "3/1", "3/2", "4/1", "4/2"}},
            {"RDAtivos", "RDMateriais", {"1/1", "1/2", "2/1", "2/2", "4/1"}},
        };
        for (const auto& f : filters) {
            d.check(f.status);
            d.check(f.related);
            EXPECT_EQ(rows(w), f.rows) << f.status << ' ' << f.related;
        }

        // A blank user is no user: nothing is granted or removed.
        mark(w, 0, true);
        d.click("B_OK");
        EXPECT_EQ(user->messageTexts(), QStringList{"Atenção! Informe um usuário válido."});
        EXPECT_EQ(rows(w).front(), "1/1+") << "the list stays as it was";
        EXPECT_TRUE(d.isOpen());
        d.click("B_Cancela");
    });
    EXPECT_EQ(permissions("JOAO"), joao);
    EXPECT_EQ(user->unplanned(), 0);
}

// CBoxTodos drives the six boxes, but they drive it one way only: unchecking one of them unchecks
// it, while checking all six by hand does not check it.
TEST_F(PermissionWizard, CheckBoxesFollowTodos)
{
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        // This order is the one of the digits in states(), not that of permissions(). CBoxManut is
        // fifth, so clearing it alone turns "111111" into "111101".
        QCheckBox* six[] = {&part<QCheckBox>(w, "CBoxAutReq"), &part<QCheckBox>(w, "CBoxRequisitar"),
                            &part<QCheckBox>(w, "CBoxPermiteCompraDireta"), &part<QCheckBox>(w, "CBoxConfCom"),
                            &part<QCheckBox>(w, "CBoxManut"), &part<QCheckBox>(w, "CBoxSolicitaCompra")};
        auto states = [&] {
            QString s;
            for (QCheckBox* c : six)
                s += c->isChecked() ? '1' : '0';
            return s.toStdString();
        };
        d.check("CBoxTodos");
        EXPECT_EQ(states(), "111111");
        d.check("CBoxManut", false);
        EXPECT_FALSE(part<QCheckBox>(w, "CBoxTodos").isChecked());
        EXPECT_EQ(states(), "111101") << "the other five stay";
        d.check("CBoxManut");
        EXPECT_FALSE(part<QCheckBox>(w, "CBoxTodos").isChecked()) << "all six by hand do not check Todos";
        // By now CBoxTodos is unchecked although all six are checked. It has to be checked again
        // first, so that unchecking it is a change that clears them.
        d.check("CBoxTodos");
        d.check("CBoxTodos", false);
        EXPECT_EQ(states(), "000000");
        d.click("B_Cancela");
    });
}

TEST_F(PermissionWizard, ConfirmGrantsTheCheckedAndRemovesTheUncheckedPairs)
{
    const QString joao = permissions("JOAO");
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        // Entering the name also leaves the field, which puts it in capitals and loads that user's
        // marks: 1/1 and 1/2 are held at the start.
        d.enter("Edit_Usuario", "valna_demo");
        EXPECT_EQ(part<ui::DBEdit>(w, "Edit_Usuario").text(), "VALNA_DEMO");
        EXPECT_EQ(rows(w), QStringList({"1/1+", "1/2+", "2/1", "2/2", "4/1"}));
        // Row 1 is 1/2, a pair to remove, and row 2 is 2/1, a pair to grant; 1/1 stays checked.
        mark(w, 1, false);
        mark(w, 2, true);
        d.check("CBoxAutReq");
        d.click("B_OK");
        EXPECT_EQ(user->messageTexts(), QStringList{"Permissão concluída!"});
        EXPECT_EQ(user->messages()[0].title, "Informação");
        // Ready for the next user.
        EXPECT_TRUE(part<ui::DBEdit>(w, "Edit_Usuario").text().isEmpty());
        EXPECT_FALSE(part<QCheckBox>(w, "CBoxAutReq").isChecked());
        EXPECT_EQ(rows(w), QStringList({"1/1", "1/2", "2/1", "2/2", "4/1"}));
        EXPECT_TRUE(d.isOpen());
        d.click("B_Cancela");
    });
    // 1/2 is gone and 2/1 has come. Both remaining pairs carry the flags of the boxes at the
    // confirmation: the first digit is CBoxAutReq, checked above, and the rest are the defaults.
    EXPECT_EQ(permissions("VALNA_DEMO"), "1/1:101111 2/1:101111");
    EXPECT_EQ(permissions("JOAO"), joao);
}

// The selection buttons and the confirmation act on the rows the grid shows; the marks of hidden
// rows are neither changed nor written.
TEST_F(PermissionWizard, RowsAGridFilterHidesAreLeftAlone)
{
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        d.enter("Edit_Usuario", "MARIA");
        d.click("B_SelecionaTodos");
        EXPECT_EQ(rows(w), QStringList({"1/1+", "1/2+", "2/1+", "2/2+", "4/1+"}));
        // Column numbers here are the grid's, not the query's: the grid's column 2 is matched
        // against a family name, while rows() reads a family code from column 2 of the query.
        part<ui::DBGrid>(w, "CXG_Familias").setColumnFilter(2, "Materiais de limpeza");
        EXPECT_EQ(part<ui::DBGrid>(w, "CXG_Familias").shownRows(), std::vector<int>({2, 3}));
        d.click("B_InverterSelecao");
        EXPECT_EQ(rows(w), QStringList({"1/1+", "1/2+", "2/1", "2/2", "4/1+"}));
        // The second inversion gives 2/1 and 2/2 their marks back, so all five pairs are checked
        // when the next filter is set. Only the two it shows, 1/1 and 1/2, are granted to MARIA by
        // the confirmation.
        d.click("B_InverterSelecao");
        part<ui::DBGrid>(w, "CXG_Familias").setColumnFilter(2, "ESCRIT", true);
        EXPECT_EQ(part<ui::DBGrid>(w, "CXG_Familias").shownRows(), std::vector<int>({0, 1}));
        d.click("B_OK");
        EXPECT_EQ(part<ui::DBGrid>(w, "CXG_Familias").shownRows(), std::vector<int>({0, 1}))
            << "the filter holds over the reload";
        part<ui::DBGrid>(w, "CXG_Familias").clearColumnFilters();
        EXPECT_EQ(part<ui::DBGrid>(w, "CXG_Familias").shownRows().size(), 5u);

        // Deselect all over the same filter removes the shown pairs only.
        d.enter("Edit_Usuario", "JOAO");
        // All marks are cleared before the filter is set. The confirmation then covers only the
        // rows of "Papelaria", among them 1/1, the pair JOAO held.
        d.click("B_DesmarcarTodos");
        part<ui::DBGrid>(w, "CXG_Familias").setColumnFilter(4, "Papelaria");
        d.click("B_OK");
        d.click("B_Cancela");
    });
    EXPECT_EQ(permissions("MARIA"), "1/1:001111 1/2:001111");
    EXPECT_EQ(permissions("JOAO"), "");
}

// Family 50 with 150 groups: the list of every group (159 pairs) outgrows its first read.
class PermissionWizardManyGroups : public PermissionWizard {
protected:
    // The nine pairs of the fixture's data, active or not, plus the 150 groups added in SetUp. It
    // must change with either of them.
    static constexpr int kPairs = 159;
    void SetUp() override
    {
        PermissionWizard::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (50, 'Família de permissões');"
            "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome, indice_tolerancia, ativo)"
            "  SELECT 50, n, 'Grupo ' || n, 0, 1 FROM generate_series(1, 150) AS n"));
    }
    // The list of every group for the user, as read first.
    static void listAllFor(Wizard& w, testsupport::FormDriver& d, const char* userName)
    {
        // The assertion guards the purpose of these tests: if the first read already brought all
        // 159 pairs, they would pass without touching an unread row. Should the pages grow, more
        // groups are needed in SetUp.
        d.check("RDTodosAtivos");
        d.check("RDTodosMatProd");
        d.enter("Edit_Usuario", QString::fromLatin1(userName));
        ASSERT_LT(w.Q_FamiliaGrupo.fetchedCount(), kPairs) << "the list is read in pages";
    }
    // The groups matching the condition, as permission rows with the default flags.
    QString groupsWhere(const char* condition)
    {
        // Built in the same format and order as permissions(), so that the two texts can be
        // compared directly. The condition "false" selects no group and gives an empty text, the
        // expected result when everything is deselected.
        return db.scalar(QStringLiteral("SELECT coalesce(string_agg(format('%s/%s:001111', codigo_familia, codigo_grupo), "
                                        "' ' ORDER BY codigo_familia, codigo_grupo), '') FROM valna_mat.grupo WHERE %1")
                             .arg(QString::fromLatin1(condition)));
    }
};

// JOAO holds 1/1: each button reaches every pair, read or not, and the confirmation writes them all.
TEST_F(PermissionWizardManyGroups, SelectionButtonsAndConfirmReachEveryPair)
{
    // A copy of JOAO's rows, from which each round below puts them back.
    db.exec(QStringLiteral("CREATE TABLE public.joao AS SELECT * FROM valna_mat.grupo_usuario WHERE usuario = 'JOAO'"));
    // Starting from 1/1 alone, inverting leaves 158 of the 159 pairs, selecting all gives 159 and
    // deselecting all gives none.
    const struct {
        const char* button;
        const char* granted;
    } cases[] = {
        {"B_InverterSelecao", "(codigo_familia, codigo_grupo) <> (1, 1)"},
        {"B_SelecionaTodos", "true"},
        {"B_DesmarcarTodos", "false"},
    };
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        for (const auto& c : cases) {
            // Needed in each round: a confirmation empties the user field, and entering the name
            // again loads the marks from the rows restored at the end of the round before.
            listAllFor(w, d, "JOAO");
            d.click(c.button);
            d.click("B_OK");
            EXPECT_EQ(user->messageTexts().back(), "Permissão concluída!") << c.button;
            EXPECT_EQ(permissions("JOAO"), groupsWhere(c.granted)) << c.button;
            db.exec(QStringLiteral("DELETE FROM valna_mat.grupo_usuario WHERE usuario = 'JOAO';"
                                   "INSERT INTO valna_mat.grupo_usuario SELECT * FROM public.joao"));
        }
        d.click("B_Cancela");
    });
}

// The pair 2/1 cannot be removed: the grants and removals before it are undone with it.
TEST_F(PermissionWizardManyGroups, AFailureLeavesEveryPairAsItWas)
{
    // JOAO now holds 1/2 and 2/1 besides 1/1, so inverting the marks asks for three removals and
    // many grants. The trigger's WHEN limits the refusal to 2/1; the other removals go through
    // until the error.
    db.exec(QStringLiteral(
        "INSERT INTO valna_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario) VALUES (1, 2, 'JOAO'), (2, 1, 'JOAO');"
        "CREATE FUNCTION public.recusa_par() RETURNS trigger LANGUAGE plpgsql AS $$"
        "  BEGIN RAISE EXCEPTION 'Par %/% recusado.', OLD.codigo_familia, OLD.codigo_grupo; END $$;"
        "CREATE TRIGGER recusa_par BEFORE DELETE ON valna_mat.grupo_usuario FOR EACH ROW"
        "  WHEN (OLD.codigo_familia = 2 AND OLD.codigo_grupo = 1) EXECUTE FUNCTION public.recusa_par()"));
    // Read after the rows above are added, so the comparison at the end covers them with the flags
    // the table gave them.
    const QString joao = permissions("JOAO");
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        listAllFor(w, d, "JOAO");
        d.click("B_InverterSelecao");
        d.click("B_OK");
        // One message only: the error is not followed by the one that reports success. The text
        // begins with the wizard's own line and carries the database's reason after it.
        ASSERT_EQ(user->messages().size(), 1u);
        EXPECT_EQ(user->messages()[0].title, "Erro");
        EXPECT_TRUE(user->messages()[0].text.startsWith("Permissão não concluída !\r"));
        EXPECT_TRUE(user->messages()[0].text.contains("Par 2/1 recusado.")) << user->messages()[0].text.toStdString();
        d.click("B_Cancela");
    });
    EXPECT_EQ(permissions("JOAO"), joao);
}

// "&Confirmar" with a user typed but not left: the list holds another user's marks, or nobody's.
// It shows that user's marks instead and writes nothing; confirmed again, it writes.
TEST_F(PermissionWizard, ATypedUserIsLoadedBeforeAnythingIsWritten)
{
    const QString joao = permissions("JOAO");
    const QString warning = QStringLiteral("A lista foi carregada com as permissões de %1. Confira as marcas e confirme novamente.");
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        // type() leaves the cursor in the field, unlike enter(), so the list has not been loaded
        // for JOAO when the button is clicked.
        d.type("Edit_Usuario", "JOAO");
        d.click("B_OK");
        EXPECT_EQ(user->messageTexts(), QStringList{warning.arg("JOAO")});
        EXPECT_EQ(rows(w), QStringList({"1/1+", "1/2", "2/1", "2/2", "4/1"}));

        // This mark is made on JOAO's list and never confirmed. The click with MARIA typed
        // replaces the list with her marks, so 2/1 shows unchecked again and is written for
        // neither user.
        mark(w, 2, true);
        d.type("Edit_Usuario", "MARIA");
        d.click("B_OK");
        EXPECT_EQ(user->messageTexts().back(), warning.arg("MARIA"));
        EXPECT_EQ(rows(w), QStringList({"1/1", "1/2", "2/1", "2/2", "4/1"}));
        EXPECT_EQ(permissions("JOAO"), joao);

        // MARIA's list is now the one loaded, so this mark is hers and the next click writes it
        // without another warning.
        mark(w, 2, true);
        d.click("B_OK");
        EXPECT_EQ(user->messageTexts().back(), "Permissão concluída!");
        d.click("B_Cancela");
    });
    EXPECT_EQ(permissions("JOAO"), joao);
    EXPECT_EQ(permissions("MARIA"), "2/1:001111");
}

TEST_F(PermissionWizard, UserSearchFillsTheUserAndShowsTheirGroups)
{
    wizard([&](Wizard& w, testsupport::FormDriver& d) {
        // Queued from inside the wizard's script, before F3 opens the search over the wizard.
        user->onForm(pickByWord("JOAO"));
        d.key("Edit_Usuario", Qt::Key_F3);
        EXPECT_EQ(part<ui::DBEdit>(w, "Edit_Usuario").text(), "JOAO");
        EXPECT_EQ(rows(w), QStringList({"1/1+", "1/2", "2/1", "2/2", "4/1"}));
        d.click("B_Cancela");
    });
    EXPECT_EQ(user->formsShown(), QStringList({"F_GrupoAdicionaPermissao", "F_PesquisaGlobal2"}));
}

} // namespace
