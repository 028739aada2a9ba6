#include "OtherWorkstation.h"
#include "ServiceFixture.h"

#include "ui/DBEdit.h"

namespace {

// Two workstations at the group browse, each with its own login, session and detail form.
class ConcurrentCode : public WithErrorDialog {
protected:
    std::unique_ptr<OtherWorkstation> other;

    void SetUp() override
    {
        WithErrorDialog::SetUp();
        other = std::make_unique<OtherWorkstation>(db, *user, QStringLiteral("joao"));
        open();
    }
    void TearDown() override
    {
        other.reset();
        WithErrorDialog::TearDown();
    }

    // A new group of family 1 begun in the detail form: the code proposed, then the name typed.
    static void beginGroup(testsupport::FormDriver& d, const QString& name)
    {
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), "8");
        d.enter(QStringLiteral("DBEdit3"), name);
    }
};

// Both forms proposed the family's next code; the second save is refused by the database's
// unique key, worded by the error dialog, keeps what was typed and goes through with another code.
TEST_F(ConcurrentCode, SecondSaveOfTheSameProposedCodeIsRefusedAndSucceedsWithAnother)
{
    QString message;
    user->onForm([&](testsupport::FormDriver& d) {
        beginGroup(d, QStringLiteral("Desenho técnico"));

        user->onForm([&](testsupport::FormDriver& d2) {
            beginGroup(d2, QStringLiteral("Material de limpeza"));
            d2.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(d2.isOpen());
        });
        other->driver().click(QStringLiteral("B_Novo"));

        readError(message);
        d.click(QStringLiteral("B_Grava"));
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit1")).text(), "1");
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), "8");
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit3")).text(), "Desenho técnico");

        d.enter(QStringLiteral("DBEdit2"), QStringLiteral("9"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    browseDriver().click(QStringLiteral("B_Novo"));

    // The table has row policies, so the server names no key values in the error.
    EXPECT_EQ(message.toStdString(), "Registro já cadastrado em VALNA_MAT.GRUPO.");
    // The other workstation's first showing, then the two new groups and the error.
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe", "F_Grupo_Detalhe", "F_Erro"}));
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(storedColumn(1, 8, "nome"), "Material de limpeza");
    EXPECT_EQ(storedColumn(1, 9, "nome"), "Desenho técnico");
    // The refused save published nothing; each stored group went out once, as a new group, each
    // by its workstation's login.
    EXPECT_EQ(db.scalar("SELECT string_agg(usuario, ',' ORDER BY id_integracao_log) FROM valna_mat.integracao_log"),
              "JOAO,VALNA_DEMO");
    const auto received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_NE(received[0].body.find(R"("codigo_grupo":8,"descricao":"Material de limpeza")"), std::string::npos);
    EXPECT_NE(received[1].body.find(R"("operacao":"insert")"), std::string::npos);
    EXPECT_NE(received[1].body.find(R"("codigo_grupo":9,"descricao":"Desenho técnico")"), std::string::npos);
}

} // namespace
