#include "IntegrationFixture.h"

#include "integration/ServiceLink.h"
#include "integration/TConexao.h"

using namespace testintegration;
using integration::Json;
using integration::TConexao;

using ConnectionRequests = IntegrationFixture;

TEST_F(ConnectionRequests, OperationLetterChoosesTheMethodAndTheLogWordItsOwnLetter)
{
    configure(peer.baseUrl());
    const auto link = newLink();
    TConexao connection(dataBase, *link);
    const Json doc = TConexao::RetornaHeadJson("Grupos", TConexao::RetornaOperacao("D"), "42");
    EXPECT_EQ(integration::compactJson(doc), R"({"documento":"Grupos","operacao":"delete","id_integracao":42})");

    // The method follows the operation letter; the log word follows the log letter.
    const struct { const char* letter; const char* method; const char* logLetter; const char* word; } cases[] = {
        {"I", "POST", "x", "PATCH"},
        {"U", "PUT", "D", "EXCLUSÃO"},
        {"D", "DELETE", "G", "CONSULTA"},
        {"G", "", "I", "INCLUSÃO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        db.exec("DELETE FROM valna_mat.integracao_log");
        const std::size_t before = peer.received().size();
        int status = -1;
        QString result;
        try {
            result = connection.RequestJson("brevimarwebhooks", c.letter, "grupos", "42", doc, status, c.logLetter, "S");
        } catch (const std::exception& e) {
            result = QString::fromUtf8(e.what());
        }
        const auto got = peer.received();
        if (*c.method) {
            ASSERT_EQ(got.size(), before + 1);
            EXPECT_EQ(got.back().method, c.method);
            EXPECT_EQ(status, 200);
            // Not interpreted: the answer comes back as it is.
            EXPECT_EQ(result, R"({"status":"OK","message":"Recebido"})");
        } else {
            EXPECT_EQ(got.size(), before);
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(result.startsWith(QString::fromUtf8("Atenção Json fora do padrão")));
        }
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].identifier, QString::fromUtf8(c.word));
        EXPECT_EQ(log()[0].jsonSent, integration::compactJson(doc));
    }
}

TEST_F(ConnectionRequests, AnswerThatPassesTheWordTestButIsNotTheContract)
{
    configure(peer.baseUrl());
    const auto link = newLink();
    TConexao connection(dataBase, *link);
    const struct { const char* what; std::string body; const char* result; } cases[] = {
        {"no top-level status", R"({"dados":{"status":"OK","message":"?"}})", R"({"dados":{"status":"OK","message":"?"}})"},
        {"not an object", R"(status e message)", nullptr},
        {"status without message", R"({"status":"ERRO","detalhe":"message"})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM valna_mat.integracao_log");
        peer.answer(Peer::Script::json(200, c.body));
        int status = 0;
        if (c.result) {
            EXPECT_EQ(connection.RequestJson("BrevimarWebhooks", "I", "grupos", "1", Json::object(), status, "I", "N"),
                      c.result);
            EXPECT_EQ(log().size(), 1u);
        } else {
            EXPECT_THROW(connection.RequestJson("BrevimarWebhooks", "I", "grupos", "1", Json::object(), status, "I", "N"),
                         std::runtime_error);
            ASSERT_EQ(log().size(), 2u);
            EXPECT_EQ(log()[1].situation, QString::fromUtf8("Integração Pendente (Cliente)"));
        }
    }
}
