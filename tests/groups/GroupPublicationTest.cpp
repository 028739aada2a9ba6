#include "ServiceFixture.h"

#include "groups/GroupRoutines.h"
#include "integration/OutboxWatch.h"
#include "runtime/TDataModule_Library.h"
#include "ui/DBEdit.h"

#include <thread>

namespace {

using testintegration::Peer;

// The outside service configured and answering.
class GroupPublication : public WithService {
protected:
    // The operations of the documents received so far.
    QStringList operations() const
    {
        QStringList ops;
        for (const Peer::Received& r : peer.received())
            for (const char* op : {"insert", "update", "delete"})
                if (r.body.find(std::string(R"("operacao":")") + op + '"') != std::string::npos)
                    ops << QString::fromLatin1(op);
        return ops;
    }
    // Saves a new name while the host's link is cut as the service answers by `script`: the
    // save fails, the form stays open in edit state with the change, and `then` goes on there.
    void saveLosingTheLink(Peer::Script script, const std::function<void(testsupport::FormDriver&)>& then)
    {
        script.whileAnswering = [this] { db.cutLink(host); };
        peer.answer(script);
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
            d.click(QStringLiteral("B_Grava"));
            EXPECT_TRUE(d.isOpen());
            EXPECT_EQ(q().state(), db::Query::State::Edit);
            EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "S");
            ASSERT_EQ(user->messages().size(), 1u);
            then(d);
        });
    }
    // Waits until the condition holds, up to a minute; whether it holds.
    static bool waitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 3000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    }
};

TEST_F(GroupPublication, OnlyNameOrCodeChangesArePublishedAndOnlyOnce)
{
    saveChange("DBEdit4", QStringLiteral("7"));
    EXPECT_TRUE(operations().isEmpty());
    saveChange("DBEdit3", QStringLiteral("Papelaria"));   // the same name
    EXPECT_TRUE(operations().isEmpty());
    saveChange("DBEdit3", QStringLiteral("Papelaria fina"));
    EXPECT_EQ(operations(), QStringList{"update"});
    edit(QStringLiteral("Papelaria fina"), [&](testsupport::FormDriver& d) { d.click(QStringLiteral("B_Grava")); });
    EXPECT_EQ(operations(), QStringList{"update"});
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
}

// A group created with Novo in a showing opened for a change goes out as a new group.
TEST_F(GroupPublication, GroupCreatedInsideAChangeIsPublishedAsAnInsert)
{
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria geral"));
        d.click(QStringLiteral("B_Novo"));
        d.enter(QStringLiteral("DBEdit1"), QStringLiteral("5"));
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Primeiro"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(operations(), QStringList({"update", "insert"}));
    EXPECT_EQ(storedColumn(5, 0, "nome"), "Primeiro");   // the first code proposed in a family is 0
}

TEST_F(GroupPublication, RefusedPublicationUndoesTheSave)
{
    const struct { const char* what; int status; std::string body; const char* cause; } cases[] = {
        {"service's refusal", 500, R"({"status":"ERRO","message":"Fora do ar"})", "HTTP 500: {"},
        {"error status saying OK", 500, "OK", "HTTP 500: OK"},
        {"error status without a body", 502, "", "HTTP 502: o serviço respondeu sem conteúdo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user->clearMessages();
        peer.answer(Peer::Script::json(c.status, c.body));
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
            d.click(QStringLiteral("B_Grava"));
            EXPECT_TRUE(d.isOpen());
            EXPECT_EQ(q().state(), db::Query::State::Edit);
            EXPECT_EQ(F_Grupo_Detalhe->EnviaWebHooks, "S");
            user->answer(ui::Answer::No);
            d.click(QStringLiteral("B_Sair"));
        });
        EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
        ASSERT_EQ(user->messages().size(), 2u);
        EXPECT_TRUE(user->messages()[0].text.startsWith(QString::fromUtf8("Erro ao comunicar com o WebHooks \r")
                                                        + QString::fromUtf8(c.cause)))
            << user->messages()[0].text.toStdString();
    }
    // The exchanges stay logged: the log has a session of its own.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM valna_mat.integracao_log WHERE json_envio LIKE '%Papelaria fina%'"),
              "3");
}

// The host's link is cut while the service answers "OK": the commit cannot follow.
TEST_F(GroupPublication, LinkLostAfterTheServiceAcceptedIsLoggedAsPendingAndTheChangeWaitsForARetry)
{
    saveLosingTheLink(Peer::Script(), [&](testsupport::FormDriver& d) {
        EXPECT_TRUE(user->messages()[0].text.contains("terminating connection due to administrator command"))
            << user->messages()[0].text.toStdString();
        db.restoreHostSession(host);
        peer.answer(Peer::Script());
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria fina");
    EXPECT_EQ(operations(), QStringList({"update", "update"}));

    const QString rows = db.scalar(
        "SELECT string_agg(situacao || '|' || resolve_integracao || '|' || coalesce(id_resolve_integracao - "
        "id_integracao_log, 0), ',' ORDER BY id_integracao_log) FROM valna_mat.integracao_log WHERE chave = '1'");
    EXPECT_EQ(rows, QString::fromUtf8("Integração Concluida|0|0,Integração Pendente (Não Gravado no Banco)|0|1,"
                                      "Integração Concluida|0|0"));
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.integracao_log WHERE mensagem_retorno LIKE "
                       "'%o serviço guarda uma alteração que o banco não tem. Causa: %administrator command%'"),
              1);
}

TEST_F(GroupPublication, LinkLostWhileTheServiceRefusesShowsTheRefusalNotTheRollback)
{
    saveLosingTheLink(Peer::Script::json(500, "Fora do ar"), [&](testsupport::FormDriver& d) {
        EXPECT_EQ(user->messages()[0].text, QString::fromUtf8("Erro ao comunicar com o WebHooks \rHTTP 500: Fora do ar"));
        db.restoreHostSession(host);
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
    EXPECT_EQ(db.scalar("SELECT situacao FROM valna_mat.integracao_log"), QString::fromUtf8("Integração Pendente (Servidor)"));
}

// The wait for a slow service is shown and given up: the save is undone as with a failed
// exchange, the form keeps what was typed, the user reads why and the log keeps the key pending.
TEST_F(GroupPublication, AWaitGivenUpUndoesTheSaveAndSaysSo)
{
    peer.answer(Peer::Script::delayed(std::chrono::seconds(2)));
    user->cancelNextWait();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria fina"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(q().state(), db::Query::State::Edit);
        EXPECT_EQ(d.find<ui::DBEdit>(QStringLiteral("DBEdit3")).text(), "Papelaria fina");
        ASSERT_EQ(user->messages().size(), 1u);
        EXPECT_EQ(user->messages()[0].text,
                  QString::fromUtf8("Erro ao comunicar com o WebHooks \rEnvio cancelado pelo usuário."));
        user->answer(ui::Answer::No);
        d.click(QStringLiteral("B_Sair"));
    });
    ASSERT_EQ(user->waits().size(), 1);
    EXPECT_TRUE(user->waits()[0].startsWith(QString::fromUtf8("Publicando… "))) << user->waits()[0].toStdString();
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria");
    EXPECT_EQ(db.scalar("SELECT situacao || '|' || resolve_integracao FROM valna_mat.integracao_log"),
              QString::fromUtf8("Integração Pendente (Cliente)|1"));
}

// With a signing secret in the module's settings, a save's document and then a queued one, which
// the module's deliverer sends, each reach a receiver that checks the signature.
TEST_F(GroupPublication, TheModuleSignsItsDocumentsWithTheSecretOfItsSettings)
{
    const QByteArray secret = "segredo dos grupos";
    const testintegration::ScopedEnv settings("VALNA_WEBHOOK_SECRET", QString::fromUtf8(secret));
    peer.requireSignature(secret);
    saveChange("DBEdit3", QStringLiteral("Papelaria fina"));
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria fina");

    db.exec("UPDATE valna_mat.integracao_api SET entrega_posterior = 1");
    const auto watch = groups::outboxWatch(DataModule_Library->Database1);
    edit(QStringLiteral("Papelaria fina"), [&](testsupport::FormDriver& d) {
        d.enter(QStringLiteral("DBEdit3"), QStringLiteral("Papelaria"));
        d.click(QStringLiteral("B_Grava"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(waitFor([&] { return db.count("SELECT count(*) FROM valna_mat.integracao_log"
                                              " WHERE resolve_integracao = 0") == 2; }))
        << "the queued document delivered";
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    const auto received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    for (const Peer::Received& r : received)
        EXPECT_TRUE(r.verified) << r.body;
}

// An API that delivers later: the save ends at once, without a wait, whatever the service; the
// module's deliverer, woken by the commit, tries the document aside and, once the service is
// back and the row due, delivers it with the same idempotency key.
TEST_F(GroupPublication, WithDeliveryLaterTheSaveEndsAtOnceAndTheDocumentFollowsItsCommit)
{
    db.exec("UPDATE valna_mat.integracao_api SET entrega_posterior = 1");
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    const auto watch = groups::outboxWatch(DataModule_Library->Database1);
    ASSERT_TRUE(waitFor([&] { return watch->rounds() >= 1; })) << "the first round, at start";

    saveChange("DBEdit3", QStringLiteral("Papelaria fina"));
    EXPECT_TRUE(user->messages().empty()) << user->messageTexts().join('\n').toStdString();
    EXPECT_TRUE(user->waits().empty());
    EXPECT_EQ(storedColumn(1, 1, "nome"), "Papelaria fina");
    ASSERT_TRUE(waitFor([&] { return peer.received().size() == 1; })) << "tried after the commit";
    ASSERT_TRUE(waitFor([&] { return db.count("SELECT tentativas FROM valna_mat.integracao_log") == 1; }));

    peer.answer({});
    db.exec("UPDATE valna_mat.integracao_log SET proxima_tentativa = localtimestamp - interval '1 second'");
    watch->nudge();
    ASSERT_TRUE(waitFor([&] { return db.count("SELECT count(*) FROM valna_mat.integracao_log"
                                              " WHERE resolve_integracao = 0") == 1; }));
    const auto received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    const std::string id = db.scalar("SELECT id_integracao_log FROM valna_mat.integracao_log").toStdString();
    EXPECT_EQ(received[0].header("Idempotency-Key"), id);
    EXPECT_EQ(received[1].header("Idempotency-Key"), id);
    EXPECT_EQ(received[1].body, received[0].body);
}

} // namespace
