#include "IntegrationFixture.h"

#include "db/Transaction.h"
#include "db/Query.h"
#include "integration/ExchangeLog.h"
#include "integration/OutboxCourier.h"
#include "integration/PendingRepublisher.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <QProcess>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace testintegration;
using integration::OutboxCourier;

namespace {

// The API delivers later: saves queue their documents, couriers deliver them after the commit.
class Outbox : public IntegrationFixture {
protected:
    void SetUp() override
    {
        IntegrationFixture::SetUp();
        configure(peer.baseUrl());
        db.exec("UPDATE valna_mat.integracao_api SET entrega_posterior = 1;"
                "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 8, 'Porcas')");
    }

    // A save of the group's new name on the host's session, its document published inside it.
    integration::TGrupo::Outcome save(int group, const QString& name, bool commit = true)
    {
        return saveOn(dataBase, group, name, commit);
    }
    integration::TGrupo::Outcome saveOn(db::Connection& session, int group, const QString& name, bool commit = true)
    {
        if (!m_link)
            m_link = newLink();
        db::Transaction save(session);
        db::Query change(session);
        change.setSqlText(QStringLiteral("UPDATE valna_mat.grupo SET nome = :nome WHERE codigo_familia = 90"
                                         " AND codigo_grupo = :grupo"));
        change.paramByName(QStringLiteral("nome")).setAsString(name);
        change.paramByName(QStringLiteral("grupo")).setAsFloat(group);
        change.execSql();
        integration::TGrupo publisher(session, m_link);
        EXPECT_EQ(publisher.Post_Grupo(QStringLiteral("90"), QString::number(group), QStringLiteral("U"),
                                       QStringLiteral("N")),
                  "OK");
        if (commit)
            save.commit();
        return publisher.outcome();
    }
    // The ids of the queued rows, oldest first.
    QStringList queuedIds()
    {
        return db.scalar("SELECT string_agg(id_integracao_log::text, ',' ORDER BY id_integracao_log)"
                         " FROM valna_mat.integracao_log WHERE resolve_integracao = 1 AND tentativas IS NOT NULL")
            .split(',', Qt::SkipEmptyParts);
    }
    // The group name and idempotency key of each document received, in the order they came.
    std::vector<std::pair<std::string, std::string>> arrivals() const
    {
        std::vector<std::pair<std::string, std::string>> seen;
        for (const Peer::Received& r : peer.received()) {
            const auto doc = integration::Json::parse(r.body);
            seen.emplace_back(doc["dados"]["descricao"].get<std::string>(), r.header("Idempotency-Key"));
        }
        return seen;
    }
    // Delivers what is due, waiting (a minute at most) for the server to let go of a row a dead
    // session held.
    int deliverWhenFree()
    {
        OutboxCourier courier(newLink());
        int delivered = 0;
        waitFor([&] { return (delivered = courier.deliverDue()) > 0; });
        return delivered;
    }
    // Waits until the condition holds, a minute at most; whether it holds.
    static bool waitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1200; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    // Runs the work in a child process, with sessions of its own, and kills it once the condition
    // holds here; whether it held while the child was still at work.
    static bool killWhen(const std::function<void()>& work, const std::function<bool()>& condition)
    {
        const pid_t child = fork();
        if (child == 0) {
            work();
            _exit(0);
        }
        const bool held = waitFor(condition);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return held && WIFSIGNALED(status);
    }
    void makeDue() { db.exec("UPDATE valna_mat.integracao_log SET proxima_tentativa = localtimestamp - interval '1 second'"
                             " WHERE tentativas IS NOT NULL"); }

private:
    std::shared_ptr<integration::ServiceLink> m_link;
};

TEST_F(Outbox, TheSaveQueuesItsDocumentInItsOwnTransactionAndSendsNothing)
{
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    EXPECT_EQ(save(7, QStringLiteral("Parafusos longos")), integration::TGrupo::Outcome::Queued);
    EXPECT_TRUE(peer.received().empty());
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situation, "Aguardando Entrega");
    EXPECT_EQ(rows[0].resolve, "1");
    EXPECT_EQ(rows[0].identifier, QString::fromUtf8("ALTERAÇÃO"));
    EXPECT_TRUE(rows[0].jsonSent.contains("Parafusos longos"));
    EXPECT_EQ(db.scalar("SELECT tentativas || ' ' || usuario || ' ' || (proxima_tentativa <= localtimestamp + interval '1 second')"
                        " FROM valna_mat.integracao_log"),
              "0 " + testsupport::TestDatabase::defaultLogin().toUpper() + " true");

    // A save undone takes its document with it.
    save(8, QStringLiteral("Porcas sextavadas"), false);
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(Outbox, DocumentsArriveOnceInOrderOfTheirKeyWithTheirIdempotencyKey)
{
    save(7, QStringLiteral("A"));
    save(7, QStringLiteral("B"));
    save(8, QStringLiteral("C"));
    const QStringList ids = queuedIds();
    ASSERT_EQ(ids.size(), 3);

    // Down: the first try fails and the round ends there; the row waits a minute.
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    OutboxCourier courier(newLink());
    EXPECT_EQ(courier.deliverDue(), 0);
    EXPECT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(db.scalar("SELECT tentativas || ' ' || round(extract(epoch FROM proxima_tentativa - localtimestamp) / 10)"
                        " FROM valna_mat.integracao_log WHERE id_integracao_log = " + ids[0]),
              "1 6");

    // Up: the other key goes; B waits behind A, which is not due yet.
    peer.answer({});
    EXPECT_EQ(courier.deliverDue(), 1);
    makeDue();
    EXPECT_EQ(courier.deliverDue(), 2);
    EXPECT_EQ(courier.deliverDue(), 0);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A", ids[0].toStdString()}, {"C", ids[2].toStdString()}, {"A", ids[0].toStdString()},
        {"B", ids[1].toStdString()}};
    EXPECT_EQ(arrivals(), expected);
    EXPECT_TRUE(queuedIds().isEmpty());
    EXPECT_EQ(db.scalar("SELECT string_agg(tentativas || situacao, ',' ORDER BY id_integracao_log)"
                        " FROM valna_mat.integracao_log"),
              "2Integração Concluida,1Integração Concluida,1Integração Concluida");
}

// The service's refusal is not a delivery: the document stays queued, the client's to settle.
TEST_F(Outbox, ADocumentTheServiceRefusesStaysQueued)
{
    save(7, QStringLiteral("Recusado"));
    peer.answer(Peer::Script::json(200, R"({"status":"ERRO","message":"Grupo inválido"})"));
    EXPECT_EQ(OutboxCourier(newLink()).deliverDue(), 0);
    EXPECT_EQ(queuedIds().size(), 1);
    EXPECT_EQ(db.scalar("SELECT tentativas || ' ' || situacao FROM valna_mat.integracao_log"),
              QString::fromUtf8("1 Integração Pendente (Cliente)"));
    EXPECT_TRUE(log()[0].returnMessage.contains(QString::fromUtf8("Grupo inválido")));
}

TEST(OutboxBackOff, DoublesFromAMinuteUpToSixHours)
{
    const std::pair<int, int> cases[] = {{1, 60}, {2, 120}, {3, 240}, {9, 15360}, {10, 21600}, {40, 21600}};
    for (const auto& [attempt, seconds] : cases)
        EXPECT_EQ(integration::retryDelaySeconds(attempt), seconds) << "attempt " << attempt;
}

// The first exchange is held until a second one is under way: the other courier picked a row
// while this one held its lock, which it skipped.
TEST_F(Outbox, TwoCouriersNeverSendTheSameRowNorBreakTheOrderOfAKey)
{
    db.exec("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 9, 'Arruelas')");
    for (int i = 0; i < 8; ++i)
        for (int group : {7, 8, 9})
            save(group, QString::number(group * 100 + i));
    std::mutex gate;
    std::condition_variable arrived;
    int underWay = 0, mostAtOnce = 0;
    Peer::Script overlapping;
    overlapping.whileAnswering = [&] {
        std::unique_lock lock(gate);
        mostAtOnce = std::max(mostAtOnce, ++underWay);
        arrived.notify_all();
        arrived.wait_for(lock, std::chrono::minutes(1), [&] { return mostAtOnce >= 2; });
        --underWay;
    };
    peer.answer(overlapping);
    const auto drain = [this] {
        OutboxCourier courier(newLink());
        while (courier.deliverDue() > 0) {
        }
    };
    std::thread other(drain);
    drain();
    other.join();
    drain();   // whatever one left while the other held its key

    EXPECT_EQ(mostAtOnce, 2) << "the couriers never worked at once";
    const auto seen = arrivals();
    ASSERT_EQ(seen.size(), 24u);
    std::set<std::string> keys;
    std::map<int, int> lastOfGroup;
    for (const auto& [name, key] : seen) {
        EXPECT_TRUE(keys.insert(key).second) << "sent twice: " << key;
        const int value = std::stoi(name);
        EXPECT_GT(value, lastOfGroup[value / 100]) << "out of order: " << name;
        lastOfGroup[value / 100] = value;
    }
}

TEST_F(Outbox, ARowThatWaitedADayIsLeftForTheRepublication)
{
    save(7, QStringLiteral("Antigo"));
    db.exec("UPDATE valna_mat.integracao_log SET timestamp_log = localtimestamp - interval '25 hours'");
    OutboxCourier courier(newLink());
    EXPECT_EQ(courier.deliverDue(), 0);
    EXPECT_TRUE(peer.received().empty());

    const auto link = newLink();
    integration::PendingRepublisher republisher(link->session(), link);
    const auto outcomes = republisher.run();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, integration::PendingRepublisher::Result::Published);
    EXPECT_EQ(arrivals().size(), 1u);
    EXPECT_TRUE(queuedIds().isEmpty());
}

// A workstation killed between its commit and the delivery: the queued row is the outbox.
TEST_F(Outbox, AProgramKilledAfterTheCommitLosesNothing)
{
    // The child works on sessions of its own (none was opened before): the parent's stay as
    // they were.
    EXPECT_EXIT(
        {
            const auto own = newLink();
            saveOn(own->session(), 7, QStringLiteral("Antes da queda"));
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // A courier killed while the service answers: the row stays queued and goes again, with
    // the same idempotency key.
    peer.answer(Peer::Script::delayed(std::chrono::minutes(2)));
    EXPECT_TRUE(killWhen([this] { OutboxCourier(newLink()).deliverDue(); },
                         [this] { return peer.received().size() == 1; }))
        << "the courier reached the service";
    const QStringList ids = queuedIds();
    ASSERT_EQ(ids.size(), 1);
    peer.answer({});
    EXPECT_EQ(deliverWhenFree(), 1);
    const auto seen = arrivals();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], std::make_pair(std::string("Antes da queda"), ids[0].toStdString()));
}

// The server's deliverer: delivers what is queued, then what the next saves queue, until SIGTERM
// ends it with the exchange under way given up.
TEST_F(Outbox, TheWatchDeliversUntilSigtermStopsIt)
{
    save(7, QStringLiteral("Primeiro"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
    QProcess watch;
    watch.setProcessEnvironment(env);
    watch.start(QStringLiteral(VALNA_REPUBLISH), {db.serverName() + " user=" + testsupport::TestDatabase::defaultLogin(),
                                                  "--watch", "--interval", "1"});
    ASSERT_TRUE(watch.waitForStarted());
    EXPECT_TRUE(waitFor([&] { return queuedIds().isEmpty(); }));
    save(8, QStringLiteral("Segundo"));
    EXPECT_TRUE(waitFor([&] { return queuedIds().isEmpty(); })) << "within its interval";

    peer.answer(Peer::Script::delayed(std::chrono::minutes(5)));
    save(7, QStringLiteral("Terceiro"));
    EXPECT_TRUE(waitFor([&] { return peer.received().size() == 3; }));
    watch.terminate();   // SIGTERM
    ASSERT_TRUE(watch.waitForFinished(60'000)) << "the exchange under way was given up";
    EXPECT_EQ(watch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watch.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(watch.readAllStandardOutput());
    EXPECT_EQ(out.count(QStringLiteral("entregue: ")), 2) << out.toStdString();
    EXPECT_TRUE(out.endsWith("Encerrado.\n")) << out.toStdString();
    EXPECT_EQ(queuedIds().size(), 1) << "the document given up waits for the next deliverer";
    EXPECT_EQ(db.scalar("SELECT tentativas FROM valna_mat.integracao_log WHERE resolve_integracao = 1"), "0");
}

} // namespace
