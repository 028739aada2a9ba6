/*
 * Checks that logging an exchange does not depend on the host's database connection. ServiceLink
 * has a session of its own, where the log is written, and a connection to the service, and both
 * are kept from one publication to the next. The tests cut one session or the other, or make the
 * log refuse a row, and then read the log to see what was kept.
 */
#include "IntegrationFixture.h"

#include "db/Connection.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <libpq-fe.h>

using namespace testintegration;

namespace {

using ServiceLinkOnHost = IntegrationFixture;

// Compared exactly with the text stored in the log, so the accents must stay as they are here.
const QString kCompleted = QString::fromUtf8("Integração Concluida");

TEST_F(ServiceLinkOnHost, DeliveredDocumentIsLoggedWhenTheHostLinkDropsWhileTheServiceAnswers)
{
    configure(peer.baseUrl());
    Peer::Script script;
    PGconn* host = dataBase.handle();
    // Runs once the request has reached the peer and before the answer is complete, so the cut
    // falls between the delivery and the writing of the log row.
    script.whileAnswering = [&] { db.cutLink(host); };
    peer.answer(script);

    EXPECT_EQ(publish(), "OK");
    ASSERT_EQ(peer.received().size(), 1u);
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1u) << "a document the service holds has its row";
    EXPECT_EQ(rows[0].situation, kCompleted);
    EXPECT_EQ(rows[0].jsonSent, QString::fromStdString(peer.received()[0].body));
    // Proves that the cut took place; with a live host link the checks above would pass without
    // showing anything.
    PGresult* r = PQexec(host, "SELECT 1");
    EXPECT_NE(PQresultStatus(r), PGRES_TUPLES_OK) << "the host's link was cut";
    PQclear(r);
}

TEST_F(ServiceLinkOnHost, OwnSessionAndServiceConnectionAreKeptAndReopenedWhenLost)
{
    configure(peer.baseUrl());
    const auto link = newLink();
    integration::TGrupo publisher(dataBase, link);
    EXPECT_EQ(publisher.Post_Grupo("90", "7", "U", "N"), "OK");
    // The backend's process id identifies the session: the same number after the second post means
    // that it was reused, and another one after the cut that it was opened anew.
    const int backend = PQbackendPID(link->session().handle());
    EXPECT_EQ(publisher.Post_Grupo("90", "7", "U", "N"), "OK");
    EXPECT_EQ(PQbackendPID(link->session().handle()), backend);
    EXPECT_EQ(db.count("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'valna_grupos'"
                       " AND datname = current_database()"), 1);

    db.cutLink(link->session().handle());
    EXPECT_EQ(publisher.Post_Grupo("90", "7", "U", "N"), "OK");
    EXPECT_NE(PQbackendPID(link->session().handle()), backend);

    const auto got = peer.received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].clientPort, got[0].clientPort) << "one connection to the service, kept alive";
    const auto rows = log();
    ASSERT_EQ(rows.size(), 3u) << "the session came back with its role and logs again";
    for (const LoggedRow& l : rows)
        EXPECT_EQ(l.situation, kCompleted);
}

// Resolving the earlier row, adding the new one and marking the resource are one unit: when
// one of them fails none is kept, so the pending row of the key is still the newest.
TEST_F(ServiceLinkOnHost, LogWritesOfOneExchangeStandOrFallTogether)
{
    configure(peer.baseUrl());
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    publish();
    const QString pointer = resource("ponteiro_integracao");
    // A marker that any later write of the last message would replace, which makes an unwanted
    // update of the resource visible.
    db.exec("UPDATE valna_mat.integracao_recurso SET ultima_mensagem = 'antes'");
    // Refuses every new log row. The earlier row must then stay pending with an empty idResolve,
    // since its resolution may not outlive the failed insert.
    db.exec("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS"
            " $$BEGIN RAISE EXCEPTION 'disco cheio'; END$$;"
            "CREATE TRIGGER recusa BEFORE INSERT ON valna_mat.integracao_log"
            " FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");

    peer.answer(Peer::Script());
    EXPECT_EQ(publish(), "OK") << "the exchange itself went well";
    auto rows = log();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].resolve, "1");
    EXPECT_EQ(rows[0].idResolve, "");

    db.exec("DROP TRIGGER recusa ON valna_mat.integracao_log");
    // With the trigger gone the same publication goes through whole: the new row is stored and the
    // old one points to its id.
    EXPECT_EQ(publish(), "OK");
    rows = log();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].idResolve, rows[1].id);
    EXPECT_EQ(resource("ultima_mensagem"), "antes") << "a resolving exchange leaves the resource";
    EXPECT_EQ(resource("ponteiro_integracao"), pointer);
}

} // namespace
