// Prints: grant_10k: ours=<ms> raw=<ms> ratio=<ours/raw> history_ratio=<changing/off>
//
// ours: the permission wizard lists 10,000 family/group pairs (every status, every kind), half
//       of them checked, for one user, and its "&Confirmar" runs: the user check, 5,000 grants,
//       5,000 removals, the message and the list read again for the next user.
// raw:  bare libpq on a session of the same login: the same 10,000 translated calls with the
//       same values, sent in one pipeline and read back.
// changing, off: the same confirmation with the checked half swapped at every run, so that
//       each run adds 5,000 permissions and removes 5,000 (10,000 entries in the groups' change
//       history), with the history on, then off (its triggers disabled), in turns.
// Medians of 5 runs after one to warm up.
//
// It works on a database of its own, valna_grant_bench, copied from the demo database
// (VALNA_DEMO_DB, default valna) with 9,991 groups added, and dropped at the end. Environment as
// for the tests: PGHOST, PGPORT, PGUSER and PGPASSWORD (the cluster's administrator, who copies
// the database), VALNA_USER_PASSWORD (the demo logins), VALNA_ROLE_PASSWORD.
#include "support/HistorySwitch.h"
#include "support/Module.h"
#include "support/Postgres.h"
#include "support/Timing.h"
#include "HostSession.h"

#include "db/Dialect.h"
#include "groups/PermissionGrants.h"
#include "groups/TF_GrupoAdicionaPermissao.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"
#include "runtime/Services.h"
#include "ui/DBEdit.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPairs = 10000;
const char* const kDatabase = "valna_grant_bench";
const char* const kUser = "MARIA";

using bench::Clock;
using bench::median;
using bench::ms;

// Answers the wizard's information box; any other message means the work failed.
class WizardUser : public ui::Ui {
public:
    ui::Answer message(ui::Icon icon, const QString&, const QString& text, ui::Buttons, ui::Answer) override
    {
        if (icon != ui::Icon::Information)
            throw std::runtime_error("bench_grant: the module said: " + text.toStdString());
        return ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override { return QDialog::Rejected; }
};

const std::string kProgram = "bench_grant";

void exec(PGconn* c, const std::string& sql) { bench::exec(c, sql, kProgram); }
bench::Session administrator(const char* database) { return bench::administrator(database, kProgram); }

// The demo database with 100 families more, holding 10,000 groups with the demo's own.
void createDatabase(PGconn* admin)
{
    auto c = bench::demoCopy(admin, kDatabase, kProgram);
    exec(c.get(), "SET ROLE valna_owner;"
                  "INSERT INTO valna_mat.familia (codigo_familia, nome)"
                  "  SELECT 100 + f, 'Família de permissões ' || f FROM generate_series(1, 100) AS f;"
                  "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome, indice_tolerancia, ativo)"
                  "  SELECT 101 + (n - 1) / 100, 1 + (n - 1) % 100, 'Grupo ' || n, 0, 1"
                  "    FROM generate_series(1, 10000 - (SELECT count(*) FROM valna_mat.grupo)) AS n;");
}

void dropDatabase(PGconn* admin) { bench::dropDatabase(admin, kDatabase, kProgram); }

// The list of every pair for the user, every other row checked: the even rows, or the odd
// ones when swapped.
void prepare(TF_GrupoAdicionaPermissao& wizard, bool swapped = false)
{
    wizard.findChild<QLineEdit*>(QStringLiteral("Edit_Usuario"))->setText(QString::fromLatin1(kUser));
    wizard.B_SelecionaTodosClick();
    db::Query& q = wizard.Q_FamiliaGrupo;
    if (q.recordCount() != kPairs)
        throw std::runtime_error("bench_grant: the wizard lists " + std::to_string(q.recordCount()) + " pairs");
    for (int row = swapped ? 0 : 1; row < kPairs; row += 2) {
        q.setRecNo(row);
        q.edit();
        q.fieldByName(QStringLiteral("SELECIONADO")).setValue(0.0);
        q.post();
    }
}

struct Call {
    QByteArray sql;
    std::vector<QByteArray> values;
};

// The wizard's calls for the same pairs, translated as the module sends them, values as text.
std::vector<Call> rawCalls(PGconn* c)
{
    const db::TranslatedStatement grant = db::translateOracle(groups::PermissionGrants::kAdicionaPermissao).statements.front();
    const db::TranslatedStatement remove = db::translateOracle(groups::PermissionGrants::kRemovePermissao).statements.front();
    PGresult* r = PQexec(c, "SELECT codigo_familia, codigo_grupo FROM valna_mat.grupo ORDER BY 1, 2");
    std::vector<Call> calls;
    for (int row = 0; row < PQntuples(r); ++row) {
        const QByteArray familia = PQgetvalue(r, row, 0), grupo = PQgetvalue(r, row, 1);
        const bool granted = row % 2 == 0;
        const db::TranslatedStatement& s = granted ? grant : remove;
        Call call{s.sql.toUtf8(), {}};
        for (const db::TranslatedParam& p : s.params) {
            const QString name = p.name.toUpper();
            call.values.push_back(name == "CODIGO_FAMILIA" ? familia
                                  : name == "CODIGO_GRUPO" ? grupo
                                  : name == "USUARIO"      ? QByteArray(kUser)
                                  : name == "AUTORIZA_REQUISICAO" || name == "CONFIRMA_COMPRA" ? QByteArray("0")
                                                                                                : QByteArray("1"));
        }
        calls.push_back(std::move(call));
    }
    PQclear(r);
    // The wizard grants first, then removes.
    std::stable_partition(calls.begin(), calls.end(), [&](const Call& c) { return c.sql == grant.sql.toUtf8(); });
    return calls;
}

void rawRun(PGconn* c, const std::vector<Call>& calls)
{
    std::vector<bench::PipelinedStatement> pipelined;
    for (const Call& call : calls) {
        pipelined.push_back({call.sql.constData(), {}});
        for (const QByteArray& v : call.values)
            pipelined.back().values.push_back(v.constData());
    }
    bench::pipeline(c, pipelined, kProgram);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    WizardUser nobody;
    const runtime::Services services({.user = &nobody});
    // The administrator's session lives through the run: the logins' password replaces theirs.
    bench::Session admin(nullptr, PQfinish);
    try {
        admin = administrator("postgres");
        createDatabase(admin.get());
        auto owner = administrator(kDatabase);
        qputenv("PGPASSWORD", qgetenv("VALNA_USER_PASSWORD"));
        const QString conninfo = QStringLiteral("dbname=%1 user=valna_demo").arg(QString::fromLatin1(kDatabase));
        std::vector<double> ours, changing, off, raw;
        {
            HostSession host(conninfo);
            bench::attachModule(host);
            {
                TF_GrupoAdicionaPermissao wizard(DataModule_Library->Database1);
                wizard.show();
                wizard.findChild<QRadioButton*>(QStringLiteral("RDTodosAtivos"))->setChecked(true);
                wizard.findChild<QRadioButton*>(QStringLiteral("RDTodosMatProd"))->setChecked(true);
                const auto confirm = [&](std::vector<double>& times, int run, bool swapped) {
                    prepare(wizard, swapped);
                    const auto start = Clock::now();
                    wizard.B_OKClick();
                    if (run > 0)
                        times.push_back(ms(start, Clock::now()));
                };
                for (int run = 0; run <= kRuns; ++run)
                    confirm(ours, run, false);
                // Each confirmation swaps the half granted; one with the history off follows
                // each with it on, so that a machine busy with something else weighs on both alike.
                for (int run = 0; run <= kRuns; ++run) {
                    confirm(changing, run, true);
                    bench::setHistory(owner.get(), false, kProgram);
                    confirm(off, run, false);
                    bench::setHistory(owner.get(), true, kProgram);
                }
            }
            plugin::LibExit();

            HostSession bare(conninfo);
            const std::vector<Call> calls = rawCalls(bare.handle());
            if (calls.size() != std::size_t(kPairs))
                throw std::runtime_error("bench_grant: the database holds another number of pairs");
            for (int run = 0; run <= kRuns; ++run) {
                const auto start = Clock::now();
                rawRun(bare.handle(), calls);
                if (run > 0)
                    raw.push_back(ms(start, Clock::now()));
            }
        }
        owner.reset();
        dropDatabase(admin.get());
        std::printf("grant_10k: ours=%.1f raw=%.1f ratio=%.2f history_ratio=%.2f\n", median(ours), median(raw),
                    median(ours) / median(raw), median(changing) / median(off));
        return 0;
    } catch (const std::exception& e) {
        return bench::failed(e, admin.get(), kDatabase, kProgram);
    }
}
