// Prints: startup: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
//                   raw_window=<ms> mem_raw_window=<MiB>
//
// ours:       valna-host --quit-after-paint on the demo database, from the start of the process
//             to its end once the group browse was painted with its list: the host's session,
//             the module loaded and started, DBSync, executa_grupo and the first paint.
// raw:        bench_startup_raw --browse: a bare Qt Widgets and libpq program that connects
//             with the same connection string, enables the role as the host does, runs the
//             browse's own statement (as the module translates it, "Ativados") to its first 20
//             rows and shows them in a plain QTableWidget.
// raw_window: bench_startup_raw --window: one empty window of the browse's size, no database.
// All end after their first paint, on the platform of QT_QPA_PLATFORM (offscreen under
// scripts/bench), and are timed to the end of the process; medians of 9 runs after one to warm
// up; memory is the peak resident size.
//
// Environment as for the tests: PGHOST, PGPORT (the cluster), VALNA_USER_PASSWORD (the demo
// logins), VALNA_ROLE_PASSWORD; database VALNA_DEMO_DB (default valna), loaded without the
// large data set.
#include "db/Dialect.h"
#include "groups/TF_Grupo.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 9;

struct Run {
    double ms;
    double mib;
    std::string said;   // its standard output
};

// A file of the run's output, read back and removed at the end.
class Capture {
public:
    Capture()
    {
        m_fd = mkstemp(m_name);
        if (m_fd < 0)
            throw std::runtime_error("bench_startup: no temporary file");
    }
    ~Capture()
    {
        close(m_fd);
        unlink(m_name);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    int fd() const { return m_fd; }
    std::string text() const
    {
        std::string said;
        char buffer[4096];
        for (ssize_t n; (n = pread(m_fd, buffer, sizeof buffer, off_t(said.size()))) > 0;)
            said.append(buffer, std::size_t(n));
        return said;
    }

private:
    char m_name[32] = "/tmp/bench_startup.XXXXXX";
    int m_fd = -1;
};

// Runs a program to its end; its error output is shown only when it fails. The peak resident
// size is the child's own only while this process stays smaller than it: a spawned child
// starts from its parent's memory, and the kernel counts that peak too.
Run run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Capture out, errors;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
    posix_spawn_file_actions_adddup2(&actions, errors.fd(), 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned == 0)
        wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("bench_startup: " + args[0] + " failed: " + errors.text());
    return {ms, double(usage.ru_maxrss) / 1024.0, out.text()};
}

Run median(const std::vector<std::string>& args)
{
    run(args);
    std::vector<Run> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(run(args));
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
    return runs[runs.size() / 2];
}

// Prints the browse's statement as the module runs it, made by the module itself, and the
// values of its parameters, each ended by a NUL. A process of its own, so that the one that
// measures stays small.
int printBrowseStatement(int argc, char** argv)
{
    QApplication app(argc, argv);
    plugin::startUp();
    {
        const TF_Grupo browse(runtime::dataBase());
        const db::TranslatedStatement s = db::translateOracle(browse.Q_Grupo.sqlText()).statements.front();
        std::fputs(s.sql.toUtf8().constData(), stdout);
        std::fputc('\0', stdout);
        for (std::size_t i = 0; i < s.params.size(); ++i)
            std::fwrite("1", 1, 2, stdout);   // :ATIVO, the "Ativados" it opens with, and its NUL
    }
    plugin::LibExit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--statement") == 0)
        return printBrowseStatement(argc, argv);
    try {
        const QByteArray password = qgetenv("VALNA_USER_PASSWORD");
        if (password.isEmpty())
            throw std::runtime_error("bench_startup: VALNA_USER_PASSWORD is not set");
        qputenv("PGPASSWORD", password);
        const QByteArray database = qEnvironmentVariable("VALNA_DEMO_DB", QStringLiteral("valna")).toUtf8();
        const std::string conninfo = "dbname=" + database.toStdString() + " user=valna_demo";
        std::vector<std::string> raw{VALNA_STARTUP_RAW_PROGRAM, "--browse", conninfo};
        const std::string statement = run({argv[0], "--statement"}).said;
        for (std::size_t from = 0, end; (end = statement.find('\0', from)) != std::string::npos; from = end + 1)
            raw.push_back(statement.substr(from, end - from));

        const Run ours = median({VALNA_HOST_PROGRAM, "--quit-after-paint", conninfo});
        const Run browse = median(raw);
        const Run window = median({VALNA_STARTUP_RAW_PROGRAM, "--window"});
        std::printf("startup: ours=%.0f raw=%.0f ratio=%.2f mem_ours=%.1f mem_raw=%.1f raw_window=%.0f "
                    "mem_raw_window=%.1f\n",
                    ours.ms, browse.ms, ours.ms / browse.ms, ours.mib, browse.mib, window.ms, window.mib);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
