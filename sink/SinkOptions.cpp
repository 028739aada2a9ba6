/*
 * Turns the command line and two environment variables into one checked SinkOptions value, so the
 * server code meets only settings within range. The parser is told its options first, then reads
 * the arguments, and each value is copied out and checked in turn. The first bad value ends the
 * process with status 2, so no half-filled value is returned.
 */
#include "SinkOptions.h"

#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

namespace {

// std::exit never returns, so the checks below need no return after calling this.
[[noreturn]] void fail(QCommandLineParser& parser, const QString& message)
{
    std::fprintf(stderr, "%s\n\n%s", qPrintable(message), qPrintable(parser.helpText()));
    std::exit(2);
}

// The ok flag matters where 0 is in range: "--port abc" converts to 0, which would otherwise pass
// as "any free port".
int number(QCommandLineParser& parser, const QString& option, int low, int high)
{
    bool ok = false;
    const int v = parser.value(option).toInt(&ok);
    if (!ok || v < low || v > high)
        fail(parser, QStringLiteral("--%1: a number from %2 to %3 is expected").arg(option).arg(low).arg(high));
    return v;
}

} // namespace

SinkOptions SinkOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Receives the documents the groups module publishes and answers by the integration's\n"
        "contract: {\"status\":\"OK\",\"message\":...}. Every document received is printed.\n"
        "Point the API's url at http://<host>:<port> and the resource's service at any name.\n"
        "With --user, requests must carry that user and the password in VALNA_SINK_PASSWORD\n"
        "(HTTP Basic); others get 403 with an empty body.\n"
        "With --secret, requests must be signed with the secret in VALNA_SINK_SECRET:\n"
        "X-Valna-Timestamp (unix seconds, at most 5 minutes away from now) and\n"
        "X-Valna-Signature: sha256=<hex HMAC-SHA256 of the timestamp, \".\" and the body>;\n"
        "others get 401 with an empty body."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("host"), QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("address"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one (default 8080)."), QStringLiteral("port"), QStringLiteral("8080")},
        {QStringLiteral("cert"), QStringLiteral("PEM certificate: serve https (needs --key)."), QStringLiteral("file")},
        {QStringLiteral("key"), QStringLiteral("PEM private key of --cert."), QStringLiteral("file")},
        {QStringLiteral("user"), QStringLiteral("Require HTTP Basic with this user."), QStringLiteral("user")},
        {QStringLiteral("secret"), QStringLiteral("Require documents signed with the secret in VALNA_SINK_SECRET.")},
        {QStringLiteral("refuse"), QStringLiteral("Answer status \"ERRO\" with this message."), QStringLiteral("message")},
        {QStringLiteral("status"), QStringLiteral("Answer with this HTTP status (default 200)."), QStringLiteral("code"), QStringLiteral("200")},
        {QStringLiteral("body"), QStringLiteral("Body of an answer whose status is not 2xx."), QStringLiteral("text")},
        {QStringLiteral("delay"), QStringLiteral("Wait this many milliseconds before answering."), QStringLiteral("ms"), QStringLiteral("0")},
    });
    // Skips the first argument as the program name, and exits by itself on --help or an unknown
    // option.
    parser.process(arguments);

    SinkOptions o;
    o.host = parser.value(QStringLiteral("host"));
    o.port = number(parser, QStringLiteral("port"), 0, 65535);
    o.certFile = parser.value(QStringLiteral("cert"));
    o.keyFile = parser.value(QStringLiteral("key"));
    // True when exactly one of the two is given; neither means plain http.
    if (o.certFile.isEmpty() != o.keyFile.isEmpty())
        fail(parser, QStringLiteral("--cert and --key go together"));
    o.user = parser.value(QStringLiteral("user"));
    o.password = qEnvironmentVariable("VALNA_SINK_PASSWORD");
    if (parser.isSet(QStringLiteral("secret"))) {
        // An empty secret must stop here, because signedWell takes it to mean that no signature is
        // required.
        o.secret = qgetenv("VALNA_SINK_SECRET").trimmed();
        if (o.secret.isEmpty())
            fail(parser, QStringLiteral("--secret: set the secret in VALNA_SINK_SECRET"));
    }
    // Tested by presence, not content: --refuse "" still refuses, with an empty message.
    if (parser.isSet(QStringLiteral("refuse")))
        o.refuse = parser.value(QStringLiteral("refuse"));
    o.status = number(parser, QStringLiteral("status"), 100, 599);
    o.body = parser.value(QStringLiteral("body"));
    // At most one hour: 3'600'000 ms.
    o.delay = std::chrono::milliseconds(number(parser, QStringLiteral("delay"), 0, 3'600'000));
    return o;
}
