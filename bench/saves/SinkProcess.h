#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <vector>

namespace soak {

// valna-webhook-sink running beside the test on a free loopback port, checking the API's
// Basic credentials (and the documents' signature when given a secret), with what it prints
// kept in a file.
class SinkProcess {
public:
    // Starts it and waits until it listens; throws std::runtime_error when it does not.
    SinkProcess(const QString& program, const QString& user, const QString& password,
                const QByteArray& secret = {});
    ~SinkProcess();
    SinkProcess(const SinkProcess&) = delete;
    SinkProcess& operator=(const SinkProcess&) = delete;

    QString url() const { return m_url; }

    // Every document received so far, in order of arrival, with the path it was posted to.
    struct Document {
        std::string method;
        std::string path;
        nlohmann::json body;   // discarded when what arrived was not JSON
    };
    std::vector<Document> documents() const;

private:
    QString outputFile() const;

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_url;
};

} // namespace soak
