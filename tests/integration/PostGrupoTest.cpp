#include "IntegrationFixture.h"

#include "integration/ServiceLink.h"
#include "integration/TConexao.h"
#include "integration/TGrupo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace testintegration;

namespace {

const QString kOffContract = QString::fromUtf8(
    "Atenção Json fora do padrão esperado pelo Brevimar ERP! Campos esperados: status e message, "
    "por favor verifique!");
const QString kCompleted = QString::fromUtf8("Integração Concluida");
const QString kClientPending = QString::fromUtf8("Integração Pendente (Cliente)");
const QString kServerPending = QString::fromUtf8("Integração Pendente (Servidor)");
const QString kWithPending = QString::fromUtf8("Integração com pendências");

} // namespace

using PostGrupo = IntegrationFixture;

TEST_F(PostGrupo, AnswersOfTheServiceAndTheirLogRows)
{
    configure(peer.baseUrl());
    struct ExpectedRow { QString situation, resolve, returned, message; };
    const struct {
        const char* what;
        int status;
        std::string body;
        QString result;
        std::vector<ExpectedRow> rows;
        QString lastMessage;
    } cases[] = {
        {"OK", 200, R"({"status":"OK","message":"Gravado"})", "OK",
         {{kCompleted, "0", R"({"status":"OK","message":"Gravado"})", R"({"status":"OK","message":"Gravado"})"}},
         QString::fromUtf8("Integração OK")},
        {"OK under mensagem", 201, R"({"status":"OK","mensagem":"Gravado"})", "OK",
         {{kCompleted, "0", R"({"status":"OK","message":"Gravado"})", R"({"status":"OK","message":"Gravado"})"}},
         QString::fromUtf8("Integração OK")},
        {"ok in lower case", 200, R"({"status":"ok","message":"Recusado"})", "Recusado",
         {{kCompleted, "0", R"({"status":"ok","message":"Recusado"})", R"({"status":"ok","message":"Recusado"})"},
          {kClientPending, "1", errorJson("Recusado"), errorJson("Recusado")}},
         kWithPending},
        // A refusal nobody could read says so.
        {"refusal with a blank message", 200, R"({"status":"ERRO","message":" "})",
         QString::fromUtf8("A resposta da integração trouxe o status \"ERRO\" sem mensagem."),
         {{kCompleted, "0", R"({"status":"ERRO","message":" "})", R"({"status":"ERRO","message":" "})"},
          {kClientPending, "1", errorJson(QString::fromUtf8(R"(A resposta da integração trouxe o status \"ERRO\" sem mensagem.)")),
           errorJson(QString::fromUtf8(R"(A resposta da integração trouxe o status \"ERRO\" sem mensagem.)"))}},
         kWithPending},
        {"no status nor message", 200, R"({"resultado":"feito"})", kOffContract,
         {{kClientPending, "1", R"({"resultado":"feito"})", kOffContract}}, kWithPending},
        {"403 with empty body", 403, " ", errorJson(QString::fromUtf8("403 : Permissão negada")),
         {{kClientPending, "1", errorJson(QString::fromUtf8("403 : Permissão negada")),
           errorJson(QString::fromUtf8("403 : Permissão negada"))}},
         kWithPending},
        // An error status is never success: the result names it, the log keeps the body.
        {"404", 404, "Rota inexistente", "HTTP 404: Rota inexistente",
         {{kClientPending, "1", "Rota inexistente", "Rota inexistente"}}, kWithPending},
        {"450", 450, R"({"erro":"?"})", R"(HTTP 450: {"erro":"?"})",
         {{"ERRO DESCONHECIDO", "1", R"({"erro":"?"})", R"({"erro":"?"})"}}, kWithPending},
        {"503", 503, "Fora do ar", "HTTP 503: Fora do ar", {{kServerPending, "1", "Fora do ar", "Fora do ar"}}, kWithPending},
        {"500 saying OK", 500, "OK", "HTTP 500: OK", {{kServerPending, "1", "OK", "OK"}}, kWithPending},
        {"302 saying OK", 302, "OK", "HTTP 302: OK", {{kClientPending, "1", "OK", "OK"}}, kWithPending},
        {"404 saying OK", 404, "OK", "HTTP 404: OK", {{kClientPending, "1", "OK", "OK"}}, kWithPending},
        {"502 with empty body", 502, "", QString::fromUtf8("HTTP 502: o serviço respondeu sem conteúdo."),
         {{kServerPending, "1", "", ""}}, kWithPending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM valna_mat.integracao_log");
        peer.answer(Peer::Script::json(c.status, c.body));
        EXPECT_EQ(publish(), c.result);

        const auto rows = log();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].situation, c.rows[i].situation);
            EXPECT_EQ(rows[i].resolve, c.rows[i].resolve);
            EXPECT_EQ(rows[i].jsonReturned, c.rows[i].returned);
            EXPECT_EQ(rows[i].returnMessage, c.rows[i].message);
            EXPECT_EQ(rows[i].identifier, QString::fromUtf8("INCLUSÃO"));
            EXPECT_EQ(rows[i].key, "7");
            EXPECT_EQ(rows[i].idResolve, "");
        }
        EXPECT_EQ(resource("ultima_mensagem"), c.lastMessage);
    }
}

// Answers are bounded: past the limit the exchange fails and is logged as pending; within it,
// what the user reads and what the log keeps are cut to a readable length.
TEST_F(PostGrupo, LongAnswersAreRefusedOrCut)
{
    configure(peer.baseUrl());
    const ScopedEnv limit("VALNA_HTTP_MAX_ANSWER", "200000");
    Peer::Script big = Peer::Script::json(200, std::string(200'001, ' '));
    big.chunked = true;
    peer.answer(big);
    const QString refused = publish();
    EXPECT_EQ(refused, QString::fromUtf8("A resposta do serviço passou do limite de 200000 bytes "
                                         "(VALNA_HTTP_MAX_ANSWER) e foi descartada."));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].situation, kClientPending);
    EXPECT_EQ(log()[0].jsonReturned, errorJson(refused));

    db.exec("DELETE FROM valna_mat.integracao_log");
    peer.answer(Peer::Script::json(500, std::string(150'000, 'x')));
    const QString note = QString::fromUtf8(" [… texto cortado: 150000 caracteres ao todo]");
    EXPECT_EQ(publish(), "HTTP 500: " + QString(1000, 'x') + note);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].jsonReturned, QString(64 * 1024, 'x') + note);
}

TEST_F(PostGrupo, DocumentOnTheWireIsValidJsonForAnAwkwardName)
{
    const TestCertificates certs;
    const ScopedEnv ca("VALNA_HTTP_CA_FILE", certs.caFile());
    Peer securePeer(&certs);
    configure(securePeer.baseUrl() + "/");   // one "/" between base URL and service, not two
    const QString name = QString::fromUtf8("Aço \"inox\" C:\\peças\r\nlinha 2");
    db.exec(QStringLiteral("UPDATE valna_mat.grupo SET nome = E'A\\u00e7o \"inox\" C:\\\\pe\\u00e7as\\r\\nlinha 2'"));

    EXPECT_EQ(publish(), "OK");
    EXPECT_EQ(integration::Conexao, nullptr);

    const auto got = securePeer.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/grupos");
    EXPECT_EQ(got[0].header("Authorization"), "Basic dXN1YXJpbzpzM25oQCBzZWNyZXRh");   // usuario:s3nh@ secreta
    const std::string expected =
        R"({"documento":"Grupos","operacao":"insert","id_integracao":7,"dados":{"codigo_familia":90,"codigo_grupo":7,"descricao":"Aço \"inox\" C:\\peças\r\nlinha 2"}})";
    EXPECT_EQ(got[0].body, expected);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(got[0].body), &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError);
    EXPECT_EQ(doc.object()["dados"].toObject()["descricao"].toString(), name);
    EXPECT_EQ(log().at(0).jsonSent, QString::fromStdString(expected));
}

TEST_F(PostGrupo, ChangeIsPostedLikeAnInsert)
{
    configure(peer.baseUrl());
    EXPECT_EQ(publish("90", "7", "U"), "OK");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].method, "POST");
    EXPECT_NE(peer.received()[0].body.find(R"("operacao":"update")"), std::string::npos);
    EXPECT_EQ(log().at(0).identifier, QString::fromUtf8("ALTERAÇÃO"));
}

TEST_F(PostGrupo, FailuresOfTheExchange)
{
    const TestCertificates certs;
    Peer untrustedPeer(&certs);
    Peer slowPeer;
    slowPeer.answer(Peer::Script::delayed(std::chrono::seconds(30)));
    const ClosedPort closedPort;
    // Long enough for a TLS handshake on a loaded machine, short against the slow peer's 30 s.
    const ScopedEnv timeout("VALNA_HTTP_TIMEOUT", "2");
    const struct {
        const char* what;
        QString url;
        std::string message;   // part of the result
        QString situation;
        QString lastMessage;
    } cases[] = {
        {"refused", QStringLiteral("http://127.0.0.1:%1").arg(closedPort.port()), "Socket Error # 10061\nConnection refused",
         QString::fromUtf8("Conexão Recusada (Servidor não está online)"), QString::fromUtf8("Não Houve Integração")},
        {"time-out", slowPeer.baseUrl(), "timed out", kClientPending, kWithPending},
        {"untrusted certificate", untrustedPeer.baseUrl(), "certificate", kClientPending, kWithPending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        configure(c.url);
        const QString result = publish();
        EXPECT_TRUE(result.contains(QString::fromStdString(c.message))) << result.toStdString();
        const auto rows = log();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].situation, c.situation);
        EXPECT_EQ(rows[0].resolve, "1");
        // The error document, with the client library's own words in its message.
        const QJsonObject returned = QJsonDocument::fromJson(rows[0].jsonReturned.toUtf8()).object();
        EXPECT_EQ(returned.keys(), QStringList({"errorCode", "message", "status"}));
        EXPECT_EQ(returned.value("errorCode").toString(), "404");
        EXPECT_EQ(returned.value("status").toString(), "Erro");
        EXPECT_EQ(returned.value("message").toString(), result);
        EXPECT_EQ(resource("ultima_mensagem"), c.lastMessage);
    }
    EXPECT_TRUE(untrustedPeer.received().empty()) << "the document went to a peer nobody vouched for";
}

TEST_F(PostGrupo, NothingIsSentUnlessTheResourceIsFullyConfigured)
{
    EXPECT_EQ(publish(), "OK");   // the API has no URL yet
    configure(peer.baseUrl(), QStringLiteral("BrevimarWebhooks Homologação"));
    {
        const auto link = newLink();
        integration::TConexao connection(dataBase, *link);
        EXPECT_TRUE(connection.RecursoHabilitado("brevimarwebhooks", "GRUPOS"));
        EXPECT_EQ(connection.RetornaNomeServico("BrevimarWebhooks", "Grupos"), "grupos");
        EXPECT_EQ(connection.RetornaNomeServico("BrevimarWebhooks", "Familias"), "Familias");
    }
    // Enabled by the part of the name, but the exchange wants the whole name.
    EXPECT_EQ(publish(), errorJson(QString::fromUtf8("URL API não informado.")));
    for (const char* noUrl : {"NULL", "''", "'   '"}) {
        SCOPED_TRACE(noUrl);
        db.exec(QStringLiteral("UPDATE valna_mat.integracao_api SET url = %1").arg(QLatin1String(noUrl)));
        EXPECT_EQ(publish(), "OK");
    }
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(PostGrupo, GroupNotFound)
{
    configure(peer.baseUrl());
    EXPECT_EQ(publish("90", "sete"), QString::fromUtf8("Grupo não foi encontrado, Verifique."));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(PostGrupo, NewExchangeResolvesTheEarlierFailureOfItsKey)
{
    configure(peer.baseUrl());
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    publish();
    const QString pointer = resource("ponteiro_integracao");
    EXPECT_NE(pointer, "");
    EXPECT_EQ(resource("ultima_mensagem"), kWithPending);
    publish();
    publish();
    peer.answer(Peer::Script::json(200, R"({"status":"OK","message":"Gravado"})"));
    EXPECT_EQ(publish(), "OK");

    const auto rows = log();
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].resolve, "0") << i;
        EXPECT_EQ(rows[i].idResolve, rows[i + 1].id) << i;
    }
    EXPECT_EQ(rows[3].situation, kCompleted);
    EXPECT_EQ(rows[3].idResolve, "");
    // Exchanges that resolved earlier rows leave the resource as the first failure set it.
    EXPECT_EQ(resource("ponteiro_integracao"), pointer);
    EXPECT_EQ(resource("ultima_mensagem"), kWithPending);

    // Another key has a chain of its own.
    db.exec("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 8, 'Porcas')");
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    publish("90", "8");
    EXPECT_EQ(log().at(3).idResolve, "");
    EXPECT_EQ(log().at(4).resolve, "1");
}

TEST_F(PostGrupo, SessionThatCannotOpenIsRaisedWithoutItsSecrets)
{
    configure(peer.baseUrl());
    const QString wrongPassword = QStringLiteral("ERRADAERRADAERRADAERRADA12345");
    QStringList wrongLogin = hostParams();
    wrongLogin.replaceInStrings(QRegularExpression("^PASSWORD=.*"), "PASSWORD=" + wrongPassword);
    const struct { const char* what; QStringList params; QString rolePassword; } cases[] = {
        {"wrong login password", wrongLogin, testsupport::TestDatabase::rolePassword()},
        {"wrong role password", hostParams(), wrongPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        integration::TGrupo publisher(
            dataBase, std::make_shared<integration::ServiceLink>(c.params, c.rolePassword));
        try {
            publisher.Post_Grupo("90", "7", "I", "N");
            ADD_FAILURE() << "a session that cannot open must be raised";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(wrongPassword), -1) << e.what();
        }
        EXPECT_EQ(integration::Conexao, nullptr);
    }
    EXPECT_TRUE(peer.received().empty());
}
