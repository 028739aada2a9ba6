// The two baselines of the start-up, each a bare Qt Widgets program that ends after its first
// paint:
//   bench_startup_raw --window
//       one empty window of the browse's size;
//   bench_startup_raw --browse CONNINFO SQL [VALUE...]
//       what any client of the host database does before it shows groups: connects with
//       CONNINFO (the password from PGPASSWORD), enables VALNA_USER with the password of
//       VALNA_ROLE_PASSWORD and sets the session's formats as the host does, runs SQL with the
//       VALUEs as its parameters to its first 20 rows (a cursor in one round trip), and shows
//       them in a plain QTableWidget of the browse's size.
// Only Qt Widgets and libpq are linked, so neither pays for what the module loads.
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 20;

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

using Session = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

void check(PGconn* c, const Result& r)
{
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("bench_startup_raw: ") + PQerrorMessage(c));
}

Session login(const char* conninfo)
{
    Session c(PQconnectdb(conninfo), PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("bench_startup_raw: ") + PQerrorMessage(c.get()));
    const char* password[] = {std::getenv("VALNA_ROLE_PASSWORD")};
    check(c.get(), Result(PQexecParams(c.get(), "SELECT valna.habilita_papel('VALNA_USER', $1)", 1, nullptr,
                                       password, nullptr, nullptr, 0),
                          PQclear));
    check(c.get(), Result(PQexec(c.get(), "SELECT valna.set_nls_parameters()"), PQclear));
    return c;
}

// The statement's first rows: the cursor declared, fetched and closed in one round trip.
Result firstRows(PGconn* c, const std::string& sql, const std::vector<const char*>& values)
{
    const std::string declare = "DECLARE c NO SCROLL CURSOR FOR " + sql;
    const std::string fetch = "FETCH " + std::to_string(kRows) + " FROM c";
    PQenterPipelineMode(c);
    PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryParams(c, declare.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    PQsendQueryParams(c, fetch.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(c);
    Result rows(nullptr, PQclear);
    for (int commands = 0; commands < 4;) {
        Result r(PQgetResult(c), PQclear);
        if (!r) {
            ++commands;
            continue;
        }
        check(c, r);
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK)
            rows = std::move(r);
    }
    PQclear(PQgetResult(c));   // the end of the pipeline
    PQexitPipelineMode(c);
    return rows;
}

void fill(QTableWidget& table, const PGresult* rows)
{
    table.setRowCount(PQntuples(rows));
    table.setColumnCount(PQnfields(rows));
    for (int col = 0; col < PQnfields(rows); ++col)
        table.setHorizontalHeaderItem(col, new QTableWidgetItem(QString::fromUtf8(PQfname(rows, col))));
    for (int row = 0; row < PQntuples(rows); ++row)
        for (int col = 0; col < PQnfields(rows); ++col)
            table.setItem(row, col, new QTableWidgetItem(QString::fromUtf8(PQgetvalue(rows, row, col))));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitAfterPaint quit;
    app.installEventFilter(&quit);
    try {
        if (argc == 2 && std::strcmp(argv[1], "--window") == 0) {
            QWidget window;
            window.resize(832, 387);
            window.show();
            return app.exec();
        }
        if (argc < 4 || std::strcmp(argv[1], "--browse") != 0)
            throw std::runtime_error("bench_startup_raw: --window | --browse CONNINFO SQL [VALUE...]");
        const Session c = login(argv[2]);
        const Result rows = firstRows(c.get(), argv[3], std::vector<const char*>(argv + 4, argv + argc));
        if (!rows || PQntuples(rows.get()) == 0)
            throw std::runtime_error("bench_startup_raw: the statement gave no rows");
        QTableWidget table;
        table.resize(832, 387);
        fill(table, rows.get());
        table.show();
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
