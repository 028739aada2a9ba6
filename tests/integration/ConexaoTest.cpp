#include "IntegracaoFixture.h"

#include "integration/ServiceLink.h"
#include "integration/TConexao.h"

using namespace testintegration;
using integration::Json;
using integration::TConexao;

using Conexao = IntegracaoFixture;

TEST_F(Conexao, OperationLetterChoosesTheMethodAndTheLogWordItsOwnLetter)
{
    configura(peer.baseUrl());
    const auto link = novoLink();
    TConexao conexao(dataBase, *link);
    const Json doc = TConexao::RetornaHeadJson("Grupos", TConexao::RetornaOperacao("D"), "42");
    EXPECT_EQ(integration::compactJson(doc), R"({"documento":"Grupos","operacao":"delete","id_integracao":42})");

    // The method follows the operation letter; the log word follows the log letter.
    const struct { const char* letra; const char* metodo; const char* letraLog; const char* palavra; } casos[] = {
        {"I", "POST", "x", "PATCH"},
        {"U", "PUT", "D", "EXCLUSÃO"},
        {"D", "DELETE", "G", "CONSULTA"},
        {"G", "", "I", "INCLUSÃO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra);
        db.exec("DELETE FROM valna_mat.integracao_log");
        const std::size_t antes = peer.received().size();
        int status = -1;
        QString resultado;
        try {
            resultado = conexao.RequestJson("brevimarwebhooks", c.letra, "grupos", "42", doc, status, c.letraLog, "S");
        } catch (const std::exception& e) {
            resultado = QString::fromUtf8(e.what());
        }
        const auto got = peer.received();
        if (*c.metodo) {
            ASSERT_EQ(got.size(), antes + 1);
            EXPECT_EQ(got.back().method, c.metodo);
            EXPECT_EQ(status, 200);
            // Not interpreted: the answer comes back as it is.
            EXPECT_EQ(resultado, R"({"status":"OK","message":"Recebido"})");
        } else {
            EXPECT_EQ(got.size(), antes);
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(resultado.startsWith(QString::fromUtf8("Atenção Json fora do padrão")));
        }
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].identificador, QString::fromUtf8(c.palavra));
        EXPECT_EQ(log()[0].jsonEnvio, integration::compactJson(doc));
    }
}

TEST_F(Conexao, AnswerThatPassesTheWordTestButIsNotTheContract)
{
    configura(peer.baseUrl());
    const auto link = novoLink();
    TConexao conexao(dataBase, *link);
    const struct { const char* caso; std::string body; const char* resultado; } casos[] = {
        {"no top-level status", R"({"dados":{"status":"OK","message":"?"}})", R"({"dados":{"status":"OK","message":"?"}})"},
        {"not an object", R"(status e message)", nullptr},
        {"status without message", R"({"status":"ERRO","detalhe":"message"})", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec("DELETE FROM valna_mat.integracao_log");
        peer.answer(Peer::Script::json(200, c.body));
        int status = 0;
        if (c.resultado) {
            EXPECT_EQ(conexao.RequestJson("BrevimarWebhooks", "I", "grupos", "1", Json::object(), status, "I", "N"),
                      c.resultado);
            EXPECT_EQ(log().size(), 1u);
        } else {
            EXPECT_THROW(conexao.RequestJson("BrevimarWebhooks", "I", "grupos", "1", Json::object(), status, "I", "N"),
                         std::runtime_error);
            ASSERT_EQ(log().size(), 2u);
            EXPECT_EQ(log()[1].situacao, QString::fromUtf8("Integração Pendente (Cliente)"));
        }
    }
}
