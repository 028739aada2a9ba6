// Prints: publish: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
//
// ours: median of one Post_Grupo (own session, group read back, POST, log rows) against a
//       loopback peer; mem_ours: peak resident size of this process.
// raw:  median of the same POST (same headers, credentials and body) by the curl command,
//       process start included; mem_raw: curl's peak resident size, taken by /usr/bin/time.
//
// Environment as for the tests: PGHOST, PGPORT, PGUSER, PGPASSWORD (a superuser of the
// cluster), VALNA_USER_PASSWORD (the demo logins), VALNA_ROLE_PASSWORD; database valna_bench.
#include "db/Connection.h"
#include "db/Query.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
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
const char* const kDatabase = "valna_bench";

using Clock = std::chrono::steady_clock;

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

// The loopback peer: answers every POST as a service that accepted the document.
class Peer {
public:
    Peer()
    {
        m_server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            m_last = req.body;
            res.set_content(R"({"status":"OK","message":"Recebido"})", "application/json");
        });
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double medianMs(F&& once)
{
    for (int i = 0; i < kWarmUp; ++i)
        once();
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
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
        const double raw = medianMs([&] { run(curl); });
        // /usr/bin/time reports curl's own peak, untouched by this process's size.
        QTemporaryFile rssFile;
        rssFile.open();
        std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", rssFile.fileName().toStdString()};
        timed.insert(timed.end(), curl.begin(), curl.end());
        run(timed);
        const double rawKiB = rssFile.readAll().trimmed().toDouble();

        admin.exec("DELETE FROM valna_mat.integracao_log WHERE id_integracao_log NOT IN (SELECT * FROM log_antes);"
                   "DELETE FROM valna_mat.integracao_recurso"
                   " WHERE id_integracao_recurso NOT IN (SELECT id_integracao_recurso FROM recurso_antes);"
                   "UPDATE valna_mat.integracao_recurso r SET stored_procedure = a.stored_procedure,"
                   " ponteiro_integracao = a.ponteiro_integracao, ultima_mensagem = a.ultima_mensagem"
                   " FROM recurso_antes a WHERE a.id_integracao_recurso = r.id_integracao_recurso;"
                   "DELETE FROM valna_mat.integracao_api WHERE id_integracao_api NOT IN (SELECT id_integracao_api FROM api_antes);"
                   "UPDATE valna_mat.integracao_api i SET url = a.url, usuario = a.usuario, senha = a.senha"
                   " FROM api_antes a WHERE a.id_integracao_api = i.id_integracao_api");
        std::printf("publish: ours=%.2f raw=%.2f ratio=%.2f mem_ours=%.1f mem_raw=%.1f\n", ours, raw,
                    ours / raw, self.ru_maxrss / 1024.0, rawKiB / 1024.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
