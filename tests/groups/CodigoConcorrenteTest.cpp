#include "GruposFixture.h"

#include "errors/TF_Erro.h"
#include "integration/Peer.h"
#include "support/QtPrinters.h"
#include "ui/DBEdit.h"
#include "ui/Guard.h"

#include <QPlainTextEdit>

namespace {

using testintegration::Peer;

// Two users at the group browse, each with a detail form of its own, the outside service
// configured and the error dialog handling errors, as after DBSync.
class CodigoConcorrente : public Grupos {
protected:
    Peer peer;

    void SetUp() override
    {
        Grupos::SetUp();
        db.exec(QStringLiteral("UPDATE valna_mat.integracao_api SET url = '%1', usuario = 'u', senha = 's'")
                    .arg(peer.baseUrl()));
        db::Connection& dataBase = DataModule_Library->Database1;
        dataBase.detach();
        dataBase.setParams({QStringLiteral("SERVER NAME=") + db.serverName(),
                            QStringLiteral("USER NAME=") + testsupport::TestDatabase::defaultLogin(),
                            QStringLiteral("PASSWORD=") + testsupport::TestDatabase::userPassword(),
                            QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=1")});
        dataBase.attach(host);
        ui::setExceptionHandler([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
        abre();
    }
    void TearDown() override
    {
        ui::setExceptionHandler({});
        Grupos::TearDown();
    }

    // A new group of family 1 begun in the detail form: the code proposed, then the name typed.
    static void comeca(ui::FormDriver& d, const QString& nome)
    {
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("1"));
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), "8");
        d.enter(QStringLiteral("DBEdit3"), nome);
    }
};

// Both forms proposed the family's next code; the second save is refused by the database's
// unique key, worded by the error dialog, keeps what was typed and goes through with another code.
TEST_F(CodigoConcorrente, SecondSaveOfTheSameProposedCodeIsRefusedAndSucceedsWithAnother)
{
    TF_Grupo outro;
    outro.show();
    QString mensagem;
    user->onForm([&](ui::FormDriver& d) {
        comeca(d, QStringLiteral("Desenho técnico"));

        user->onForm([&](ui::FormDriver& d2) {
            comeca(d2, QStringLiteral("Material de limpeza"));
            d2.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(d2.isOpen());
        });
        ui::FormDriver(outro).click(QStringLiteral("B_Novo"));

        user->onForm([&](ui::FormDriver& erro) {
            mensagem = erro.find<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
            erro.click(QStringLiteral("SpeedButton1"));
        });
        d.click(QStringLiteral("B_Grava"));
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit1")).text(), "1");
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit2")).text(), "8");
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit3")).text(), "Desenho técnico");

        d.enter(QStringLiteral("DBEdit2"), QStringLiteral("9"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    lista().click(QStringLiteral("B_Novo"));

    // The table has row policies, so the server names no key values in the error.
    EXPECT_EQ(mensagem.toStdString(), "Registro já cadastrado em VALNA_MAT.GRUPO.");
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_Grupo_Detalhe", "F_Erro"}));
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_EQ(coluna(1, 8, "nome"), "Material de limpeza");
    EXPECT_EQ(coluna(1, 9, "nome"), "Desenho técnico");
    // The refused save published nothing; each stored group went out once, as a new group.
    const auto recebidos = peer.received();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_NE(recebidos[0].body.find(R"("codigo_grupo":8,"descricao":"Material de limpeza")"), std::string::npos);
    EXPECT_NE(recebidos[1].body.find(R"("operacao":"insert")"), std::string::npos);
    EXPECT_NE(recebidos[1].body.find(R"("codigo_grupo":9,"descricao":"Desenho técnico")"), std::string::npos);
}

} // namespace
