/*
 * Sends one HTTP request at a time through a reused libcurl handle and returns the answer or
 * throws. send builds the headers, sets the options and lets AnswerReader collect the body while
 * curl_easy_perform runs. It then sorts the result: cancelled, too large, failed on the way, or an
 * answer for the reader to finish. The environment helpers fill the settings, and a refused
 * connection gets its own code so that callers can tell it from other failures.
 */
#include "integration/HttpClient.h"

#include "integration/AnswerReader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <memory>

namespace integration {
namespace {

// Seconds in the variable become milliseconds: "0.5" gives 500. An unset variable reads as empty
// text, which does not convert and leaves the fallback.
long millisecondsFromEnv(const char* name, long fallback)
{
    bool ok = false;
    const double seconds = qEnvironmentVariable(name).toDouble(&ok);
    return ok && seconds > 0 ? static_cast<long>(seconds * 1000) : fallback;
}

qint64 bytesFromEnv(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 bytes = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && bytes > 0 ? bytes : fallback;
}

struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

void append(HeaderList& list, const char* header)
{
    // libcurl returns the head of the list, which is the old pointer once the list has an entry.
    // Ownership is therefore released before reset, which would otherwise free the list just
    // grown. On null the old list is untouched and its owner still frees it.
    curl_slist* grown = curl_slist_append(list.get(), header);
    if (!grown)
        throw std::bad_alloc();
    list.release();
    list.reset(grown);
}

// The agreed headers, the idempotency key when there is one, and the signature's when the
// body is signed.
HeaderList headers(const HttpRequest& request, const QByteArray& secret)
{
    const QByteArray& body = request.body;
    HeaderList list;
    for (const char* h : {"Content-Type: application/json",
                          "Content-Encoding: UTF-8",
                          "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                          "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
                          "Expect:"})   // no 100-continue round trip before the body
        append(list, h);
    if (!request.idempotencyKey.isEmpty())
        append(list, ("Idempotency-Key: " + request.idempotencyKey).constData());
    if (!secret.isEmpty()) {
        // The same timestamp goes into the hash and into its header, since the receiver needs it
        // to compute the signature again.
        const QByteArray timestamp = QByteArray::number(QDateTime::currentSecsSinceEpoch());
        const QByteArray signature =
            QMessageAuthenticationCode::hash(timestamp + '.' + body, secret, QCryptographicHash::Sha256).toHex();
        append(list, ("X-Valna-Timestamp: " + timestamp).constData());
        append(list, ("X-Valna-Signature: sha256=" + signature).constData());
    }
    return list;
}

HttpTransportError transportError(CURL* curl, CURLcode code, const char* detail)
{
    long osErrno = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
    if (code == CURLE_COULDNT_CONNECT && osErrno == ECONNREFUSED) {
        constexpr int refused = HttpTransportError::kConnectionRefused;
        const QString system = QString::fromLocal8Bit(std::strerror(ECONNREFUSED));
        // arg() runs before the system's text is added, so a percent sign in that text is not
        // taken for a placeholder.
        return HttpTransportError(QStringLiteral("Socket Error # %1\n").arg(refused) + system, refused);
    }
    // libcurl may leave the buffer empty; its general text for the code is used then.
    return HttpTransportError(QString::fromUtf8(*detail ? detail : curl_easy_strerror(code)));
}

// Asked by libcurl during the exchange: a non-zero answer ends it.
int watchCancel(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // On 1 libcurl ends the transfer with CURLE_ABORTED_BY_CALLBACK, which send turns into
    // HttpCancelled.
    return static_cast<const std::atomic_bool*>(cancelled)->load() ? 1 : 0;
}

} // namespace

HttpSettings HttpSettings::fromEnvironment()
{
    HttpSettings s;
    s.connectTimeoutMs = millisecondsFromEnv("VALNA_HTTP_CONNECT_TIMEOUT", s.connectTimeoutMs);
    s.totalTimeoutMs = millisecondsFromEnv("VALNA_HTTP_TIMEOUT", s.totalTimeoutMs);
    s.caFile = qEnvironmentVariable("VALNA_HTTP_CA_FILE");
    s.maxAnswerBytes = bytesFromEnv("VALNA_HTTP_MAX_ANSWER", s.maxAnswerBytes);
    return s;
}

HttpStatusError::HttpStatusError(int status, const QString& body)
    : core::Error("HTTP " + std::to_string(status)), m_status(status), m_body(body)
{
}

// Carries socket error 0. A handler for HttpTransportError catches it too, so a handler for this
// type must come first.
HttpCancelled::HttpCancelled()
    : HttpTransportError(QCoreApplication::translate("integration::HttpClient", "Envio cancelado pelo usuário."))
{
}

void HttpClient::CurlDeleter::operator()(void* handle) const { curl_easy_cleanup(handle); }

HttpClient::HttpClient(HttpSettings settings) : m_settings(std::move(settings)) {}

HttpClient::~HttpClient() = default;

HttpAnswer HttpClient::send(const HttpRequest& request, const std::atomic_bool* cancelled)
{
    // The handle is created by the first send, so constructing a client does not touch libcurl.
    if (!m_curl)
        m_curl.reset(curl_easy_init());
    if (!m_curl)
        throw HttpTransportError(QStringLiteral("Não foi possível iniciar o cliente HTTP."));
    CURL* c = m_curl.get();
    // Every option is set again for each exchange; the handle keeps only its open connections.
    curl_easy_reset(c);
    char detail[CURL_ERROR_SIZE] = {};
    AnswerReader reader(m_settings.maxAnswerBytes);
    // libcurl copies neither the header list nor the body, so this list and the request must
    // outlive curl_easy_perform.
    const HeaderList list = headers(request, m_settings.signingSecret);
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    // Keeps libcurl from using signals for its time-outs, which matters when the exchange runs on
    // a thread of its own.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, m_settings.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, m_settings.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    // POSTFIELDS makes this a request with a body, and CUSTOMREQUEST changes only the method word,
    // so PUT and DELETE carry the body as well.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
    // With an explicit size libcurl does not measure the body with strlen, which would end it at a
    // zero byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    if (!user.isEmpty() || !password.isEmpty()) {
        // Basic is the only scheme allowed, so it goes with the first request.
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    // Lets libcurl refuse an answer whose declared length is over the limit; the reader was given
    // the same limit for what it receives.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_settings.maxAnswerBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AnswerReader::write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reader);
    if (cancelled) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watchCancel);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, cancelled);
        // Progress calls are off by default, and without this line watchCancel would not be
        // called.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode code = curl_easy_perform(c);
    // The handle must not point at this frame's buffer once it returns.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw HttpCancelled();
    // When the reader itself stopped the transfer, libcurl reports an error as well. That error is
    // not thrown here, so finish still gets the status and decides.
    if (code == CURLE_FILESIZE_EXCEEDED)
        reader.refuseAsTooLarge();
    else if (code != CURLE_OK && !reader.stopped())
        throw transportError(c, code, detail);

    long status = 0;
    // Stays null when the answer has no Content-Type. The text belongs to the handle, so it must
    // be used before the next exchange.
    const char* contentType = nullptr;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType);
    return reader.finish(static_cast<int>(status), contentType);
}

} // namespace integration
