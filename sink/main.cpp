// valna-webhook-sink: answers the groups module's publications by the integration contract.
#include "SinkOptions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <cstdio>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

// A status outside 200 to 299 sends the --body text as it is, and --refuse then has no effect.
// Otherwise the JSON is built with its keys in insertion order, by default
// {"status":"OK","message":"Documento recebido"}.
std::string answerBody(const SinkOptions& o)
{
    if (o.status < 200 || o.status > 299)
        return o.body.toStdString();
    nlohmann::ordered_json answer;
    answer["status"] = o.refuse ? "ERRO" : "OK";
    answer["message"] = o.refuse ? o.refuse->toStdString() : "Documento recebido";
    return answer.dump();
}

// Compares the whole header with the one expected: user "ana" with password "x" needs exactly
// "Basic YW5hOng=". A missing header reads as empty and does not match.
bool authorised(const SinkOptions& o, const httplib::Request& req)
{
    if (o.user.isEmpty())
        return true;
    const QByteArray expected = "Basic " + (o.user + QLatin1Char(':') + o.password).toUtf8().toBase64();
    return req.get_header_value("Authorization") == expected.toStdString();
}

// A document signed with the secret, no more than five minutes away from now.
bool signedWell(const SinkOptions& o, const httplib::Request& req)
{
    if (o.secret.isEmpty())
        return true;
    constexpr qint64 kFreshSeconds = 5 * 60;
    const std::string timestamp = req.get_header_value("X-Valna-Timestamp");
    bool ok = false;
    // A missing or non-numeric timestamp leaves ok false and is refused.
    const qint64 seconds = QByteArray::fromStdString(timestamp).toLongLong(&ok);
    // The window reaches both ways, for clocks ahead or behind: 300 seconds off passes, 301 does
    // not.
    if (!ok || qAbs(QDateTime::currentSecsSinceEpoch() - seconds) > kFreshSeconds)
        return false;
    // The timestamp is hashed as the text received, so changing it breaks the signature. The
    // result is "sha256=" and 64 lowercase hex digits, 71 characters; uppercase digits would not
    // match.
    const QByteArray expected = "sha256="
                                + QMessageAuthenticationCode::hash(QByteArray::fromStdString(timestamp + "." + req.body),
                                                                   o.secret, QCryptographicHash::Sha256)
                                      .toHex();
    const std::string given = req.get_header_value("X-Valna-Signature");
    // Compared in full whatever differs, so that the time taken tells nothing.
    if (given.size() != std::size_t(expected.size()))
        return false;
    unsigned char difference = 0;
    // Each unequal pair leaves bits that later pairs cannot clear: 'a' against 'b' gives 0x61 ^
    // 0x62 = 0x03.
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[qsizetype(i)]);
    return difference == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("valna-webhook-sink"));
    const SinkOptions o = SinkOptions::parse(QCoreApplication::arguments());

    std::unique_ptr<httplib::Server> server;
    if (o.certFile.isEmpty())
        server = std::make_unique<httplib::Server>();
    else
        server = std::make_unique<httplib::SSLServer>(o.certFile.toLocal8Bit().constData(),
                                                      o.keyFile.toLocal8Bit().constData());
    if (!server->is_valid()) {
        std::fprintf(stderr, "valna-webhook-sink: the certificate or key could not be loaded\n");
        return 1;
    }

    // Built once, since the answer does not depend on the request; handlers share it and the
    // options by reference and only read them.
    const std::string body = answerBody(o);
    const auto handler = [&](const httplib::Request& req, httplib::Response& res) {
        // Printed before the checks, so refused requests show up too.
        std::printf("%s %s\n%s\n", req.method.c_str(), req.path.c_str(), req.body.c_str());
        std::fflush(stdout);
        // Credentials come first: a request failing both checks gets 403, not 401. Neither refusal
        // waits for the delay.
        if (!authorised(o, req)) {
            res.status = 403;
            return;
        }
        if (!signedWell(o, req)) {
            res.status = 401;
            return;
        }
        std::this_thread::sleep_for(o.delay);
        res.status = o.status;
        res.set_content(body, "application/json; charset=utf-8");
    };
    server->Post(".*", handler);
    server->Put(".*", handler);
    server->Delete(".*", handler);
    // The module keeps its connection alive between publications: small answers go out at once
    // instead of waiting on the client's delayed acknowledgement.
    server->set_tcp_nodelay(true);

    const std::string host = o.host.toStdString();
    // Both ways of binding end in one value: the port in use, or -1 on failure.
    const int port = o.port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, o.port) ? o.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "valna-webhook-sink: cannot listen on %s:%d\n", host.c_str(), o.port);
        return 1;
    }
    std::printf("valna-webhook-sink listening on %s://%s:%d\n", o.certFile.isEmpty() ? "http" : "https",
                host.c_str(), port);
    // Flushed before the blocking call below, so a script reading a pipe learns the chosen port at
    // once.
    std::fflush(stdout);
    return server->listen_after_bind() ? 0 : 1;
}
