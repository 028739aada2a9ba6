/*
 * Leaves keys pending in the integration log and checks how PendingRepublisher works them off,
 * first called directly and then through the built program. SetUp makes the same four pending keys
 * for each test and leaves the peer answering 503, so a test that wants success must change the
 * answer first. A run gives one outcome per pending key, in the order of the pending rows, and
 * that order shifts when a retry adds a row. Request counts include the four requests already sent
 * by SetUp.
 */
#include "IntegrationFixture.h"

#include "integration/PendingRepublisher.h"
#include "integration/ServiceLink.h"

#include <QProcess>

using namespace testintegration;
using integration::PendingRepublisher;
using Result = PendingRepublisher::Result;

namespace {

// Pending keys of every kind: group 90/7 changed while the service was down, group 90/8
// created while it was down and deleted since, group 90/9 created while it was down and stored
// (the service never had it), and a key of a resource that is not a group.
class Republication : public IntegrationFixture {
protected:
    void SetUp() override
    {
        IntegrationFixture::SetUp();
        configure(peer.baseUrl());
        db.exec("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome)"
                " VALUES (90, 8, 'Porcas'), (90, 9, 'Arruelas')");
        EXPECT_EQ(publish("90", "7", "I"), "OK");   // a settled chain is left alone
        // This answer stays in force until the next call of answer(), so the three publications
        // below all fail and leave their keys pending.
        peer.answer(Peer::Script::json(503, "Fora do ar"));
        publish("90", "7", "U");
        publish("90", "8", "I");
        publish("90", "9", "I");
        // Group 8 is deleted only after its failed publication, so its log row outlives it. The
        // row of the other resource takes its id from the sequence, which puts it last among the
        // pending ones.
        db.exec("DELETE FROM valna_mat.grupo WHERE codigo_grupo = 8;"
                "INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                " stored_procedure) VALUES (2, 1, 'Familias', 'familias');"
                "INSERT INTO valna_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,"
                " identificador, chave, situacao, resolve_integracao)"
                " VALUES (nextval('valna_mat.sq_integracao_log'), 2, now(), 'INCLUSÃO', '3', 'ERRO DESCONHECIDO', 1)");
    }

    // Each call opens a new link, so a second run knows only what the first one left in the
    // database.
    std::vector<PendingRepublisher::Outcome> republish()
    {
        const auto link = newLink();
        return PendingRepublisher(link->session(), link).run();
    }
    int pendingCount() { return PendingRepublisher(dataBase, newLink()).pendingKeys(); }

    // valna-republish run with the login's password in its environment (and a signing secret,
    // when given): its status and what it printed.
    std::pair<int, QString> runProgram(const QStringList& args, const QString& secret = {})
    {
        // Starts from the environment of the test itself, so the child keeps paths and other
        // settings, and adds to it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", testsupport::TestDatabase::userPassword());
        if (!secret.isEmpty())
            env.insert("VALNA_WEBHOOK_SECRET", secret);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VALNA_REPUBLISH), args);
        EXPECT_TRUE(p.waitForFinished(60'000));
        // Both streams are joined, standard output first, so the checks on line count and exact
        // text also cover anything written to standard error.
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
    }
    // Carries no password, because the program refuses one in the connection text; runProgram()
    // hands it over in the environment.
    QString conninfo() const { return db.serverName() + " user=" + testsupport::TestDatabase::defaultLogin(); }
};

TEST_F(Republication, PendingGroupsArePublishedAsStoredAndTheirChainsResolved)
{
    // Still down: the key stays pending, its chain now ending in the new row.
    auto outcomes = republish();
    // Stops here on a wrong count, since the entries are indexed below: 0 is group 7, 1 is group
    // 8, 2 is group 9 and 3 is the other resource.
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0].result, Result::StillPending);
    EXPECT_EQ(outcomes[0].line(), QString::fromUtf8("Grupos ALTERAÇÃO chave 7 (família 90): continua pendente: "
                                                    "HTTP 503: Fora do ar"));
    EXPECT_EQ(outcomes[1].result, Result::GroupGone);
    EXPECT_EQ(outcomes[1].line(), QString::fromUtf8("Grupos INCLUSÃO chave 8 (família 90): o grupo não existe mais "
                                                    "no banco; deixado pendente"));
    EXPECT_EQ(outcomes[2].result, Result::StillPending);
    EXPECT_EQ(outcomes[3].result, Result::NotAGroup);
    // Four requests came from SetUp, and groups 7 and 9 add one each, which makes 6. The deleted
    // group and the other resource send nothing.
    EXPECT_EQ(peer.received().size(), 6u) << "one more try for each group that exists";
    // Counts keys, not log rows: groups 7 and 9 have gained a second failed row each and still
    // count once.
    EXPECT_EQ(pendingCount(), 4);

    peer.answer(Peer::Script());
    // Changes the name after the failed attempts, so the request can show it only if the group is
    // read again at republication.
    db.exec("UPDATE valna_mat.grupo SET nome = 'Parafusos sextavados' WHERE codigo_grupo = 7");
    outcomes = republish();
    ASSERT_EQ(outcomes.size(), 4u);
    // The failed run wrote new rows for groups 7 and 9, so their pending rows now come after those
    // of group 8 and the other resource. Group 7 thus moves from index 0 to index 2.
    EXPECT_EQ(outcomes[2].line(), QString::fromUtf8("Grupos ALTERAÇÃO chave 7 (família 90): publicado"))
        << "in the order of the pending rows";
    EXPECT_EQ(outcomes[3].line(), QString::fromUtf8("Grupos INCLUSÃO chave 9 (família 90): publicado"));
    // pendingCount() is asked after the run, so of the 4 keys it started with, 2 were published
    // and 2 remain.
    EXPECT_EQ(PendingRepublisher::summary(outcomes, pendingCount()),
              "4 chave(s) pendente(s): 2 publicada(s); 2 continua(m) pendente(s).");

    const auto got = peer.received();
    ASSERT_EQ(got.size(), 8u);
    // Skips the six requests of SetUp and of the first run. Both groups go out as an update, even
    // group 9, whose log word is INCLUSÃO.
    for (std::size_t i = 6; i < got.size(); ++i) {
        EXPECT_EQ(got[i].method, "POST");
        EXPECT_NE(got[i].body.find(R"("operacao":"update")"), std::string::npos) << got[i].body;
    }
    EXPECT_NE(got[6].body.find("Parafusos sextavados"), std::string::npos) << "the group as stored now";
    // Each chain goes on under its own word, and its newest row now settles it.
    EXPECT_EQ(db.scalar("SELECT string_agg(chave || identificador || resolve_integracao, ',' ORDER BY id_integracao_log)"
                        " FROM valna_mat.integracao_log WHERE chave IN ('7', '9') AND id_integracao_log > 1"),
              QString::fromUtf8("7ALTERAÇÃO0,9INCLUSÃO0,7ALTERAÇÃO0,9INCLUSÃO0,7ALTERAÇÃO0,9INCLUSÃO0"));
}

TEST_F(Republication, NothingIsSentWhileTheResourceIsNotConfigured)
{
    db.exec("UPDATE valna_mat.integracao_api SET url = NULL");
    // The peer would accept everything now, so the unchanged count of 4 requests comes from the
    // missing address and not from a refusal.
    peer.answer(Peer::Script());
    const auto outcomes = republish();
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0].result, Result::StillPending);
    EXPECT_TRUE(outcomes[0].detail.contains(QString::fromUtf8("não está configurada"))) << outcomes[0].detail.toStdString();
    EXPECT_EQ(peer.received().size(), 4u);
}

TEST_F(Republication, ProgramPrintsALinePerKeyAndASummaryAndFailsWhileAnyStaysPending)
{
    peer.answer(Peer::Script());
    auto [status, out] = runProgram({conninfo()});
    EXPECT_EQ(status, 1) << out.toStdString();
    // Four lines for the keys and one for the summary make 5.
    EXPECT_EQ(out.count('\n'), 5) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("Grupos ALTERAÇÃO chave 7 (família 90): publicado\n"))) << out.toStdString();
    EXPECT_TRUE(out.endsWith("4 chave(s) pendente(s): 2 publicada(s); 2 continua(m) pendente(s).\n")) << out.toStdString();

    // Settles every row by hand, the deleted group and the other resource included, which a run
    // leaves pending. With nothing left the status becomes 0 and only the summary is printed.
    db.exec("UPDATE valna_mat.integracao_log SET resolve_integracao = 0");
    std::tie(status, out) = runProgram({conninfo()});
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_EQ(out, "0 chave(s) pendente(s): 0 publicada(s); 0 continua(m) pendente(s).\n");

    // A password in the connection text ends with status 2, apart from the 1 that means keys are
    // still pending, and the message names the variable to use instead.
    std::tie(status, out) = runProgram({conninfo() + " password=segredo"});
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(out.contains("PGPASSWORD")) << out.toStdString();
    std::tie(status, out) = runProgram({"--help"});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(out.contains("--company")) << out.toStdString();
}

// With a signing secret in its settings, what the program publishes reaches a receiver that
// checks the signature.
TEST_F(Republication, ProgramSignsWithTheSecretOfItsSettings)
{
    peer.answer(Peer::Script());
    peer.requireSignature("segredo da republicação");
    // Remembers the requests of SetUp, which were sent without this secret, so the loop below
    // checks only those of the program.
    const std::size_t before = peer.received().size();
    const auto [status, out] = runProgram({conninfo()}, QString::fromUtf8("segredo da republicação"));
    EXPECT_EQ(status, 1) << "the group deleted and the other resource stay pending";
    EXPECT_TRUE(out.endsWith("4 chave(s) pendente(s): 2 publicada(s); 2 continua(m) pendente(s).\n")) << out.toStdString();
    const auto got = peer.received();
    ASSERT_EQ(got.size(), before + 2);
    for (std::size_t i = before; i < got.size(); ++i)
        EXPECT_TRUE(got[i].verified) << got[i].body;
}

} // namespace
