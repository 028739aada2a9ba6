#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

// What the sink was told on its command line.
struct SinkOptions {
    QString host = QStringLiteral("127.0.0.1");
    int port = 8080;                     // 0: any free port, printed at start
    QString certFile;                    // with keyFile: https
    QString keyFile;
    QString user;                        // when set, Basic credentials are checked
    QString password;                    // from VALNA_SINK_PASSWORD, never from the command line
    QByteArray secret;                   // with --secret, from VALNA_SINK_SECRET: signatures are checked
    std::optional<QString> refuse;       // answer {"status":"ERRO","message":<text>}
    int status = 200;                    // HTTP status of every answer
    QString body;                        // body of a status outside 2xx
    std::chrono::milliseconds delay{0};

    // Parses the arguments; prints --help or an error and exits when asked or wrong.
    static SinkOptions parse(const QStringList& arguments);
};
