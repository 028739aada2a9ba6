// Prints: report_100k: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
//
// ours: median time of writing a two-column listing of 100,000 generated rows to a PDF file
//       through the banded renderer (page header, grey column heads, detail, footer with the
//       page number); mem_ours: the growth of the peak resident size while it runs.
// raw:  the same rows drawn line by line on a QPdfWriter by hand, with the same fonts, one
//       title and one footer per page; mem_raw likewise.
// Each measure runs in a process of its own, so one's peak does not hide the other's.
#include "report/Output.h"
#include "support/ProcessStatus.h"
#include "report/Report.h"
#include "report/RowSource.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; posix_spawn gets it so that a measure runs under
// the same environment as the process that starts it.
extern char** environ;

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 3;

// Padded with zeros to six digits: row 42 gives "000042", and the last row, 100000, fills the
// width exactly.
QString code(int row) { return QStringLiteral("%1").arg(row, 6, 10, QLatin1Char('0')); }
QString name(int row) { return QStringLiteral("Grupo de produtos número %1").arg(row); }

// Rows made as they are asked for: nothing is held.
class GeneratedRows : public report::RowSource {
public:
    // A field other than NOME falls to column 0, so a misspelt one would show the code.
    int column(const QString& field) const override { return field == QLatin1String("NOME") ? 1 : 0; }
    void first() override { m_row = 1; }
    bool atEnd() const override { return m_row > kRows; }
    void next() override { ++m_row; }
    QString text(int column) const override { return column == 0 ? code(m_row) : name(m_row); }

private:
    int m_row = 1;
};

report::Report listing()
{
    using report::Content;
    const QFont body = report::font(QStringLiteral("Arial"), 9);
    report::Report r;
    r.title = QStringLiteral("Listagem Grupos");
    r.pageHeader.height = 12;
    // The box ends at 90 + 100 = 190, the edge handDrawn() aligns its title to; the two layouts
    // have to change together, or the times stop being comparable.
    r.pageHeader.texts.push_back({.box = QRectF(90, 0, 100, 10), .text = r.title,
                                  .font = report::font(QStringLiteral("Arial"), 14, true),
                                  .alignment = Qt::AlignRight | Qt::AlignVCenter});
    r.columnHeader.height = 6;
    r.columnHeader.background = QColor(0xc0, 0xc0, 0xc0);
    r.columnHeader.texts = {{.box = QRectF(0, 0, 20, 6), .text = QStringLiteral("Código"), .font = report::font(QStringLiteral("Arial"), 10, true)},
                            {.box = QRectF(22, 0, 100, 6), .text = QStringLiteral("Nome"), .font = report::font(QStringLiteral("Arial"), 10, true)}};
    r.detail.height = 4.5;
    r.detail.texts = {{.box = QRectF(0, 0, 20, 4.5), .text = QStringLiteral("CODIGO"), .content = Content::Field, .font = body},
                      {.box = QRectF(22, 0, 100, 4.5), .text = QStringLiteral("NOME"), .content = Content::Field, .font = body}};
    r.pageFooter.height = 6;
    r.pageFooter.rules.push_back({QLineF(0, 0, r.page.bandWidth(), 0)});
    r.pageFooter.texts = {{.box = QRectF(0, 1, 80, 5), .text = QStringLiteral("VALNA - Sistemas Corporativos"), .font = body},
                          {.box = QRectF(165, 1, 14, 5), .text = QStringLiteral("Página:"), .font = body},
                          {.box = QRectF(179, 1, 11, 5), .content = Content::PageNumber, .font = body,
                           .alignment = Qt::AlignRight | Qt::AlignVCenter}};
    return r;
}

// The same page drawn by hand.
void handDrawn(const QString& fileName)
{
    // The painter is declared after the writer and so destroyed first, which ends the painting
    // while the writer still exists. Both go at the return, so finishing the file falls inside the
    // time measure() takes.
    QPdfWriter writer(fileName);
    writer.setPageLayout(report::PageSetup().layout());
    QPainter p(&writer);
    // Dots per inch over 25.4 gives device units per millimetre, about 47.2 at 1200 dpi.
    const double mm = writer.resolution() / 25.4;
    const QFont title = report::font(QStringLiteral("Arial"), 14, true);
    const QFont body = report::font(QStringLiteral("Arial"), 9);
    // Whole rows in the height that header, column heads and footer leave: 253 / 4.5 = 56.2, so
    // 56. The last starts at 18 + 55 * 4.5 = 265.5 mm and ends at 270, above the footer at 272.
    // The 100,000 rows fill 1,785 pages and put 40 rows on one more.
    const int perPage = int((277.0 - 12 - 6 - 6) / 4.5);
    int page = 0;
    for (int row = 1; row <= kRows; ++row) {
        const int line = (row - 1) % perPage;
        if (line == 0) {
            // A page gets its footer when the first row of the next one comes up, while page still
            // holds the old number; at row 1 there is no page to close.
            if (page > 0) {
                p.setFont(body);
                p.drawText(QRectF(0, 272 * mm, 190 * mm, 5 * mm), Qt::AlignRight, QString::number(page));
                writer.newPage();
            }
            ++page;
            p.setFont(title);
            p.drawText(QRectF(90 * mm, 0, 100 * mm, 10 * mm), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Listagem Grupos"));
            p.setFont(body);
        }
        const double y = (18 + line * 4.5) * mm;
        p.drawText(QRectF(0, y, 20 * mm, 4.5 * mm), Qt::AlignVCenter, code(row));
        p.drawText(QRectF(22 * mm, y, 100 * mm, 4.5 * mm), Qt::AlignVCenter, name(row));
    }
    // The loop closes a page only on meeting a further row, so the last page gets its footer here.
    p.drawText(QRectF(0, 272 * mm, 190 * mm, 5 * mm), Qt::AlignRight, QString::number(page));
}

// One measure in this process: prints "<ms> <KiB of peak growth>".
int measure(const std::string& which)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("listagem.pdf"));
    // The growth is the high-water mark after the run less the resident size before it. This is
    // read before the clock starts, and the mark after it stops, so neither reading counts in the
    // time.
    const long before = bench::statusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    if (which == "ours") {
        GeneratedRows rows;
        report::writePdf(listing(), rows, fileName);
    } else {
        handDrawn(fileName);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %ld\n", ms, std::max(0L, bench::statusKiB("VmHWM:") - before));
    return 0;
}

struct Sample {
    double ms;
    double kib;
};

Sample spawn(const char* self, const char* which)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("bench_report: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(which), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to be closed before the read: while it is open, a
    // measure that died without printing would leave read() waiting instead of returning 0.
    close(out[1]);
    if (started != 0)
        throw std::runtime_error("bench_report: cannot start a measure");
    char buffer[128] = {};
    const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Sample s{};
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(buffer, "%lf %lf", &s.ms, &s.kib) != 2)
        throw std::runtime_error(std::string("bench_report: the measure ") + which + " failed");
    return s;
}

Sample median(const char* self, const char* which)
{
    std::vector<Sample> samples;
    for (int i = 0; i < kRuns; ++i)
        samples.push_back(spawn(self, which));
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    // With three runs this is index 1: 950, 900 and 1200 ms give 950. The memory is not that run's
    // own but the largest of the three.
    Sample m = samples[samples.size() / 2];
    for (const Sample& s : samples)
        m.kib = std::max(m.kib, s.kib);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need the application object, so it precedes both branches: with an argument the
    // process is one measure, without one it starts six, one after another.
    QGuiApplication app(argc, argv);
    try {
        if (argc > 1)
            return measure(argv[1]);
        const Sample ours = median(argv[0], "ours");
        const Sample raw = median(argv[0], "raw");
        std::printf("report_100k: ours=%.1f raw=%.1f ratio=%.2f mem_ours=%.1f mem_raw=%.1f\n", ours.ms, raw.ms,
                    ours.ms / raw.ms, ours.kib / 1024.0, raw.kib / 1024.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
