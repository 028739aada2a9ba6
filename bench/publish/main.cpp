// Prints: publish: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
//         publish_huge: (the same fields)
//
// publish
//   ours: median of one Post_Grupo (group read back, POST, log rows; the integration's session
//         and HTTP connection kept between publications, as in the module) against a loopback
//         peer; mem_ours: peak resident size of this process.
//   raw:  median of the same POST (same headers, credentials and body) by the curl command,
//         process start included; mem_raw: curl's peak resident size, taken by /usr/bin/time.
// publish_huge: the peer answers 200 MB (in chunks, no length given)
//   ours: median of one Post_Grupo, which refuses the answer past its limit and logs the
//         failure; mem_ours: the growth of this process's resident size during those runs.
//   raw:  median of the same POST by the curl command reading the whole answer to /dev/null;
//         mem_raw: curl's peak resident size.
//
// Environment as for the tests: PGHOST, PGPORT, PGUSER, PGPASSWORD (a superuser of the
// cluster), VALNA_USER_PASSWORD (the demo logins), VALNA_ROLE_PASSWORD; database valna_bench.
#include "support/Timing.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <libpq-fe.h>
#include <mutex>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 30;
constexpr int kWarmUp = 3;
constexpr int kHugeRuns = 5;
constexpr std::size_t kHugeAnswer = 200u * 1000 * 1000;
const char* const kDatabase = "valna_bench";

using bench::Clock;

QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string("bench_publish: ") + name + " is not set");
    return v;
}

class Admin {
public:
    Admin() : m_conn(PQconnectdb((QStringLiteral("dbname=") + kDatabase).toUtf8().constData()))
    {
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(std::string("bench_publish: ") + PQerrorMessage(m_conn));
    }
    ~Admin() { PQfinish(m_conn); }
    QString exec(const QString& sql)
    {
        PGresult* r = PQexec(m_conn, sql.toUtf8().constData());
        const auto st = PQresultStatus(r);
        const QString v = st == PGRES_TUPLES_OK && PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        const std::string err = PQresultErrorMessage(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            throw std::runtime_error("bench_publish: " + err + " in: " + sql.toStdString());
        return v;
    }

private:
    PGconn* m_conn;
};

// The loopback peer: answers every POST as a service that accepted the document, or, when
// huge, with 200 MB sent in chunks from one small buffer.
class Peer {
public:
    std::atomic<bool> huge{false};

    Peer()
    {
        m_server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            m_last = req.body;
            if (!huge) {
                res.set_content(R"({"status":"OK","message":"Recebido"})", "application/json");
                return;
            }
            res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                if (offset >= kHugeAnswer)
                    sink.done();
                else
                    sink.write(chunk.data(), std::min(chunk.size(), kHugeAnswer - offset));
                return true;
            });
        });
        // As servers commonly do on kept-alive connections (the module keeps its connection):
        // the answer goes out at once instead of waiting on the client's delayed ack.
        m_server.set_tcp_nodelay(true);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Peer()
    {
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    std::string lastBody() const
    {
        const std::lock_guard lock(m_mutex);
        return m_last;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_last;
};

using bench::median;

template <typename F>
double medianMs(F&& once, int runs = kRuns, int warmUp = kWarmUp)
{
    for (int i = 0; i < warmUp; ++i)
        once();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        once();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(ms);
}

// Runs a command and waits for it; returns the child's peak resident size in KiB.
long run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("bench_publish: cannot start " + args[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("bench_publish: " + args[0] + " failed");
    return usage.ru_maxrss;
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
double statusKiB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stod(line.substr(name.size() + 1));
    return 0;
}

// How far the resident size rose above where it stood while work() ran, in KiB: the peak
// is reset first (clear_refs 5); where the kernel refuses, the earlier peak counts too.
template <typename F>
double residentGrowthKiB(F&& work)
{
    const double before = statusKiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    work();
    return std::max(0.0, statusKiB("VmHWM") - before);
}

// The curl command's median time and its peak resident size in KiB (by /usr/bin/time).
std::pair<double, double> curlRuns(const std::vector<std::string>& curl, int runs, int warmUp)
{
    const double ms = medianMs([&] { run(curl); }, runs, warmUp);
    QTemporaryFile rssFile;
    rssFile.open();
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", rssFile.fileName().toStdString()};
    timed.insert(timed.end(), curl.begin(), curl.end());
    run(timed);
    return {ms, rssFile.readAll().trimmed().toDouble()};
}

void print(const char* name, double ours, double raw, double oursKiB, double rawKiB)
{
    std::printf("%s: ours=%.2f raw=%.2f ratio=%.2f mem_ours=%.1f mem_raw=%.1f\n", name, ours, raw, ours / raw,
                oursKiB / 1024.0, rawKiB / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        Admin admin;
        Peer peer;
        const QString familia = admin.exec("SELECT codigo_familia FROM valna_mat.grupo ORDER BY 1, codigo_grupo LIMIT 1");
        const QString grupo = admin.exec("SELECT codigo_grupo FROM valna_mat.grupo ORDER BY codigo_familia, 1 LIMIT 1");
        if (grupo.isEmpty())
            throw std::runtime_error("bench_publish: valna_bench holds no group");
        // The API and resource "BrevimarWebhooks"/"Grupos" point at the peer for the run; what
        // the database held before is put back at the end.
        admin.exec("CREATE TEMP TABLE api_antes AS SELECT * FROM valna_mat.integracao_api;"
                   "CREATE TEMP TABLE recurso_antes AS SELECT * FROM valna_mat.integracao_recurso;"
                   "CREATE TEMP TABLE log_antes AS SELECT id_integracao_log FROM valna_mat.integracao_log");
        admin.exec(QStringLiteral(
            "INSERT INTO valna_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
            " SELECT coalesce(max(id_integracao_api), 0) + 1, 'BrevimarWebhooks', '%1', 'bench', 'bench'"
            " FROM valna_mat.integracao_api"
            " ON CONFLICT (nome) DO UPDATE SET url = EXCLUDED.url, usuario = 'bench', senha = 'bench';"
            "INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)"
            " SELECT coalesce(max(id_integracao_recurso), 0) + 1,"
            " (SELECT id_integracao_api FROM valna_mat.integracao_api WHERE nome = 'BrevimarWebhooks'), 'Grupos', 'grupos'"
            " FROM valna_mat.integracao_recurso"
            " ON CONFLICT (id_integracao_api, nome_recurso) DO UPDATE SET stored_procedure = 'grupos'").arg(peer.url()));

        const QStringList params = {
            QStringLiteral("SERVER NAME=host=%1 port=%2 dbname=%3").arg(env("PGHOST"), env("PGPORT"), kDatabase),
            QStringLiteral("USER NAME=valna_demo"),
            QStringLiteral("PASSWORD=") + env("VALNA_USER_PASSWORD"),
            QStringLiteral("DEFAULT COMPANY=1")};
        const QString rolePassword = env("VALNA_ROLE_PASSWORD");
        db::Connection dataBase(QStringLiteral("Data_Base"));
        dataBase.setParams(params);
        dataBase.afterConnect = [&](db::Connection& c) {
            db::Query role(c);
            role.setSqlText(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + rolePassword);
            role.execSql();
        };
        dataBase.open();
        integration::TGrupo publicador(dataBase, std::make_shared<integration::ServiceLink>(params, rolePassword));

        const double ours = medianMs([&] {
            if (publicador.Post_Grupo(familia, grupo, "I", "N") != QLatin1String("OK"))
                throw std::runtime_error("bench_publish: the publication failed");
        });
        rusage self{};
        getrusage(RUSAGE_SELF, &self);

        QTemporaryFile body;
        body.open();
        body.write(QByteArray::fromStdString(peer.lastBody()));
        body.flush();
        const std::vector<std::string> curl = {
            "curl", "-sS", "-o", "/dev/null", "--http1.1", "-X", "POST", "-u", "bench:bench",
            "-H", "Content-Type: application/json", "-H", "Content-Encoding: UTF-8",
            "-H", "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
            "-H", "User-Agent: Mozilla/3.0 (compatible; Indy Library)", "-H", "Expect:",
            "--data-binary", "@" + body.fileName().toStdString(), (peer.url() + "/grupos").toStdString()};
        // /usr/bin/time reports curl's own peak, untouched by this process's size.
        const auto [raw, rawKiB] = curlRuns(curl, kRuns, kWarmUp);
        print("publish", ours, raw, self.ru_maxrss, rawKiB);

        // The same publication against an answer far past the limit: refused, never "OK".
        peer.huge = true;
        const auto hugeOnce = [&] {
            if (publicador.Post_Grupo(familia, grupo, "I", "N") == QLatin1String("OK"))
                throw std::runtime_error("bench_publish: a 200 MB answer was taken for success");
        };
        hugeOnce();
        double hugeMs = 0;
        const double hugeKiB = residentGrowthKiB([&] { hugeMs = medianMs(hugeOnce, kHugeRuns, 0); });
        const auto [hugeRaw, hugeRawKiB] = curlRuns(curl, kHugeRuns, 0);
        print("publish_huge", hugeMs, hugeRaw, hugeKiB, hugeRawKiB);

        admin.exec("DELETE FROM valna_mat.integracao_log WHERE id_integracao_log NOT IN (SELECT * FROM log_antes);"
                   "DELETE FROM valna_mat.integracao_recurso"
                   " WHERE id_integracao_recurso NOT IN (SELECT id_integracao_recurso FROM recurso_antes);"
                   "UPDATE valna_mat.integracao_recurso r SET stored_procedure = a.stored_procedure,"
                   " ponteiro_integracao = a.ponteiro_integracao, ultima_mensagem = a.ultima_mensagem"
                   " FROM recurso_antes a WHERE a.id_integracao_recurso = r.id_integracao_recurso;"
                   "DELETE FROM valna_mat.integracao_api WHERE id_integracao_api NOT IN (SELECT id_integracao_api FROM api_antes);"
                   "UPDATE valna_mat.integracao_api i SET url = a.url, usuario = a.usuario, senha = a.senha"
                   " FROM api_antes a WHERE a.id_integracao_api = i.id_integracao_api");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
