// Prints: copy_accounts_1000: ours=<ms> raw=<ms> ratio=<ours/raw> history_ratio=<ours/off>
//
// ours: the account record of group 1/1 for company 1, with ten category rows (five of each
//       list), copied to 1,000 groups of the same company: the record read, its accounts
//       resolved against the company, and one unit of eleven inserts per group.
// raw:  bare libpq on a session of the same login: the same eleven inserts per group with the
//       same values, every group its own transaction, all sent in one pipeline and read back.
// ours runs with the groups' change history on (the database records each group's copy in the same
// unit, as it does the bare program's); off: the same copy with its triggers disabled, each run right
// after one of ours.
// Medians of 5 runs after one to warm up; the copies are deleted between runs, untimed.
//
// It works on a database of its own, valna_copy_bench, copied from the demo database
// (VALNA_DEMO_DB, default valna) with the groups and categories added, and dropped at the end.
// Environment as for the tests: PGHOST, PGPORT, PGUSER and PGPASSWORD (the cluster's
// administrator, who copies the database), VALNA_USER_PASSWORD (the demo logins),
// VALNA_ROLE_PASSWORD.
#include "support/Module.h"
#include "support/NoUser.h"
#include "support/HistorySwitch.h"
#include "support/Postgres.h"
#include "support/Timing.h"
#include "HostSession.h"

#include "groups/AccountCopy.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"
#include "runtime/Services.h"
#include "runtime/TDataModule_Library.h"

#include <QApplication>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kTargets = 1000;
const char* const kDatabase = "valna_copy_bench";

using bench::Clock;
using bench::median;
using bench::ms;

const std::string kProgram = "bench_copy_accounts";

void exec(PGconn* c, const std::string& sql) { bench::exec(c, sql, kProgram); }
bench::Session administrator(const char* database) { return bench::administrator(database, kProgram); }

// The demo database with 1,000 groups in ten families more, and the record of group 1/1 for
// company 1 with five rows in each category list.
void createDatabase(PGconn* admin)
{
    auto c = bench::demoCopy(admin, kDatabase, kProgram);
    exec(c.get(),
         "SET ROLE valna_owner;"
         "INSERT INTO valna_mat.familia (codigo_familia, nome)"
         "  SELECT 100 + f, 'Família de cópia ' || f FROM generate_series(1, 10) AS f;"
         "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome, indice_tolerancia, ativo)"
         "  SELECT 101 + (n - 1) / 100, 1 + (n - 1) % 100, 'Grupo ' || n, 0, 1 FROM generate_series(1, 1000) AS n;"
         "INSERT INTO valna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa)"
         "  SELECT 10 + n, 'Categoria de pedido ' || n, 1 FROM generate_series(1, 4) AS n;"
         "INSERT INTO valna_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao)"
         "  SELECT 10 + n, 'Categoria de entrada ' || n FROM generate_series(1, 4) AS n;"
         "INSERT INTO valna_mat.grupo_conta_venda_categoria"
         "  SELECT nextval('valna_mat.sq_grupo_conta_venda_categoria'), 1, 10 + n, 15 FROM generate_series(1, 4) AS n;"
         "INSERT INTO valna_mat.grupo_conta_estoque_categoria"
         "  SELECT nextval('valna_mat.sq_grupo_conta_est_categoria'), 1, 10 + n, 4 FROM generate_series(1, 4) AS n;");
}

void dropDatabase(PGconn* admin) { bench::dropDatabase(admin, kDatabase, kProgram); }

std::vector<groups::CopyTarget> targets()
{
    std::vector<groups::CopyTarget> out;
    for (int n = 0; n < kTargets; ++n)
        out.push_back({double(101 + n / 100), double(1 + n % 100), 1});
    return out;
}

void deleteCopies(PGconn* c) { exec(c, "DELETE FROM valna_mat.grupo_conta_contabil WHERE codigo_familia > 100"); }

// The record's columns as the copy writes them: the stored values of the source, the group's
// key put in.
const char* const kColumns =
    "codigo_empresa, conta_estoque, conta_devolucao_venda, conta_devolucao_compra, conta_venda, conta_custo, "
    "id_historico_estoque, id_historico_devolucao_venda, id_historico_devolucao_compra, id_historico_venda, "
    "id_historico_custo, conta_transferencia_expedida, conta_transferencia_recebida, id_historico_transf_expedida, "
    "id_historico_transf_recebida, conta_acerto_estoque_entrada, id_hist_acerto_estoque_entrada, "
    "conta_acerto_estoque_saida, id_hist_acerto_estoque_saida, conta_ordem_producao, id_historico_ordem_producao, "
    "id_historico_despesa_estoque, conta_despesa_estoque, codigo_obj_custo_ajuste_saida, id_historico_ajuste_saida, "
    "conta_ajuste_saida";

struct Statement {
    std::string sql;
    std::vector<std::string> values;
};

// Eleven inserts per group, each group between its own BEGIN and COMMIT.
std::vector<Statement> rawStatements(PGconn* c)
{
    PGresult* r = PQexec(c, (std::string("SELECT ") + kColumns +
                             " FROM valna_mat.grupo_conta_contabil WHERE id_grupo_conta_contabil = 1").c_str());
    std::vector<std::string> record;
    std::string placeholders;
    for (int i = 0; i < PQnfields(r); ++i) {
        record.push_back(PQgetisnull(r, 0, i) ? std::string() : PQgetvalue(r, 0, i));
        placeholders += ", $" + std::to_string(i + 3);
    }
    PQclear(r);
    const std::string insert = std::string("INSERT INTO valna_mat.grupo_conta_contabil (id_grupo_conta_contabil, "
                                           "codigo_familia, codigo_grupo, ") + kColumns +
                               ") VALUES (nextval('valna_mat.sq_grupo_conta_contabil'), $1, $2" + placeholders + ")";
    const std::string entrada = "INSERT INTO valna_mat.grupo_conta_estoque_categoria VALUES "
                                "(nextval('valna_mat.sq_grupo_conta_est_categoria'), "
                                "currval('valna_mat.sq_grupo_conta_contabil'), $1, $2)";
    const std::string venda = "INSERT INTO valna_mat.grupo_conta_venda_categoria VALUES "
                              "(nextval('valna_mat.sq_grupo_conta_venda_categoria'), "
                              "currval('valna_mat.sq_grupo_conta_contabil'), $1, $2)";
    std::vector<Statement> out;
    for (const groups::CopyTarget& t : targets()) {
        out.push_back({"BEGIN", {}});
        std::vector<std::string> values{std::to_string(int(t.codigoFamilia)), std::to_string(int(t.codigoGrupo))};
        values.insert(values.end(), record.begin(), record.end());
        out.push_back({insert, values});
        out.push_back({entrada, {"1", "4"}});
        for (int n = 11; n <= 14; ++n)
            out.push_back({entrada, {std::to_string(n), "4"}});
        out.push_back({venda, {"1", "15"}});
        for (int n = 11; n <= 14; ++n)
            out.push_back({venda, {std::to_string(n), "15"}});
        out.push_back({"COMMIT", {}});
    }
    return out;
}

void rawRun(PGconn* c, const std::vector<Statement>& statements)
{
    std::vector<bench::PipelinedStatement> pipelined;
    for (const Statement& s : statements) {
        pipelined.push_back({s.sql.c_str(), {}});
        for (const std::string& v : s.values)
            pipelined.back().values.push_back(v.empty() ? nullptr : v.c_str());
    }
    bench::pipeline(c, pipelined, kProgram);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::NoUser nobody("bench_copy_accounts");
    const runtime::Services services({.user = &nobody});
    bench::Session admin(nullptr, PQfinish);
    try {
        admin = administrator("postgres");
        createDatabase(admin.get());
        auto owner = administrator(kDatabase);
        qputenv("PGPASSWORD", qgetenv("VALNA_USER_PASSWORD"));
        const QString conninfo = QStringLiteral("dbname=%1 user=valna_demo").arg(QString::fromLatin1(kDatabase));
        std::vector<double> ours, off, raw;
        {
            HostSession host(conninfo);
            bench::attachModule(host);
            // The runs with the history off come each after one with it on, so that a machine
            // busy with something else weighs on both alike.
            const auto copyOnce = [&](std::vector<double>& times, int run) {
                deleteCopies(owner.get());
                const auto start = Clock::now();
                groups::AccountCopy copia(DataModule_Library->Database1, 1);
                for (const groups::CopyOutcome& o : copia.run(targets(), false))
                    if (o.result != groups::CopyResult::Copied)
                        throw std::runtime_error(kProgram + ": " + o.message.toStdString());
                if (run > 0)
                    times.push_back(ms(start, Clock::now()));
            };
            for (int run = 0; run <= kRuns; ++run) {
                copyOnce(ours, run);
                bench::setHistory(owner.get(), false, kProgram);
                copyOnce(off, run);
                bench::setHistory(owner.get(), true, kProgram);
            }
            plugin::LibExit();

            HostSession bare(conninfo);
            const std::vector<Statement> statements = rawStatements(bare.handle());
            for (int run = 0; run <= kRuns; ++run) {
                deleteCopies(owner.get());
                const auto start = Clock::now();
                rawRun(bare.handle(), statements);
                if (run > 0)
                    raw.push_back(ms(start, Clock::now()));
            }
        }
        owner.reset();
        dropDatabase(admin.get());
        std::printf("copy_accounts_1000: ours=%.1f raw=%.1f ratio=%.2f history_ratio=%.2f\n", median(ours), median(raw),
                    median(ours) / median(raw), median(ours) / median(off));
        return 0;
    } catch (const std::exception& e) {
        return bench::failed(e, admin.get(), kDatabase, kProgram);
    }
}
