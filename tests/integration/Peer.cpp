#include "Peer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testintegration {
namespace {

void openssl(const QString& dir, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30'000) || p.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + p.readAllStandardError().toStdString());
}

// Whether the request carries the signature of its timestamp and body with the secret.
bool carriesSignature(const httplib::Request& req, const QByteArray& secret)
{
    const QByteArray timestamp = QByteArray::fromStdString(req.get_header_value("X-Valna-Timestamp"));
    const QByteArray expected =
        "sha256=" + QMessageAuthenticationCode::hash(timestamp + '.' + QByteArray::fromStdString(req.body), secret,
                                                     QCryptographicHash::Sha256)
                        .toHex();
    return !timestamp.isEmpty() && req.get_header_value("X-Valna-Signature") == expected.toStdString();
}

} // namespace

TestCertificates::TestCertificates()
{
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    m_dir = dir.path();
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    openssl(m_dir, QStringList{"req", "-x509", "-days", "1", "-subj", "/CN=Autoridade de teste",
                               "-keyout", "ca.key", "-out", "ca.pem",
                               "-addext", "basicConstraints=critical,CA:TRUE",
                               "-addext", "keyUsage=critical,keyCertSign,cRLSign"} + ec);
    openssl(m_dir, QStringList{"req", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
                               "-out", "server.csr"} + ec);
    QFile ext(m_dir + QStringLiteral("/server.ext"));
    ext.open(QIODevice::WriteOnly);
    ext.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
    ext.close();
    openssl(m_dir, {"x509", "-req", "-days", "1", "-in", "server.csr", "-CA", "ca.pem",
                    "-CAkey", "ca.key", "-CAcreateserial", "-extfile", "server.ext", "-out", "server.pem"});
}

TestCertificates::~TestCertificates() { QDir(m_dir).removeRecursively(); }
QString TestCertificates::caFile() const { return m_dir + QStringLiteral("/ca.pem"); }
QString TestCertificates::certFile() const { return m_dir + QStringLiteral("/server.pem"); }
QString TestCertificates::keyFile() const { return m_dir + QStringLiteral("/server.key"); }

Peer::Script Peer::Script::json(int status, std::string body, std::string contentType)
{
    Script s;
    s.status = status;
    s.body = std::move(body);
    s.contentType = std::move(contentType);
    return s;
}

Peer::Script Peer::Script::delayed(std::chrono::milliseconds delay)
{
    Script s;
    s.delay = delay;
    return s;
}

std::string Peer::Received::header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return {};
}

Peer::Peer(const TestCertificates* tls) : m_tls(tls != nullptr)
{
    if (tls)
        m_server = std::make_unique<httplib::SSLServer>(tls->certFile().toLocal8Bit().constData(),
                                                        tls->keyFile().toLocal8Bit().constData());
    else
        m_server = std::make_unique<httplib::Server>();
    if (!m_server->is_valid())
        throw std::runtime_error("test peer: server could not be set up");

    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m_mutex);
        const bool verified = !m_secret.isEmpty() && carriesSignature(req, m_secret);
        m_received.push_back(
            {req.method, req.path, req.body, {req.headers.begin(), req.headers.end()}, req.remote_port, verified});
        if (!m_secret.isEmpty() && !verified) {
            res.status = 401;
            res.set_content(R"({"status":"ERRO","message":"Assinatura inválida"})", "application/json; charset=utf-8");
            return;
        }
        const Script script = m_script;
        m_stopping.wait_for(lock, script.delay, [this] { return m_stopped; });
        lock.unlock();
        if (script.whileAnswering)
            script.whileAnswering();
        res.status = script.status;
        if (!script.location.empty())
            res.set_header("Location", script.location);
        if (!script.chunked) {
            res.set_content(script.body, script.contentType.c_str());
            return;
        }
        res.set_chunked_content_provider(script.contentType, [body = script.body](size_t offset, httplib::DataSink& sink) {
            if (offset < body.size())
                sink.write(body.data() + offset, std::min<size_t>(body.size() - offset, 4096));
            else
                sink.done();
            return true;
        });
    };
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);
    // As servers commonly do on kept-alive connections: no wait on the client's delayed ack.
    m_server->set_tcp_nodelay(true);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("test peer: no port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

Peer::~Peer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_server->stop();
    m_thread.join();
}

QString Peer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port);
}

void Peer::answer(Script script)
{
    std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

void Peer::requireSignature(QByteArray secret)
{
    std::lock_guard lock(m_mutex);
    m_secret = std::move(secret);
}

std::vector<Peer::Received> Peer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

ClosedPort::ClosedPort()
{
    // Bound but not listening: the system refuses every connection to it.
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test: no free port");
    m_port = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() { ::close(m_fd); }

ScopedEnv::ScopedEnv(const char* name, const QString& value)
    : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

} // namespace testintegration
