#include "ServicoFixture.h"

#include "ui/DBEdit.h"

#include <QCoreApplication>

namespace {

const QString kTitulo = QStringLiteral("Registro alterado por outro usuário");
const QString kAlterado =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado.");

// What another workstation does, on a session of its own, committed at once.
class Conflitos : public ComServico {
protected:
    void outraEstacao(const char* sql) { db.exec(QString::fromUtf8(sql)); }

    // Every message read was the conflict's, with its question.
    void soConflitos(std::size_t quantas)
    {
        ASSERT_EQ(user->messages().size(), quantas) << user->messageTexts().join('\n').toStdString();
        for (const auto& m : user->messages()) {
            EXPECT_EQ(m.icon, ui::Icon::Warning);
            EXPECT_EQ(m.title, kTitulo);
            EXPECT_TRUE(m.text.startsWith(kAlterado)) << m.text.toStdString();
        }
    }
    db::Query& lista(const char* nome) { return parte<db::Query>(nome); }
};

// Another workstation deleted the group while it was open here: Ctrl+S stores nothing, tells the
// service nothing and keeps what was typed; "Yes" to the reload drops it and closes over the list
// as stored now.
TEST_F(Conflitos, GroupDeletedMeanwhileIsNeitherStoredNorPublished)
{
    outraEstacao("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 60, 'Avulso')");
    q().close();
    q().open();
    altera(QStringLiteral("Avulso"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Avulso renomeado"));
        outraEstacao("DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 60");
        user->answer(ui::Answer::No);
        d.key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit3")).text(), "Avulso renomeado");

        user->answer(ui::Answer::Yes);
        d.key(Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.isOpen());
    });
    soConflitos(2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.grupo WHERE nome LIKE 'Avulso%'")), 0);
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Avulso")));
    EXPECT_FALSE(q().locate(QStringLiteral("NOME_GRUPO"), QStringLiteral("Avulso renomeado")));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM valna_mat.integracao_log")), 0);
}

// Child rows: a user's permissions changed after another workstation removed the user, and a
// cost-object pair deleted after another workstation changed it (its statement compares all the
// values as read). Neither is stored as a success; the list is reloaded as stored.
TEST_F(Conflitos, ChildRowChangedOrDeletedMeanwhileIsRefused)
{
    altera(QStringLiteral("Informática"), [&](testsupport::FormDriver& d) {
        mostraAba("TabSheet1");
        db::Query& usuarios = lista("Q_Usuario");
        usuarios.first();
        const QString usuario = usuarios.fieldByName(QStringLiteral("USUARIO")).asString();
        const std::string apagaUsuario = "DELETE FROM valna_mat.grupo_usuario WHERE codigo_familia = 1 "
                                         "AND codigo_grupo = 2 AND usuario = '" + usuario.toStdString() + "'";
        user->onForm([&](testsupport::FormDriver& s) {
            outraEstacao(apagaUsuario.c_str());
            s.check(QStringLiteral("DBCheckBox2"));
            user->answer(ui::Answer::Yes);
            s.click(QStringLiteral("B_Grava"));
            QCoreApplication::processEvents();
            EXPECT_FALSE(s.isOpen());
        });
        d.doubleClick(QStringLiteral("DBGrid1"), usuarios.recNo());
        EXPECT_FALSE(usuarios.locate(QStringLiteral("USUARIO"), usuario));
        EXPECT_FALSE(usuarios.updatesPending());

        mostraAba("TabSheet4");
        db::Query& objetos = lista("Q_Objeto_Empenho");
        ASSERT_TRUE(objetos.locate(QStringLiteral("CODIGO_EMPENHO"), 101.0));
        outraEstacao("UPDATE valna_mat.grupo_objeto_empenho SET codigo_objeto_custo = NULL "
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
    EXPECT_TRUE(user->messages()[0].text.startsWith(kAlterado));
    EXPECT_EQ(user->messages()[1].text, "Deseja excluir registro?");
    EXPECT_TRUE(user->messages()[2].text.startsWith(kAlterado));
}

} // namespace
