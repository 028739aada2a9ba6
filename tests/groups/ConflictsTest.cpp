#include "ServiceFixture.h"

#include "ui/DBEdit.h"

#include <QCoreApplication>

namespace {

const QString kTitle = QStringLiteral("Registro alterado por outro usuário");
const QString kChanged =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado.");

// What another workstation does, on a session of its own, committed at once.
class Conflicts : public WithService {
protected:
    void otherWorkstation(const char* sql) { db.exec(QString::fromUtf8(sql)); }

    // Every message read was the conflict's, with its question.
    void onlyConflicts(std::size_t expected)
    {
        ASSERT_EQ(user->messages().size(), expected) << user->messageTexts().join('\n').toStdString();
        for (const auto& m : user->messages()) {
            EXPECT_EQ(m.icon, ui::Icon::Warning);
            EXPECT_EQ(m.title, kTitle);
            EXPECT_TRUE(m.text.startsWith(kChanged)) << m.text.toStdString();
        }
    }
    db::Query& childQuery(const char* name) { return detailPart<db::Query>(name); }
};

// Another workstation deleted the group while it was open here: Ctrl+S stores nothing, tells the
// service nothing and keeps what was typed; "Yes" to the reload drops it and closes over the list
// as stored now.
TEST_F(Conflicts, GroupDeletedMeanwhileIsNeitherStoredNorPublished)
{
    otherWorkstation("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 60, 'Avulso')");
    q().close();
    q().open();
    edit(QStringLiteral("Avulso"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Avulso renomeado"));
        otherWorkstation("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 60");
        user->answer(ui::Answer::No);
        d.key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit3")).text(), "Avulso renomeado");

        user->answer(ui::Answer::Yes);
        d.key(Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.isOpen());
    });
    onlyConflicts(2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE nome LIKE 'Avulso%'")), 0);
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Avulso")));
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Avulso renomeado")));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.integracao_log")), 0);
}

// Child rows: a user's permissions changed after another workstation removed the user, and a
// cost-object pair deleted after another workstation changed it (its statement compares all the
// values as read). Neither is stored as a success; the list is reloaded as stored.
TEST_F(Conflicts, ChildRowChangedOrDeletedMeanwhileIsRefused)
{
    edit(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        showTab("TabSheet1");
        db::Query& users = childQuery("Q_Usuario");
        users.first();
        const QString userName = users.fieldByName(QStringLiteral("USUARIO")).asString();
        const std::string deleteUser = "DELETE FROM valna_mat.grupo_usuario WHERE codigo_familia = 1 "
                                         "AND codigo_grupo = 2 AND usuario = '" + userName.toStdString() + "'";
        user->onForm([&](testsupport::FormDriver& s) {
            otherWorkstation(deleteUser.c_str());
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
        db::Query& objects = childQuery("Q_Objeto_Empenho");
        ASSERT_TRUE(objects.locate(QStringLiteral("CODIGO_EMPENHO"), 101.0));
        otherWorkstation("UPDATE valna_mat.grupo_objeto_empenho SET codigo_objeto_custo = NULL "
                         "WHERE codigo_familia = 1 AND codigo_grupo = 2 AND codigo_empenho = 101");
        user->answer(ui::Answer::Yes);   // delete it
        user->answer(ui::Answer::No);    // no reload
        d.click(QStringLiteral("B_Exclui_Objeto_Empenho"));
        EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo_objeto_empenho "
                                          "WHERE codigo_familia = 1 AND codigo_grupo = 2 AND codigo_empenho = 101")),
                  1);
        EXPECT_TRUE(d.isOpen());
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    ASSERT_EQ(user->messages().size(), 3u) << user->messageTexts().join('\n').toStdString();
    EXPECT_TRUE(user->messages()[0].text.startsWith(kChanged));
    EXPECT_EQ(user->messages()[1].text, "Deseja excluir registro?");
    EXPECT_TRUE(user->messages()[2].text.startsWith(kChanged));
}

} // namespace
