/*
 * Checks saves made by many workstations at once, and the bookkeeping that judges them. The first
 * test fills a plan with the database's connection data, lets runConcurrentSaves work through it,
 * and compares the totals it returns with the database. The second needs no database: it builds
 * the sides of a run by hand, disturbs them in one way per case, and passes them to reconcile.
 * Both read their verdict from a soak::Result, whose counters say what kind of disagreement was
 * found and whose problems describe it.
 */
#include "ConcurrentSaves.h"
#include "Reconciliation.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;

// Every group is changed by two workstations at about the same time, through statements that
// find it only as it was read: each change is stored once, over the other's, never in its place.
TEST(ConcurrentSaves, SixteenWorkstationsSharingTheirGroupsLoseAndRepeatNothing)
{
    TestDatabase db;
    soak::Plan plan;
    // Groups per workstation, not in total; the expected number of saves below depends on it.
    plan.groups = 15;
    plan.serverName = db.serverName();
    plan.login = TestDatabase::defaultLogin();
    plan.password = TestDatabase::userPassword();
    plan.rolePassword = TestDatabase::rolePassword();

    const soak::Result r = soak::runConcurrentSaves(plan);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(QLatin1Char('\n')).toStdString();
    // 16 workstations with 15 groups each and three saves per group, one insert and two changes:
    // 720.
    EXPECT_EQ(r.saves, 16 * 15 * 3);
    // Every save must have been published exactly once, so the totals agree and nothing is lost or
    // duplicated.
    EXPECT_EQ(r.published, r.saves);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.duplicated, 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.integracao_log WHERE resolve_integracao = 1"), 0);
    // The group of workstation 1 changed by itself and by workstation 16, in either order.
    EXPECT_TRUE(QStringList({"Grupo 1000 +1 +16", "Grupo 1000 +16 +1"})
                    .contains(db.scalar("SELECT nome FROM valna_mat.grupo WHERE codigo_grupo = 1000")));
}

// The reconciliation itself, on sides made up for the purpose: each kind of disagreement is
// counted where it belongs.
TEST(ConcurrentSaves, ReconciliationCountsEachDisagreement)
{
    const int family = 5;
    // Used for the log rows and for the received documents, so the two sides agree unless a case
    // makes them differ.
    const auto doc = [&](int code, const char* op, const QString& name) {
        return nlohmann::json{{"documento", "Grupos"}, {"operacao", op}, {"id_integracao", code},
                              {"dados", {{"codigo_familia", family}, {"codigo_grupo", code},
                                         {"descricao", name.toStdString()}}}};
    };
    // pending sets both the status text and the flag, which keeps the two consistent in every row.
    const auto row = [&](int code, const char* op, const QString& name, bool pending) {
        return soak::Sides::LogRow{op == std::string("insert") ? QString::fromUtf8("INCLUSÃO") : QString::fromUtf8("ALTERAÇÃO"),
                                   QString::number(code),
                                   pending ? QString::fromUtf8("Integração Pendente (Não Gravado no Banco)")
                                            : QString::fromUtf8("Integração Concluida"),
                                   pending, doc(code, op, name)};
    };
    // A save that went through. The cases undo one by clearing its stored member.
    const auto stored = [](int code, char op, const QString& name) {
        return soak::Save{code, QLatin1Char(op), name, true, false, {}};
    };
    // Group 1 inserted and changed by workstation 1, group 2 inserted: all in agreement.
    soak::Sides fine;
    // Three saves leave only two groups, since the change replaces the name of group 1. The log
    // and the received documents still hold all three operations.
    fine.familia = family;
    fine.saves = {stored(1, 'I', "Grupo 1"), stored(2, 'I', "Grupo 2"), stored(1, 'U', "Grupo 1 +1")};
    fine.grupos = {{1, "Grupo 1 +1"}, {2, "Grupo 2"}};
    fine.log = {row(1, "insert", "Grupo 1", false), row(2, "insert", "Grupo 2", false),
                row(1, "update", "Grupo 1 +1", false)};
    fine.recebidos = {doc(1, "insert", "Grupo 1"), doc(2, "insert", "Grupo 2"), doc(1, "update", "Grupo 1 +1")};
    // Workstation 2's change of group 1, stored as the module stores it.
    const auto changedAgain = [&](soak::Sides& s, const QString& name) {
        // All four sides are extended together, so they agree on the change itself. Only the name
        // then tells a change made over the earlier one, "Grupo 1 +1 +2", from one that lost it,
        // "Grupo 1 +2".
        s.saves.push_back(stored(1, 'U', name));
        s.grupos[1] = name;
        s.log.push_back(row(1, "update", name, false));
        s.recebidos.push_back(doc(1, "update", name));
    };

    // The expected counters, and whether any problem is reported. The two are separate: a refused
    // save is a conflict but no problem, while a pending row without cause is a problem that no
    // counter records.
    struct Case {
        const char* name;
        std::function<void(soak::Sides&)> change;
        int lost, duplicated, failed, conflicts;
        bool problems;
    };
    const Case cases[] = {
        {"agreement", [](soak::Sides&) {}, 0, 0, 0, 0, false},
        {"received twice", [&](soak::Sides& s) { s.recebidos.push_back(doc(2, "insert", "Grupo 2")); }, 0, 1, 0, 0, true},
        {"logged twice", [&](soak::Sides& s) { s.log.push_back(row(2, "insert", "Grupo 2", false)); }, 0, 1, 0, 0, true},
        {"no log row", [](soak::Sides& s) { s.log.pop_back(); }, 1, 0, 0, 0, true},
        {"never received", [](soak::Sides& s) { s.recebidos.erase(s.recebidos.begin()); }, 1, 0, 0, 0, true},
        {"not in the database", [](soak::Sides& s) { s.grupos.erase(2); }, 1, 0, 0, 0, true},
        {"change not in the database", [](soak::Sides& s) { s.grupos[1] = "Grupo 1"; }, 1, 0, 0, 0, true},
        {"changed over the change", [&](soak::Sides& s) { changedAgain(s, "Grupo 1 +1 +2"); }, 0, 0, 0, 0, false},
        {"refused as changed since read, then changed over it",
         [&](soak::Sides& s) {
             // The refused save was not stored, so it is missing from the database, the log and
             // the received documents without counting as lost or failed.
             s.saves.push_back({1, QLatin1Char('U'), "Grupo 1 +2", false, true, "alterado por outro usuário"});
             changedAgain(s, "Grupo 1 +1 +2");
         },
         0, 0, 0, 1, false},
        {"written over a change it had not read", [&](soak::Sides& s) { changedAgain(s, "Grupo 1 +2"); }, 1, 0, 0, 0, true},
        {"undone and recorded as pending",
         [&](soak::Sides& s) {
             // The save is undone, the group has its old name again and the log keeps the change
             // as pending. That makes it failed but not lost, because the pending row still
             // accounts for it.
             s.saves.back().stored = false;
             s.grupos[1] = "Grupo 1";
             s.log.back() = row(1, "update", "Grupo 1 +1", true);
         },
         0, 0, 1, 0, true},
        {"undone after delivery, nothing pending",
         [&](soak::Sides& s) {
             // The same undoing without a log row: the document was received but nothing records
             // it, so the save counts as failed and as lost.
             s.saves.back().stored = false;
             s.grupos[1] = "Grupo 1";
             s.log.pop_back();
         },
         1, 0, 1, 0, true},
        {"pending without cause", [&](soak::Sides& s) { s.log.push_back(row(2, "insert", "Grupo 2", true)); }, 0, 0, 0, 0, true},
    };
    // Each case changes its own copy of the agreeing sides and starts with a new Result, so the
    // cases do not depend on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soak::Sides sides = fine;
        c.change(sides);
        soak::Result r;
        soak::reconcile(sides, r);
        EXPECT_EQ(r.lost, c.lost);
        EXPECT_EQ(r.duplicated, c.duplicated);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(r.conflicts, c.conflicts);
        EXPECT_EQ(!r.problems.isEmpty(), c.problems) << r.problems.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
