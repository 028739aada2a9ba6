// Reading large results through the dataset against raw libpq.
//
// Runs on the database named by VALNA_BENCH_DB (default valna_bench) of the cluster in the PG*
// environment, loaded with the large data set. Prints one line per benchmark:
//   NAME: ours=<ms> raw=<ms> ratio=<ours/raw> mem_ours=<MiB> mem_raw=<MiB>
// "raw" runs the translated statement with one PQexec and reads every value into the same
// kinds the dataset hands out (a double for numbers, a QString for texts), so that both sides
// do the same work for a caller. Times are the best of three runs; memory is the growth of the
// resident set while the whole result is held.

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVariant>
#include <charconv>
#include <cstdio>
#include <fstream>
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

double readRaw(PGconn* c, const db::TranslatedStatement& s, const QByteArray& ativo)
{
    const char* values[] = {ativo.constData()};
    const Oid types[] = {1700};
    PGresult* r = PQexecParams(c, s.sql.toUtf8().constData(), int(s.params.size()), types, values, nullptr,
                               nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "raw: %s", PQresultErrorMessage(r));
        std::exit(1);
    }
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::vector<bool> numeric;
    for (int i = 0; i < cols; ++i)
        numeric.push_back(PQftype(r, i) == 1700 || PQftype(r, i) == 23 || PQftype(r, i) == 20);
    std::size_t sink = 0;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < cols; ++i) {
            if (PQgetisnull(r, row, i))
                continue;
            const char* v = PQgetvalue(r, row, i);
            QVariant value;
            if (numeric[std::size_t(i)]) {
                double d = 0;
                std::from_chars(v, v + PQgetlength(r, row, i), d);
                value = d;
            } else {
                value = QString::fromUtf8(v, PQgetlength(r, row, i));
            }
            sink += value.isNull() ? 0 : 1;
        }
    }
    const double held = residentMiB();
    PQclear(r);
    if (sink == 0)
        std::fputs("no values read\n", stderr);
    return held;
}

void compare(const char* name, db::Connection& c, PGconn* raw, const char* sql)
{
    const db::Translation t = db::translateOracle(QString::fromUtf8(sql));
    const Run theirs = best([&] { return readRaw(raw, t.statements.front(), "1"); });
    const Run ours = best([&] { return readWithQuery(c, sql, 1); });
    std::printf("%s: ours=%.0f raw=%.0f ratio=%.2f mem_ours=%.1f mem_raw=%.1f\n", name, ours.ms, theirs.ms,
                ours.ms / theirs.ms, ours.mib, theirs.mib);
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
            compare("browse_100k", c, raw, kGroupBrowse);
            compare("lookup_1m", c, raw, kHistoryLookup);
            firstRows("lookup_1m_first20", c, kHistoryLookup, 20);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_db: %s\n", e.what());
            status = 1;
        }
    }
    PQfinish(ours);
    PQfinish(raw);
    return status;
}
