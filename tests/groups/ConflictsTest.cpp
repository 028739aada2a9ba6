#include "OtherWorkstation.h"
#include "ServiceFixture.h"

#include <QCoreApplication>

namespace {

const QString kTitle = QStringLiteral("Registro alterado por outro usuário");
const QString kChanged =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado.");

// Two workstations on the same groups: the fixture's, and another logged in as maria whose forms
// save meanwhile, each through the module's own save.
class Conflicts : public WithService {
protected:
    std::unique_ptr<OtherWorkstation> other;

    void SetUp() override
    {
        WithService::SetUp();
        other = std::make_unique<OtherWorkstation>(db, *user, QStringLiteral("maria"));
        open();
    }
    void TearDown() override
    {
        other.reset();
        WithService::TearDown();
    }

    // The messages from the n-th on were the conflict's, with its question.
    void onlyConflictsFrom(std::size_t first, std::size_t expected)
    {
        ASSERT_EQ(user->messages().size(), first + expected) << user->messageTexts().join('\n').toStdString();
        for (std::size_t i = first; i < user->messages().size(); ++i) {
            const auto& m = user->messages()[i];
            EXPECT_EQ(m.icon, ui::Icon::Warning);
            EXPECT_EQ(m.title, kTitle);
            EXPECT_TRUE(m.text.startsWith(kChanged)) << m.text.toStdString();
        }
    }

    // The group's tolerance typed here, then the other workstation's save (meanwhile) before
    // Ctrl+S: nothing is stored and the form keeps what was typed; "Yes" to the reload drops it
    // and closes the form over the list as stored now.
    void refusedSave(const QString& name, const std::function<void()>& meanwhile)
    {
        std::size_t before = 0;
        edit(name, [&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit4"), QStringLiteral("7"));
            meanwhile();
            before = user->messages().size();
            user->answer(ui::Answer::No);
            d.key(Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(d.isOpen());
            EXPECT_EQ(q().fieldByName(QStringLiteral("INDICE_TOLERANCIA")).asFloat(), 7.0);

            user->answer(ui::Answer::Yes);
            d.key(Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_FALSE(d.isOpen());
        });
        onlyConflictsFrom(before, 2);
    }
    // Who published what: the log's user of each exchange, in order.
    QString publishers() { return db.scalar("SELECT string_agg(usuario, ',' ORDER BY id_integracao_log) FROM valna_mat.integracao_log"); }
};

// The other workstation renamed the group: this one's change of another field would have
// written the old name back. Refused; read anew, the group takes the change over the new name.
TEST_F(Conflicts, GroupChangedMeanwhileIsNotWrittenOver)
{
    refusedSave(QStringLiteral("Papelaria"),
                [&] { other->saveChange(QStringLiteral("Papelaria"), "DBEdit3", QStringLiteral("Papelaria fina")); });
    EXPECT_EQ(storedColumn(1, 1, "nome || ' ' || indice_tolerancia"), "Papelaria fina 5.00");
    EXPECT_EQ(publishers(), "MARIA");

    edit(QStringLiteral("Papelaria fina"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit4"), QStringLiteral("7"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedColumn(1, 1, "nome || ' ' || indice_tolerancia"), "Papelaria fina 7.00");
}

// The other workstation gave the group another code: the change finds nothing under the old one.
TEST_F(Conflicts, GroupReKeyedMeanwhileIsNotStored)
{
    refusedSave(QStringLiteral("Papelaria"),
                [&] { other->saveChange(QStringLiteral("Papelaria"), "DBEdit2", QStringLiteral("9")); });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "<none>");
    EXPECT_EQ(storedColumn(1, 9, "nome || ' ' || indice_tolerancia"), "Papelaria 5.00");
    EXPECT_TRUE(q().locate(QStringLiteral("CODIGO_GRUPO"), 9.0));
    EXPECT_EQ(publishers(), "MARIA");
}

// The other workstation deleted the group: nothing is stored, nothing told to the service, and
// the reloaded list no longer has it.
TEST_F(Conflicts, GroupDeletedMeanwhileIsNeitherStoredNorPublished)
{
    db.exec("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 60, 'Avulso')");
    q().close();
    q().open();
    refusedSave(QStringLiteral("Avulso"), [&] { other->remove(QStringLiteral("Avulso")); });
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo WHERE nome = 'Avulso'"), 0);
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Avulso")));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.integracao_log"), 0);
}

// Child rows the other workstation removed: a user's permissions changed here afterwards, and a
// cost-object pair deleted here afterwards (its statement compares all the values as read).
// Neither is stored as a success; the list is reloaded as stored.
TEST_F(Conflicts, ChildRowRemovedMeanwhileIsNeitherChangedNorDeletedAgain)
{
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet1");
        db::Query& users = detailPart<db::Query>("Q_Usuario");
        users.first();
        const QString userName = users.fieldByName(QStringLiteral("USUARIO")).asString();
        other->edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& o) {
            OtherWorkstation::removeChildRow(o, *user, "TabSheet1", "Q_Usuario", "USUARIO", userName, "b_exclui");
            OtherWorkstation::removeChildRow(o, *user, "TabSheet4", "Q_Objeto_Empenho", "CODIGO_EMPENHO", 101.0,
                                             "B_Exclui_Objeto_Empenho");
            o.click(QStringLiteral("B_Sair"));
        });
        EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo_objeto_empenho "
                           "WHERE codigo_familia = 1 AND codigo_grupo = 2 AND codigo_empenho = 101"),
                  0);
        const std::size_t removals = user->messages().size();

        user->onForm([&](testsupport::FormDriver& s) {
            s.check(QStringLiteral("DBCheckBox2"));
            user->answer(ui::Answer::Yes);
            s.click(QStringLiteral("B_Grava"));
            QCoreApplication::processEvents();
            EXPECT_FALSE(s.isOpen());
        });
        d.doubleClick(QStringLiteral("DBGrid1"), users.recNo());
        EXPECT_FALSE(users.locate(QStringLiteral("USUARIO"), userName));
        EXPECT_FALSE(users.updatesPending());

        showTab("TabSheet4");
        db::Query& objects = detailPart<db::Query>("Q_Objeto_Empenho");
        ASSERT_TRUE(objects.locate(QStringLiteral("CODIGO_EMPENHO"), 101.0));
        user->answer(ui::Answer::Yes);   // delete it
        user->answer(ui::Answer::No);    // no reload
        d.click(QStringLiteral("B_Exclui_Objeto_Empenho"));
        EXPECT_TRUE(d.isOpen());
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));

        const QStringList texts = user->messageTexts().mid(int(removals));
        ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
        EXPECT_TRUE(texts[0].startsWith(kChanged));
        EXPECT_EQ(texts[1], "Deseja excluir registro?");
        EXPECT_TRUE(texts[2].startsWith(kChanged));
    });
}

} // namespace
