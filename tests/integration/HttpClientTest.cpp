#include "Peer.h"
#include "support/QtPrinters.h"
#include "integration/HttpClient.h"

#include <gtest/gtest.h>

using namespace integration;
using testintegration::ClosedPort;
using testintegration::Peer;
using testintegration::ScopedEnv;
using testintegration::TestCertificates;

namespace {

HttpRequest post(const QString& url, const QByteArray& body = R"({"a":1})")
{
    return {"POST", url, body, QStringLiteral("usuario"), QStringLiteral("s3nh@ secreta")};
}

std::string transportError(const HttpRequest& request)
{
    try {
        HttpClient().send(request);
    } catch (const HttpTransportError& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace

TEST(HttpClient, SendsTheDocumentWithTheAgreedHeadersAndBasicAuthentication)
{
    Peer peer;
    const HttpAnswer answer = HttpClient().send(post(peer.baseUrl() + "/grupos", "{\"nome\":\"ação\"}"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.text, R"({"status":"OK","message":"Recebido"})");

    const auto got = peer.received();
    ASSERT_EQ(got.size(), 1u);   // one request: the credentials go without waiting for a challenge
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/grupos");
    EXPECT_EQ(got[0].body, "{\"nome\":\"ação\"}");
    EXPECT_EQ(got[0].header("Content-Type"), "application/json");
    EXPECT_EQ(got[0].header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(got[0].header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(got[0].header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(got[0].header("Authorization"), "Basic dXN1YXJpbzpzM25oQCBzZWNyZXRh");
    EXPECT_EQ(got[0].header("Expect"), "");
}

TEST(HttpClient, MethodsCarryTheBody)
{
    Peer peer;
    for (const char* method : {"PUT", "DELETE"}) {
        HttpRequest r = post(peer.baseUrl() + "/x");
        r.method = method;
        HttpClient().send(r);
    }
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "PUT");
    EXPECT_EQ(got[1].method, "DELETE");
    EXPECT_EQ(got[1].body, R"({"a":1})");
}

TEST(HttpClient, AnswerDecodedByItsCharset)
{
    Peer peer;
    peer.answer(Peer::Script::json(200, "{\"message\":\"n\xE3o\"}", "application/json; charset=ISO-8859-1"));
    EXPECT_EQ(HttpClient().send(post(peer.baseUrl())).text, QString::fromUtf8("{\"message\":\"não\"}"));
    peer.answer(Peer::Script::json(200, "{\"message\":\"não\"}", "application/json"));
    EXPECT_EQ(HttpClient().send(post(peer.baseUrl())).text, QString::fromUtf8("{\"message\":\"não\"}"));
}

TEST(HttpClient, StatusOutsideSuccessIsAnErrorWithItsBody)
{
    Peer peer;
    const struct { int status; std::string body; } cases[] = {
        {404, "sem rota"}, {503, ""}, {302, "movido"}, {450, "{}"},
    };
    for (const auto& c : cases) {
        Peer::Script script = Peer::Script::json(c.status, c.body);
        script.location = peer.baseUrl().toStdString() + "/outro";
        peer.answer(script);
        try {
            HttpClient().send(post(peer.baseUrl() + "/grupos"));
            ADD_FAILURE() << c.status << " must be an error";
        } catch (const HttpStatusError& e) {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.body(), QString::fromStdString(c.body));
        }
    }
    for (const auto& r : peer.received())
        EXPECT_EQ(r.path, "/grupos") << "redirects are not followed";
}

TEST(HttpClient, RefusedConnectionReadsAsSocketError10061)
{
    ClosedPort closed;
    const std::string msg = transportError(post(QStringLiteral("http://127.0.0.1:%1/x").arg(closed.port())));
    EXPECT_EQ(msg, "Socket Error # 10061\nConnection refused");
}

TEST(HttpClient, TimeOutEndsTheExchange)
{
    Peer peer;
    peer.answer(Peer::Script::delayed(std::chrono::seconds(20)));
    const ScopedEnv timeout("VALNA_HTTP_TIMEOUT", "0.3");
    const auto start = std::chrono::steady_clock::now();
    const std::string msg = transportError(post(peer.baseUrl()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(msg.find("timed out"), std::string::npos) << msg;
}

TEST(HttpClient, TlsTrustsOnlyKnownAuthorities)
{
    const TestCertificates certs;
    Peer peer(&certs);

    const std::string untrusted = transportError(post(peer.baseUrl()));
    EXPECT_NE(untrusted.find("certificate"), std::string::npos) << untrusted;
    EXPECT_TRUE(peer.received().empty()) << "nothing may reach an untrusted peer";

    const ScopedEnv ca("VALNA_HTTP_CA_FILE", certs.caFile());
    EXPECT_EQ(HttpClient().send(post(peer.baseUrl() + "/seguro")).status, 200);
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].path, "/seguro");

    const std::string wrongName = transportError(post(peer.baseUrl().replace("127.0.0.1", "localhost")));
    EXPECT_FALSE(wrongName.empty());
    EXPECT_NE(wrongName, "<no error>") << "the name must match the certificate";
}

TEST(HttpClient, OnlyHttpAndHttps)
{
    EXPECT_NE(transportError(post("file:///etc/passwd")), "<no error>");
}

TEST(HttpClient, AnswerLargerThanTheLimitIsRefusedWhateverItsStatus)
{
    Peer peer;
    const ScopedEnv limit("VALNA_HTTP_MAX_ANSWER", "1000");
    const std::string big(1001, 'x');
    const struct { const char* what; int status; std::string body; bool chunked; bool accepted; } cases[] = {
        {"at the limit", 200, std::string(1000, 'x'), true, true},
        {"over, with its length", 200, big, false, false},
        {"over, in chunks", 200, big, true, false},
        {"over, on an error status", 500, big, true, false},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Peer::Script script = Peer::Script::json(c.status, c.body);
        script.chunked = c.chunked;
        peer.answer(script);
        try {
            EXPECT_EQ(client.send(post(peer.baseUrl())).text.size(), 1000);
            EXPECT_TRUE(c.accepted);
        } catch (const HttpTransportError& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_STREQ(e.what(), "A resposta do serviço passou do limite de 1000 bytes (VALNA_HTTP_MAX_ANSWER) "
                                   "e foi descartada.");
        }
    }
    // The client stays usable after a refused answer.
    peer.answer(Peer::Script());
    EXPECT_EQ(client.send(post(peer.baseUrl())).status, 200);
}

TEST(HttpClient, ConnectionToTheServiceIsKeptBetweenExchanges)
{
    Peer peer;
    HttpClient client;
    for (int i = 0; i < 3; ++i)
        client.send(post(peer.baseUrl() + "/grupos"));
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    EXPECT_THROW(client.send(post(peer.baseUrl() + "/grupos")), HttpStatusError);
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 4u);
    for (const auto& r : got)
        EXPECT_EQ(r.clientPort, got[0].clientPort) << "a new connection for each exchange";
}
