// Reading large results through the dataset against raw libpq.
//
// Runs on the database named by VALNA_BENCH_DB (default valna_bench) of the cluster in the PG*
// environment, loaded with the large data set. Prints one line per benchmark:
//   NAME: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
// and dialect_translate_us: before=<µs> after=<µs>, one translation of the browse's statement
// made afresh and taken from a session's cache.
// "raw" runs the translated statement with one PQexec and reads every value into the same
// kinds the dataset hands out (a double for numbers, a QString for texts), so that both sides
// do the same work for a caller. browse_100k adds raw_stream=<ms>: the same reading of the
// rows as they arrive in libpq's single-row mode, the leanest way to stream a whole result.
// Times are the best of three runs; memory is the growth of the resident set while the whole
// result is held.

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TranslationCache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVariant>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// The group browse, as the browse screen holds it.
const char* const kGroupBrowse =
    "SELECT /*PRG # 1671*/ GRUPO.CODIGO_FAMILIA, GRUPO.CODIGO_GRUPO, GRUPO.CODIGO_EMPENHO, GRUPO.NOME NOME_GRUPO,\n"
    "       GRUPO.SEMANA_COMPRA, GRUPO.CONTA_CONTABIL, GRUPO.INDICE_TOLERANCIA, GRUPO.INDICE_TOLERANCIA_VALOR,\n"
    "       GRUPO.ID_HISTORICO, GRUPO.ATIVO, GRUPO.MARGEM, GRUPO.GERA_SOLICITACAO_AUTOMATICA,\n"
    "       GRUPO.PERMITE_TODAS_CONTAS_CONSUMO, GRUPO.EXPORTAR_MODULO_PDV, GRUPO.MARGEM_LUCRO,\n"
    "       NVL(GRUPO.UTILIZA_CUSTO_VENDA_PRODUTO, 0) UTILIZA_CUSTO_VENDA_PRODUTO,\n"
    "       FAMILIA.NOME NOME_FAMILIA, EMPENHO.DESCRICAO,\n"
    "       CONTA_CONTABIL.DESCRICAO CONTA_DESCRICAO, CONTA_CONTABIL.CONTA NUMERO_CONTA,\n"
    "       HISTORICO.CODIGO_HISTORICO, HISTORICO.DESCRICAO DESCRICAO_HISTORICO\n"
    "  FROM VALNA_MAT.GRUPO GRUPO\n"
    "  JOIN VALNA_MAT.FAMILIA FAMILIA ON FAMILIA.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA\n"
    "  LEFT JOIN VALNA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = GRUPO.CODIGO_EMPENHO\n"
    "  LEFT JOIN VALNA_FIS.CONTA_CONTABIL CONTA_CONTABIL ON CONTA_CONTABIL.CODIGO_CONTA_CONTABIL = GRUPO.CONTA_CONTABIL\n"
    "  LEFT JOIN VALNA_FIS.HISTORICO HISTORICO ON HISTORICO.ID_HISTORICO = GRUPO.ID_HISTORICO\n"
    " WHERE GRUPO.ATIVO = :ATIVO\n"
    " ORDER BY GRUPO.CODIGO_FAMILIA";

// The history lookup as the search dialog runs it: every row of the history table, unordered.
const char* const kHistoryLookup =
    "SELECT * FROM (\n"
    "SELECT /*PRG # 1672*/ codigo_historico \"Código\", descricao \"Descrição\" FROM VALNA_FIS.historico\n"
    ")\n/* Clausula WHERE */\n/* Clausula ORDER BY */";

double residentMiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Run {
    double ms = 1e300;
    double mib = 0;
};

template <typename F>
Run best(F work)
{
    Run r;
    for (int i = 0; i < 3; ++i) {
        malloc_trim(0);
        const double before = residentMiB();
        QElapsedTimer t;
        t.start();
        const double held = work();   // returns the resident set while the result is held
        r.ms = std::min(r.ms, double(t.nsecsElapsed()) / 1e6);
        r.mib = std::max(r.mib, held - before);
    }
    malloc_trim(0);
    return r;
}

// Every value of every row through the dataset, as a screen or a grid reads them.
double readWithQuery(db::Connection& c, const char* sql, double ativo)
{
    db::Query q(c);
    q.setSqlText(QString::fromUtf8(sql));
    if (db::Param* p = q.findParam(QStringLiteral("ATIVO")))
        p->setAsFloat(ativo);
    q.open();
    const int n = q.fieldCount();
    std::size_t sink = 0;
    for (; !q.eof(); q.next())
        for (int i = 0; i < n; ++i)
            sink += q.field(i).value().isNull() ? 0 : 1;
    const double held = residentMiB();
    if (sink == 0)
        std::fputs("no values read\n", stderr);
    return held;
}

// Every value of the rows of r as the caller's kinds; the count of values that are not null.
std::size_t readValues(const PGresult* r)
{
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::size_t sink = 0;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < cols; ++i) {
            if (PQgetisnull(r, row, i))
                continue;
            const char* v = PQgetvalue(r, row, i);
            const Oid type = PQftype(r, i);
            QVariant value;
            if (type == 1700 || type == 23 || type == 20) {
                double d = 0;
                std::from_chars(v, v + PQgetlength(r, row, i), d);
                value = d;
            } else {
                value = QString::fromUtf8(v, PQgetlength(r, row, i));
            }
            sink += value.isNull() ? 0 : 1;
        }
    }
    return sink;
}

void sendStatement(PGconn* c, const db::TranslatedStatement& s, const QByteArray& ativo)
{
    const char* values[] = {ativo.constData()};
    const Oid types[] = {1700};
    if (!PQsendQueryParams(c, s.sql.toUtf8().constData(), int(s.params.size()), types, values, nullptr, nullptr, 0)) {
        std::fprintf(stderr, "raw: %s", PQerrorMessage(c));
        std::exit(1);
    }
}

PGresult* checked(PGresult* r, ExecStatusType expected)
{
    if (PQresultStatus(r) != expected) {
        std::fprintf(stderr, "raw: %s", PQresultErrorMessage(r));
        std::exit(1);
    }
    return r;
}

double readRaw(PGconn* c, const db::TranslatedStatement& s, const QByteArray& ativo)
{
    sendStatement(c, s, ativo);
    PGresult* r = checked(PQgetResult(c), PGRES_TUPLES_OK);
    while (PGresult* rest = PQgetResult(c))
        PQclear(rest);
    const std::size_t sink = readValues(r);
    const double held = residentMiB();
    PQclear(r);
    if (sink == 0)
        std::fputs("no values read\n", stderr);
    return held;
}

// The rows as they come, one result each, nothing kept: the resident set is taken at the end.
double streamRaw(PGconn* c, const db::TranslatedStatement& s, const QByteArray& ativo)
{
    sendStatement(c, s, ativo);
    PQsetSingleRowMode(c);
    std::size_t sink = 0;
    while (PGresult* r = PQgetResult(c)) {
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            sink += readValues(checked(r, PGRES_SINGLE_TUPLE));
        PQclear(r);
    }
    if (sink == 0)
        std::fputs("no values read\n", stderr);
    return residentMiB();
}

void compare(const char* name, db::Connection& c, PGconn* raw, const char* sql, int ativo = 1,
             bool stream = false)
{
    const db::Translation t = db::translateOracle(QString::fromUtf8(sql));
    const QByteArray param = QByteArray::number(ativo);
    const Run theirs = best([&] { return readRaw(raw, t.statements.front(), param); });
    const Run ours = best([&] { return readWithQuery(c, sql, ativo); });
    std::printf("%s: ours=%.0f raw=%.0f ratio=%.2f mem_ours=%.1f mem_raw=%.1f", name, ours.ms, theirs.ms,
                ours.ms / theirs.ms, ours.mib, theirs.mib);
    if (stream) {
        const Run streamed = best([&] { return streamRaw(raw, t.statements.front(), param); });
        std::printf(" raw_stream=%.0f ratio_stream=%.2f", streamed.ms, ours.ms / streamed.ms);
    }
    std::printf("\n");
    std::fflush(stdout);
}

void firstRows(const char* name, db::Connection& c, const char* sql, int rows)
{
    double bestMs = 1e300;
    for (int i = 0; i < 3; ++i) {
        db::Query q(c);
        q.setSqlText(QString::fromUtf8(sql));
        QElapsedTimer t;
        t.start();
        q.open();
        for (int row = 0; row < rows && !q.eof(); ++row, q.next())
            for (int f = 0; f < q.fieldCount(); ++f)
                q.field(f).value();
        bestMs = std::min(bestMs, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%s: ours=%.1f\n", name, bestMs);
    std::fflush(stdout);
}

// The cost of one translation of the browse's statement: made afresh at every execution, as
// before, and taken from the session's cache of translations, as now. Microseconds.
void translation(const char* name, const char* sql)
{
    const QString text = QString::fromUtf8(sql);
    constexpr int kRuns = 2000;
    const auto perRun = [&](const std::function<void()>& translate) {
        double bestUs = 1e300;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            for (int run = 0; run < kRuns; ++run)
                translate();
            bestUs = std::min(bestUs, double(t.nsecsElapsed()) / 1e3 / kRuns);
        }
        return bestUs;
    };
    const double before = perRun([&] { db::translateOracle(text); });
    db::TranslationCache cache;
    const double after = perRun([&] { cache.of(text); });
    std::printf("%s: before=%.2f after=%.3f\n", name, before, after);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray dbname = qEnvironmentVariable("VALNA_BENCH_DB", QStringLiteral("valna_bench")).toUtf8();
    const char* const keywords[] = {"dbname", "client_encoding", nullptr};
    const char* const values[] = {dbname.constData(), "UTF8", nullptr};
    PGconn* ours = PQconnectdbParams(keywords, values, 0);
    PGconn* raw = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(ours) != CONNECTION_OK || PQstatus(raw) != CONNECTION_OK) {
        std::fprintf(stderr, "bench_db: %s", PQerrorMessage(PQstatus(ours) != CONNECTION_OK ? ours : raw));
        return 1;
    }
    int status = 0;
    {
        db::Connection c;
        c.attach(ours);
        try {
            // The inactive groups: 100,000 of the million.
            compare("browse_100k", c, raw, kGroupBrowse, 0, true);
            compare("lookup_1m", c, raw, kHistoryLookup);
            firstRows("lookup_1m_first20", c, kHistoryLookup, 20);
            translation("dialect_translate_us", kGroupBrowse);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_db: %s\n", e.what());
            status = 1;
        }
    }
    PQfinish(ours);
    PQfinish(raw);
    return status;
}
