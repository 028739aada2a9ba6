#include "IntegracaoFixture.h"

#include "integration/ServiceLink.h"
#include "integration/TConexao.h"
#include "integration/TGrupo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace testintegration;

namespace {

const QString kForaDoPadrao = QString::fromUtf8(
    "Atenção Json fora do padrão esperado pelo Brevimar ERP! Campos esperados: status e message, "
    "por favor verifique!");
const QString kConcluida = QString::fromUtf8("Integração Concluida");
const QString kCliente = QString::fromUtf8("Integração Pendente (Cliente)");
const QString kServidor = QString::fromUtf8("Integração Pendente (Servidor)");
const QString kPendencias = QString::fromUtf8("Integração com pendências");

} // namespace

using PostGrupo = IntegracaoFixture;

TEST_F(PostGrupo, AnswersOfTheServiceAndTheirLogRows)
{
    configura(peer.baseUrl());
    struct Linha { QString situacao, resolve, retorno, mensagem; };
    const struct {
        const char* caso;
        int status;
        std::string body;
        QString resultado;
        std::vector<Linha> linhas;
        QString ultimaMensagem;
    } casos[] = {
        {"OK", 200, R"({"status":"OK","message":"Gravado"})", "OK",
         {{kConcluida, "0", R"({"status":"OK","message":"Gravado"})", R"({"status":"OK","message":"Gravado"})"}},
         QString::fromUtf8("Integração OK")},
        {"OK under mensagem", 201, R"({"status":"OK","mensagem":"Gravado"})", "OK",
         {{kConcluida, "0", R"({"status":"OK","message":"Gravado"})", R"({"status":"OK","message":"Gravado"})"}},
         QString::fromUtf8("Integração OK")},
        {"ok in lower case", 200, R"({"status":"ok","message":"Recusado"})", "Recusado",
         {{kConcluida, "0", R"({"status":"ok","message":"Recusado"})", R"({"status":"ok","message":"Recusado"})"},
          {kCliente, "1", jsonErro("Recusado"), jsonErro("Recusado")}},
         kPendencias},
        // A refusal nobody could read says so.
        {"refusal with a blank message", 200, R"({"status":"ERRO","message":" "})",
         QString::fromUtf8("A resposta da integração trouxe o status \"ERRO\" sem mensagem."),
         {{kConcluida, "0", R"({"status":"ERRO","message":" "})", R"({"status":"ERRO","message":" "})"},
          {kCliente, "1", jsonErro(QString::fromUtf8("A resposta da integração trouxe o status \"ERRO\" sem mensagem.")),
           jsonErro(QString::fromUtf8("A resposta da integração trouxe o status \"ERRO\" sem mensagem."))}},
         kPendencias},
        {"no status nor message", 200, R"({"resultado":"feito"})", kForaDoPadrao,
         {{kCliente, "1", R"({"resultado":"feito"})", kForaDoPadrao}}, kPendencias},
        {"403 with empty body", 403, " ", jsonErro(QString::fromUtf8("403 : Permissão negada")),
         {{kCliente, "1", jsonErro(QString::fromUtf8("403 : Permissão negada")),
           jsonErro(QString::fromUtf8("403 : Permissão negada"))}},
         kPendencias},
        // An error status is never success: the result names it, the log keeps the body.
        {"404", 404, "Rota inexistente", "HTTP 404: Rota inexistente",
         {{kCliente, "1", "Rota inexistente", "Rota inexistente"}}, kPendencias},
        {"450", 450, R"({"erro":"?"})", R"(HTTP 450: {"erro":"?"})",
         {{"ERRO DESCONHECIDO", "1", R"({"erro":"?"})", R"({"erro":"?"})"}}, kPendencias},
        {"503", 503, "Fora do ar", "HTTP 503: Fora do ar", {{kServidor, "1", "Fora do ar", "Fora do ar"}}, kPendencias},
        {"500 saying OK", 500, "OK", "HTTP 500: OK", {{kServidor, "1", "OK", "OK"}}, kPendencias},
        {"302 saying OK", 302, "OK", "HTTP 302: OK", {{kCliente, "1", "OK", "OK"}}, kPendencias},
        {"404 saying OK", 404, "OK", "HTTP 404: OK", {{kCliente, "1", "OK", "OK"}}, kPendencias},
        {"502 with empty body", 502, "", QString::fromUtf8("HTTP 502: o serviço respondeu sem conteúdo."),
         {{kServidor, "1", "", ""}}, kPendencias},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec("DELETE FROM valna_mat.integracao_log");
        peer.answer(Peer::Script::json(c.status, c.body));
        EXPECT_EQ(publica(), c.resultado);

        const auto linhas = log();
        ASSERT_EQ(linhas.size(), c.linhas.size());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].situacao, c.linhas[i].situacao);
            EXPECT_EQ(linhas[i].resolve, c.linhas[i].resolve);
            EXPECT_EQ(linhas[i].jsonRetorno, c.linhas[i].retorno);
            EXPECT_EQ(linhas[i].mensagemRetorno, c.linhas[i].mensagem);
            EXPECT_EQ(linhas[i].identificador, QString::fromUtf8("INCLUSÃO"));
            EXPECT_EQ(linhas[i].chave, "7");
            EXPECT_EQ(linhas[i].idResolve, "");
        }
        EXPECT_EQ(recurso("ultima_mensagem"), c.ultimaMensagem);
    }
}

// Answers are bounded: past the limit the exchange fails and is logged as pending; within it,
// what the user reads and what the log keeps are cut to a readable length.
TEST_F(PostGrupo, LongAnswersAreRefusedOrCut)
{
    configura(peer.baseUrl());
    const ScopedEnv limite("VALNA_HTTP_MAX_ANSWER", "200000");
    Peer::Script grande = Peer::Script::json(200, std::string(200'001, ' '));
    grande.chunked = true;
    peer.answer(grande);
    const QString recusada = publica();
    EXPECT_EQ(recusada, QString::fromUtf8("A resposta do serviço passou do limite de 200000 bytes "
                                          "(VALNA_HTTP_MAX_ANSWER) e foi descartada."));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].situacao, kCliente);
    EXPECT_EQ(log()[0].jsonRetorno, jsonErro(recusada));

    db.exec("DELETE FROM valna_mat.integracao_log");
    peer.answer(Peer::Script::json(500, std::string(150'000, 'x')));
    const QString nota = QString::fromUtf8(" [… texto cortado: 150000 caracteres ao todo]");
    EXPECT_EQ(publica(), "HTTP 500: " + QString(1000, 'x') + nota);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].jsonRetorno, QString(64 * 1024, 'x') + nota);
}

TEST_F(PostGrupo, DocumentOnTheWireIsValidJsonForAnAwkwardName)
{
    const TestCertificates certs;
    const ScopedEnv ca("VALNA_HTTP_CA_FILE", certs.caFile());
    Peer seguro(&certs);
    configura(seguro.baseUrl() + "/");   // one "/" between base URL and service, not two
    const QString nome = QString::fromUtf8("Aço \"inox\" C:\\peças\r\nlinha 2");
    db.exec(QStringLiteral("UPDATE valna_mat.grupo SET nome = E'A\\u00e7o \"inox\" C:\\\\pe\\u00e7as\\r\\nlinha 2'"));

    EXPECT_EQ(publica(), "OK");
    EXPECT_EQ(integration::Conexao, nullptr);

    const auto got = seguro.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/grupos");
    EXPECT_EQ(got[0].header("Authorization"), "Basic dXN1YXJpbzpzM25oQCBzZWNyZXRh");   // usuario:s3nh@ secreta
    const std::string esperado =
        R"({"documento":"Grupos","operacao":"insert","id_integracao":7,"dados":{"codigo_familia":90,"codigo_grupo":7,"descricao":"Aço \"inox\" C:\\peças\r\nlinha 2"}})";
    EXPECT_EQ(got[0].body, esperado);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(got[0].body), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    EXPECT_EQ(doc.object()["dados"].toObject()["descricao"].toString(), nome);
    EXPECT_EQ(log().at(0).jsonEnvio, QString::fromStdString(esperado));
}

TEST_F(PostGrupo, ChangeIsPostedLikeAnInsert)
{
    configura(peer.baseUrl());
    EXPECT_EQ(publica("90", "7", "U"), "OK");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].method, "POST");
    EXPECT_NE(peer.received()[0].body.find(R"("operacao":"update")"), std::string::npos);
    EXPECT_EQ(log().at(0).identificador, QString::fromUtf8("ALTERAÇÃO"));
}

TEST_F(PostGrupo, FailuresOfTheExchange)
{
    const TestCertificates certs;
    Peer naoConfiavel(&certs);
    Peer lento;
    lento.answer(Peer::Script::delayed(std::chrono::seconds(30)));
    const ClosedPort fechada;
    const ScopedEnv timeout("VALNA_HTTP_TIMEOUT", "0.5");
    const struct {
        const char* caso;
        QString url;
        std::string mensagem;   // part of the result
        QString situacao;
        QString ultimaMensagem;
    } casos[] = {
        {"refused", QStringLiteral("http://127.0.0.1:%1").arg(fechada.port()), "Socket Error # 10061\nConnection refused",
         QString::fromUtf8("Conexão Recusada (Servidor não está online)"), QString::fromUtf8("Não Houve Integração")},
        {"time-out", lento.baseUrl(), "timed out", kCliente, kPendencias},
        {"untrusted certificate", naoConfiavel.baseUrl(), "certificate", kCliente, kPendencias},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        configura(c.url);
        const QString resultado = publica();
        EXPECT_TRUE(resultado.contains(QString::fromStdString(c.mensagem))) << resultado.toStdString();
        const auto linhas = log();
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].situacao, c.situacao);
        EXPECT_EQ(linhas[0].resolve, "1");
        EXPECT_EQ(linhas[0].jsonRetorno, jsonErro(resultado));
        EXPECT_EQ(recurso("ultima_mensagem"), c.ultimaMensagem);
    }
    EXPECT_TRUE(naoConfiavel.received().empty()) << "the document went to a peer nobody vouched for";
}

TEST_F(PostGrupo, NothingIsSentUnlessTheResourceIsFullyConfigured)
{
    EXPECT_EQ(publica(), "OK");   // the API has no URL yet
    configura(peer.baseUrl(), QStringLiteral("BrevimarWebhooks Homologação"));
    {
        const auto link = novoLink();
        integration::TConexao conexao(dataBase, *link);
        EXPECT_TRUE(conexao.RecursoHabilitado("brevimarwebhooks", "GRUPOS"));
        EXPECT_EQ(conexao.RetornaNomeServico("BrevimarWebhooks", "Grupos"), "grupos");
        EXPECT_EQ(conexao.RetornaNomeServico("BrevimarWebhooks", "Familias"), "Familias");
    }
    // Enabled by the part of the name, but the exchange wants the whole name.
    EXPECT_EQ(publica(), jsonErro(QString::fromUtf8("URL API não informado.")));
    for (const char* semUrl : {"NULL", "''", "'   '"}) {
        SCOPED_TRACE(semUrl);
        db.exec(QStringLiteral("UPDATE valna_mat.integracao_api SET url = %1").arg(QLatin1String(semUrl)));
        EXPECT_EQ(publica(), "OK");
    }
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(PostGrupo, GroupNotFound)
{
    configura(peer.baseUrl());
    EXPECT_EQ(publica("90", "sete"), QString::fromUtf8("Grupo não foi encontrado, Verifique."));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(PostGrupo, NewExchangeResolvesTheEarlierFailureOfItsKey)
{
    configura(peer.baseUrl());
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    publica();
    const QString ponteiro = recurso("ponteiro_integracao");
    EXPECT_NE(ponteiro, "");
    EXPECT_EQ(recurso("ultima_mensagem"), kPendencias);
    publica();
    publica();
    peer.answer(Peer::Script::json(200, R"({"status":"OK","message":"Gravado"})"));
    EXPECT_EQ(publica(), "OK");

    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[i].resolve, "0") << i;
        EXPECT_EQ(linhas[i].idResolve, linhas[i + 1].id) << i;
    }
    EXPECT_EQ(linhas[3].situacao, kConcluida);
    EXPECT_EQ(linhas[3].idResolve, "");
    // Exchanges that resolved earlier rows leave the resource as the first failure set it.
    EXPECT_EQ(recurso("ponteiro_integracao"), ponteiro);
    EXPECT_EQ(recurso("ultima_mensagem"), kPendencias);

    // Another key has a chain of its own.
    db.exec("INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 8, 'Porcas')");
    peer.answer(Peer::Script::json(503, "Fora do ar"));
    publica("90", "8");
    EXPECT_EQ(log().at(3).idResolve, "");
    EXPECT_EQ(log().at(4).resolve, "1");
}

TEST_F(PostGrupo, SessionThatCannotOpenIsRaisedWithoutItsSecrets)
{
    configura(peer.baseUrl());
    const QString senhaErrada = QStringLiteral("ERRADAERRADAERRADAERRADA12345");
    QStringList loginErrado = hostParams();
    loginErrado.replaceInStrings(QRegularExpression("^PASSWORD=.*"), "PASSWORD=" + senhaErrada);
    const struct { const char* caso; QStringList params; QString senhaDoPapel; } casos[] = {
        {"wrong login password", loginErrado, testsupport::TestDatabase::rolePassword()},
        {"wrong role password", hostParams(), senhaErrada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        integration::TGrupo publicador(
            dataBase, std::make_shared<integration::ServiceLink>(c.params, c.senhaDoPapel));
        try {
            publicador.Post_Grupo("90", "7", "I", "N");
            ADD_FAILURE() << "a session that cannot open must be raised";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(senhaErrada), -1) << e.what();
        }
        EXPECT_EQ(integration::Conexao, nullptr);
    }
    EXPECT_TRUE(peer.received().empty());
}
