#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace integration {

// Limits and trust of the HTTP exchange, from the environment of the host process:
//   VALNA_HTTP_CONNECT_TIMEOUT  seconds to establish the connection (default 10)
//   VALNA_HTTP_TIMEOUT          seconds for the whole exchange (default 60)
//   VALNA_HTTP_CA_FILE          PEM file of the authorities to trust instead of the system's
//   VALNA_HTTP_MAX_ANSWER       bytes of an answer's body read at most (default 1 MiB)
// Time-outs accept fractions ("0.5"); a value that is not a positive number is ignored.
//
// With a signing secret every request carries "X-Valna-Timestamp: <unix seconds>" and
// "X-Valna-Signature: sha256=<hex>", the HMAC-SHA256 with the secret of the timestamp, a "."
// and the exact bytes of the body, so that the receiver can tell the document is ours and fresh.
struct HttpSettings {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 60'000;
    QString caFile;
    qint64 maxAnswerBytes = 1024 * 1024;
    QByteArray signingSecret;   // not from the environment: the caller's settings give it

    static HttpSettings fromEnvironment();
};

struct HttpRequest {
    QByteArray method;      // POST, PUT or DELETE
    QString url;
    QByteArray body;        // JSON text, UTF-8
    QString user;           // HTTP Basic authentication, sent with the first request
    QString password;
    // "Idempotency-Key" when set: every try of the same queued document carries the same one,
    // so that a receiver can drop a repeat.
    QByteArray idempotencyKey{};
};

struct HttpAnswer {
    int status = 0;
    QString text;           // the body, decoded by the charset of its Content-Type (UTF-8 by default)
};

// The server answered with a status outside 200 to 299.
class HttpStatusError : public core::Error {
public:
    HttpStatusError(int status, const QString& body);
    int status() const { return m_status; }
    const QString& body() const { return m_body; }

private:
    int m_status;
    QString m_body;
};

// Any failure of the exchange itself: refused connection, time-out, TLS, name resolution, an
// answer larger than allowed. A refused connection reads "Socket Error # 10061", a line break
// and the system's text, and carries that socket error's code.
class HttpTransportError : public core::Error {
public:
    // Winsock's number for a refused connection: the integration log files it by this code.
    static constexpr int kConnectionRefused = 10061;

    explicit HttpTransportError(const QString& message, int socketError = 0)
        : core::Error(message), m_socketError(socketError)
    {
    }
    // The socket error the exchange failed with (kConnectionRefused), 0 when it was another.
    int socketError() const { return m_socketError; }

private:
    int m_socketError;
};

// The user gave up waiting: the exchange was ended before its answer came.
class HttpCancelled : public HttpTransportError {
public:
    HttpCancelled();
};

// How a caller waits for an exchange with a service. Without one the exchange runs here and
// now. A window runs it on another thread and keeps painting meanwhile: the wait calls exchange
// (on whatever thread it likes) with a flag the user may set to give up, returns when it ended
// and raises what it raised.
using ExchangeWait = std::function<void(const QString& service,
                                        const std::function<void(const std::atomic_bool& cancelled)>& exchange)>;

// Synchronous exchanges over libcurl (OpenSSL): HTTP/1.1, no redirects, certificates and
// host names verified, only http and https, answers read up to the settings' limit. One
// libcurl handle serves every exchange of the client, so a connection to the same service
// is kept alive between them.
class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = HttpSettings::fromEnvironment());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // With cancelled, the exchange watches it (at least once a second) and ends with
    // HttpCancelled once it is set. One exchange at a time, from any one thread.
    HttpAnswer send(const HttpRequest& request, const std::atomic_bool* cancelled = nullptr);

private:
    struct CurlDeleter {
        void operator()(void* handle) const;
    };
    HttpSettings m_settings;
    std::unique_ptr<void, CurlDeleter> m_curl;
};

} // namespace integration
