#include "IntegracaoFixture.h"

#include "db/Connection.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <libpq-fe.h>

using namespace testintegration;

namespace {

using Vinculo = IntegracaoFixture;

const QString kConcluida = QString::fromUtf8("Integração Concluida");

TEST_F(Vinculo, DeliveredDocumentIsLoggedWhenTheHostLinkDropsWhileTheServiceAnswers)
{
    configura(peer.baseUrl());
    Peer::Script script;
    PGconn* host = dataBase.handle();
    script.whileAnswering = [&] { db.cutLink(host); };
    peer.answer(script);

    EXPECT_EQ(publica(), "OK");
    ASSERT_EQ(peer.received().size(), 1u);
    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 1u) << "a document the service holds has its row";
    EXPECT_EQ(linhas[0].situacao, kConcluida);
    EXPECT_EQ(linhas[0].jsonEnvio, QString::fromStdString(peer.received()[0].body));
    PGresult* r = PQexec(host, "SELECT 1");
    EXPECT_NE(PQresultStatus(r), PGRES_TUPLES_OK) << "the host's link was cut";
    PQclear(r);
}

TEST_F(Vinculo, OwnSessionAndServiceConnectionAreKeptAndReopenedWhenLost)
{
    configura(peer.baseUrl());
    const auto link = novoLink();
    integration::TGrupo publicador(dataBase, link);
    EXPECT_EQ(publicador.Post_Grupo("90", "7", "U", "N"), "OK");
    const int sessao = PQbackendPID(link->session().handle());
    EXPECT_EQ(publicador.Post_Grupo("90", "7", "U", "N"), "OK");
    EXPECT_EQ(PQbackendPID(link->session().handle()), sessao);
    EXPECT_EQ(db.count("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'valna_grupos'"
                       " AND datname = current_database()"), 1);

    db.cutLink(link->session().handle());
    EXPECT_EQ(publicador.Post_Grupo("90", "7", "U", "N"), "OK");
    EXPECT_NE(PQbackendPID(link->session().handle()), sessao);

    const auto got = peer.received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].clientPort, got[0].clientPort) << "one connection to the service, kept alive";
    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 3u) << "the session came back with its role and logs again";
    for (const LinhaLog& l : linhas)
        EXPECT_EQ(l.situacao, kConcluida);
}

// Resolving the earlier row, adding the new one and marking the resource are one unit: when
// one of them fails none is kept, so the pending row of the key is still the newest.
TEST_F(Vinculo, LogWritesOfOneExchangeStandOrFallTogether)
{
    configura(peer.baseUrl());
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    publica();
    const QString ponteiro = recurso("ponteiro_integracao");
    db.exec("UPDATE valna_mat.integracao_recurso SET ultima_mensagem = 'antes'");
    db.exec("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS"
            " $$BEGIN RAISE EXCEPTION 'disco cheio'; END$$;"
            "CREATE TRIGGER recusa BEFORE INSERT ON valna_mat.integracao_log"
            " FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");

    peer.answer(Peer::Script());
    EXPECT_EQ(publica(), "OK") << "the exchange itself went well";
    auto linhas = log();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].resolve, "1");
    EXPECT_EQ(linhas[0].idResolve, "");

    db.exec("DROP TRIGGER recusa ON valna_mat.integracao_log");
    EXPECT_EQ(publica(), "OK");
    linhas = log();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].idResolve, linhas[1].id);
    EXPECT_EQ(recurso("ultima_mensagem"), "antes") << "a resolving exchange leaves the resource";
    EXPECT_EQ(recurso("ponteiro_integracao"), ponteiro);
}

} // namespace
