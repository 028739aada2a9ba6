// Prints: startup: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
//
// ours: valna-host --quit-after-paint on the demo database, from the start of the process to
//       its end once the group browse was painted with its list: the host's session, the
//       module loaded and started, DBSync, executa_grupo and the first paint.
// raw:  this program with --minimal-window: a Qt Widgets application that shows one empty
//       window of the browse's size and ends after its first paint.
// Both on the platform of QT_QPA_PLATFORM (offscreen under scripts/bench) and timed to the end of
// the process; medians of 9 runs after one to warm up; memory is the peak resident size.
//
// Environment as for the tests: PGHOST, PGPORT (the cluster), VALNA_USER_PASSWORD (the demo
// logins), VALNA_ROLE_PASSWORD; database VALNA_DEMO_DB (default valna), loaded without the
// large data set.
#include <QApplication>
#include <QEvent>
#include <QWidget>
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

// The baseline: one window, ended after its first paint.
class QuitAfterPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
};

int minimalWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitAfterPaint quit;
    app.installEventFilter(&quit);
    QWidget window;
    window.resize(832, 387);
    window.show();
    return app.exec();
}

struct Run {
    double ms;
    double mib;
};

// Runs a program to its end; its error output goes to a file, shown only when it fails.
Run run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char errors[] = "/tmp/bench_startup.XXXXXX";
    const int fd = mkstemp(errors);
    if (fd < 0)
        throw std::runtime_error("bench_startup: no temporary file");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned == 0)
        wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, off_t(said.size()))) > 0;)
        said.append(buffer, std::size_t(n));
    close(fd);
    unlink(errors);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("bench_startup: " + args[0] + " failed: " + said);
    return {ms, double(usage.ru_maxrss) / 1024.0};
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

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--minimal-window") == 0)
        return minimalWindow(argc, argv);
    try {
        const QByteArray password = qgetenv("VALNA_USER_PASSWORD");
        if (password.isEmpty())
            throw std::runtime_error("bench_startup: VALNA_USER_PASSWORD is not set");
        qputenv("PGPASSWORD", password);
        const QByteArray database = qEnvironmentVariable("VALNA_DEMO_DB", QStringLiteral("valna")).toUtf8();
        const Run ours = median({VALNA_HOST_PROGRAM, "--quit-after-paint",
                                 "dbname=" + database.toStdString() + " user=valna_demo"});
        const Run raw = median({argv[0], "--minimal-window"});
        std::printf("startup: ours=%.0f raw=%.0f ratio=%.2f mem_ours=%.1f mem_raw=%.1f\n", ours.ms, raw.ms,
                    ours.ms / raw.ms, ours.mib, raw.mib);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
