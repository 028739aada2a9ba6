/*
 * Runs the sink as a child process whose standard output goes to a file in a temporary folder.
 * That file serves twice: the constructor polls its first line for the address, and documents()
 * later reads the requests after it. The destructor stops the process before the folder is
 * removed.
 */
#include "SinkProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <stdexcept>

namespace soak {
namespace {

// Limit of each single wait, not of the whole: starting and then listening may take 10 s each, and
// so may the two waits at the end.
constexpr int kStartMs = 10'000;

} // namespace

SinkProcess::SinkProcess(const QString& program, const QString& user, const QString& password,
                         const QByteArray& secret)
{
    if (!m_dir.isValid())
        throw std::runtime_error("concurrent_saves: no temporary folder for the sink's output");
    // Its output goes to a file: a pipe nobody reads while the sessions run would fill and
    // stop the sink in the middle of an answer.
    m_process.setStandardOutputFile(outputFile());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Passed in the environment, so the password stays out of the argument list.
    env.insert(QStringLiteral("VALNA_SINK_PASSWORD"), password);
    // Port 0 lets the system pick a free port; the real one is known only from the line the sink
    // prints.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--user"), user};
    if (!secret.isEmpty()) {
        env.insert(QStringLiteral("VALNA_SINK_SECRET"), QString::fromUtf8(secret));
        arguments << QStringLiteral("--secret");
    }
    m_process.setProcessEnvironment(env);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kStartMs))
        throw std::runtime_error("concurrent_saves: cannot start " + program.toStdString());

    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    const QDeadlineTimer deadline(kStartMs);
    while (m_url.isEmpty()) {
        // Opened anew on each round, so the first line is read from the start again.
        QFile out(outputFile());
        if (out.open(QIODevice::ReadOnly))
            if (const auto m = listening.match(QString::fromUtf8(out.readLine())); m.hasMatch())
                m_url = m.captured(1);
        // The address is tested first, so one found on the last try is accepted even after the
        // deadline.
        if (m_url.isEmpty() && (deadline.hasExpired() || m_process.state() != QProcess::Running))
            throw std::runtime_error("concurrent_saves: valna-webhook-sink did not start listening");
        if (m_url.isEmpty())
            QThread::msleep(20);
    }
}

SinkProcess::~SinkProcess()
{
    m_process.terminate();
    // A sink that ignores the polite request is killed; the last wait then collects it.
    if (!m_process.waitForFinished(kStartMs))
        m_process.kill();
    m_process.waitForFinished(kStartMs);
}

QString SinkProcess::outputFile() const { return m_dir.filePath(QStringLiteral("sink.out")); }

// The sink prints each request as two lines: "METHOD PATH", then the body (compact JSON has
// no line break of its own).
std::vector<SinkProcess::Document> SinkProcess::documents() const
{
    QFile out(outputFile());
    if (!out.open(QIODevice::ReadOnly))
        throw std::runtime_error("concurrent_saves: the sink's output cannot be read");
    out.readLine();   // "listening on ..."
    std::vector<Document> docs;
    // Lines are taken strictly in pairs, so one extra line of output would shift every later
    // document.
    while (!out.atEnd()) {
        const QByteArray request = out.readLine().trimmed();
        const QByteArray body = out.readLine();
        const qsizetype space = request.indexOf(' ');
        // Parsing is told not to throw, so a body that is not JSON still keeps its place in the
        // list.
        docs.push_back({request.left(space).toStdString(), request.mid(space + 1).toStdString(),
                        nlohmann::json::parse(body.toStdString(), nullptr, false)});
    }
    return docs;
}

} // namespace soak
