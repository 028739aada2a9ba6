/*
 * Checks both ends of the document signature. The first test recomputes, from what the peer
 * received, the signature HttpClient sent. The second starts the sink program with the same secret
 * and login, sends it one document through HttpClient, and then posts hand-made headers to see
 * which ones it refuses.
 */
#include "Peer.h"
#include "SinkProcess.h"
#include "support/QtPrinters.h"
#include "integration/HttpClient.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QUrl>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace integration;

namespace {

const QByteArray kSecret = "um segredo só nosso";

// Signs the timestamp, a dot and the exact bytes of the body, then writes the hash as lower-case
// hex after the prefix. For timestamp 1700000000 and body {} the signed text is 1700000000.{} and
// changing either part changes the signature.
QByteArray signatureOf(const QByteArray& timestamp, const QByteArray& body, const QByteArray& secret = kSecret)
{
    return "sha256=" + QMessageAuthenticationCode::hash(timestamp + '.' + body, secret, QCryptographicHash::Sha256).toHex();
}

HttpSettings signing(const QByteArray& secret)
{
    HttpSettings settings;
    settings.signingSecret = secret;
    return settings;
}

} // namespace

TEST(Signature, EveryDocumentCarriesItsTimestampAndTheHmacOfTimestampAndBody)
{
    testintegration::Peer peer;
    const QByteArray body = R"({"nome":"ação"})";
    // Taken before sending, so the timestamp must lie between this second and the one read after
    // the answer.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    HttpClient(signing(kSecret)).send({"POST", peer.baseUrl() + "/grupos", body, {}, {}});
    HttpClient(signing({})).send({"POST", peer.baseUrl() + "/grupos", body, {}, {}});

    const auto got = peer.received();
    ASSERT_EQ(got.size(), 2u);
    // The second of signing cannot be known beforehand, so the expected signature is built from
    // the timestamp that arrived.
    const QByteArray timestamp = QByteArray::fromStdString(got[0].header("X-Valna-Timestamp"));
    EXPECT_GE(timestamp.toLongLong(), before);
    EXPECT_LE(timestamp.toLongLong(), QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(got[0].header("X-Valna-Signature"), signatureOf(timestamp, body).toStdString());
    // Without a secret nothing is signed.
    EXPECT_EQ(got[1].header("X-Valna-Timestamp"), "");
    EXPECT_EQ(got[1].header("X-Valna-Signature"), "");
}

TEST(Signature, TheSinkTakesOurSignedDocumentsAndRefusesOthers)
{
    const soak::SinkProcess sink(QStringLiteral(VALNA_SINK_PROGRAM), QStringLiteral("carga"), QStringLiteral("senha"),
                                 kSecret);
    // What the module sends passes.
    const QByteArray body = R"({"documento":"Grupos","dados":{"codigo_grupo":1}})";
    EXPECT_EQ(HttpClient(signing(kSecret))
                  .send({"POST", sink.url() + "/grupos", body, QStringLiteral("carga"), QStringLiteral("senha")})
                  .status,
              200);

    const QByteArray now = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    // Lies 360 seconds back. Its signature is correct for that time, so the 401 expected below can
    // come only from the age.
    const QByteArray old = QByteArray::number(QDateTime::currentSecsSinceEpoch() - 6 * 60);
    struct Case {
        const char* what;
        QByteArray timestamp, signature;
        int status;
    };
    // Each refused case departs from the first in one respect, and an empty field means that its
    // header is left out.
    const Case cases[] = {
        {"signed now", now, signatureOf(now, body), 200},
        {"a body other than the one signed", now, signatureOf(now, R"({"documento":"Grupos"})"), 401},
        {"another secret", now, signatureOf(now, body, "outro segredo"), 401},
        {"signed six minutes ago", old, signatureOf(old, body), 401},
        {"no signature", now, {}, 401},
        {"no timestamp", {}, signatureOf(now, body), 401},
    };
    const QUrl url(sink.url());
    // A plain client is used because HttpClient makes its own headers and could not send the wrong
    // ones.
    httplib::Client client(url.host().toStdString(), url.port());
    // The login is right in every case, so a 401 speaks of the signature and not of the password.
    client.set_basic_auth("carga", "senha");
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.timestamp.isEmpty())
            headers.emplace("X-Valna-Timestamp", c.timestamp.toStdString());
        if (!c.signature.isEmpty())
            headers.emplace("X-Valna-Signature", c.signature.toStdString());
        const auto answer = client.Post("/grupos", headers, body.toStdString(), "application/json");
        // Without an HTTP answer the result is empty, and reading its status below would be
        // invalid.
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
    }
}
