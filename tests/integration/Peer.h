#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib { class Server; }

namespace testintegration {

// A throwaway certificate authority and a server certificate for 127.0.0.1 signed by it,
// made with the openssl command in a temporary folder.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    QString caFile() const;
    QString certFile() const;
    QString keyFile() const;

private:
    QString m_dir;
};

// An in-process HTTP or HTTPS peer on 127.0.0.1 (port chosen by the system) that answers
// every POST, PUT and DELETE by script and records what it received.
class Peer {
public:
    struct Script {
        int status = 200;
        std::string body = R"({"status":"OK","message":"Recebido"})";
        std::string contentType = "application/json; charset=utf-8";
        std::chrono::milliseconds delay{0};
        std::string location;   // a Location header, for redirects
        bool chunked = false;   // the body sent in chunks, without a length
        // Runs on the peer's thread after the request arrived, before the answer goes.
        std::function<void()> whileAnswering;

        static Script json(int status, std::string body,
                           std::string contentType = "application/json; charset=utf-8");
        static Script delayed(std::chrono::milliseconds delay);
    };
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> headers;
        int clientPort = 0;     // the connection it came on
        bool verified = false;  // it carried the signature of its body with the required secret
        std::string header(const std::string& name) const;
    };

    explicit Peer(const TestCertificates* tls = nullptr);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    QString baseUrl() const;   // http(s)://127.0.0.1:<port>
    void answer(Script script);
    // From now on, as a receiver that checks signatures: a request must carry its timestamp and
    // the HMAC-SHA256 with the secret of the timestamp, a "." and its body
    // (X-Valna-Timestamp, X-Valna-Signature: sha256=<hex>); one that does not is answered 401.
    void requireSignature(QByteArray secret);
    std::vector<Received> received() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_tls = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    Script m_script;
    QByteArray m_secret;
    std::vector<Received> m_received;
};

// A local port where nothing listens: connections to it are refused.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value);
    ~ScopedEnv();

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace testintegration
