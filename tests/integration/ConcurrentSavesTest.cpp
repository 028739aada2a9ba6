#include "ConcurrentSaves.h"
#include "Reconciliation.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;

TEST(ConcurrentSaves, SixteenWorkstationsLoseAndRepeatNothing)
{
    TestDatabase db;
    soak::Plan plan;
    plan.groups = 15;
    plan.serverName = db.serverName();
    plan.login = TestDatabase::defaultLogin();
    plan.password = TestDatabase::userPassword();
    plan.rolePassword = TestDatabase::rolePassword();

    const soak::Result r = soak::runConcurrentSaves(plan);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.saves, 16 * 15 * 2);
    EXPECT_EQ(r.published, r.saves);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.duplicated, 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.integracao_log WHERE resolve_integracao = 1"), 0);
}

// The reconciliation itself, on sides made up for the purpose: each kind of disagreement is
// counted where it belongs.
TEST(ConcurrentSaves, ReconciliationCountsEachDisagreement)
{
    const int family = 5;
    const auto doc = [&](int code, const char* op) {
        const bool changed = std::string(op) == "update";
        return nlohmann::json{{"documento", "Grupos"}, {"operacao", op}, {"id_integracao", code},
                              {"dados", {{"codigo_familia", family}, {"codigo_grupo", code},
                                         {"descricao", soak::Workstation::nome(code, changed).toStdString()}}}};
    };
    const auto row = [&](int code, const char* op, bool pending) {
        return soak::Sides::LogRow{op == std::string("insert") ? QString::fromUtf8("INCLUSÃO") : QString::fromUtf8("ALTERAÇÃO"),
                                   QString::number(code),
                                   pending ? QString::fromUtf8("Integração Pendente (Não Gravado no Banco)")
                                            : QString::fromUtf8("Integração Concluida"),
                                   pending, doc(code, op)};
    };
    // Group 1 inserted and changed, group 2 inserted: all in agreement.
    soak::Sides fine;
    fine.familia = family;
    fine.saves = {{1, QLatin1Char('I'), true, {}}, {2, QLatin1Char('I'), true, {}}, {1, QLatin1Char('U'), true, {}}};
    fine.grupos = {{1, soak::Workstation::nome(1, true)}, {2, soak::Workstation::nome(2, false)}};
    fine.log = {row(1, "insert", false), row(2, "insert", false), row(1, "update", false)};
    fine.recebidos = {doc(1, "insert"), doc(2, "insert"), doc(1, "update")};

    struct Case {
        const char* name;
        std::function<void(soak::Sides&)> change;
        int lost, duplicated, failed;
        bool problems;
    };
    const Case cases[] = {
        {"agreement", [](soak::Sides&) {}, 0, 0, 0, false},
        {"received twice", [&](soak::Sides& s) { s.recebidos.push_back(doc(2, "insert")); }, 0, 1, 0, true},
        {"logged twice", [&](soak::Sides& s) { s.log.push_back(row(2, "insert", false)); }, 0, 1, 0, true},
        {"no log row", [](soak::Sides& s) { s.log.pop_back(); }, 1, 0, 0, true},
        {"never received", [](soak::Sides& s) { s.recebidos.erase(s.recebidos.begin()); }, 1, 0, 0, true},
        {"not in the database", [](soak::Sides& s) { s.grupos.erase(2); }, 1, 0, 0, true},
        {"change not in the database", [](soak::Sides& s) { s.grupos[1] = soak::Workstation::nome(1, false); }, 1, 0, 0, true},
        {"undone and recorded as pending",
         [&](soak::Sides& s) {
             s.saves.back().stored = false;
             s.grupos[1] = soak::Workstation::nome(1, false);
             s.log.back() = row(1, "update", true);
         },
         0, 0, 1, true},
        {"undone after delivery, nothing pending",
         [&](soak::Sides& s) {
             s.saves.back().stored = false;
             s.grupos[1] = soak::Workstation::nome(1, false);
             s.log.pop_back();
         },
         1, 0, 1, true},
        {"pending without cause", [&](soak::Sides& s) { s.log.push_back(row(2, "insert", true)); }, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soak::Sides sides = fine;
        c.change(sides);
        soak::Result r;
        soak::reconcile(sides, r);
        EXPECT_EQ(r.lost, c.lost);
        EXPECT_EQ(r.duplicated, c.duplicated);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(!r.problems.isEmpty(), c.problems) << r.problems.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
