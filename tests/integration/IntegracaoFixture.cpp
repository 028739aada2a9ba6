#include "IntegracaoFixture.h"

#include "integration/JsonText.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <libpq-fe.h>

namespace testintegration {

void IntegracaoFixture::SetUp()
{
    db.exec(QStringLiteral("INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (90, 'Família de teste');"
                           "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 7, 'Parafusos')"));
    m_host = db.hostSession();
    dataBase.attach(m_host.get());
}

void IntegracaoFixture::TearDown()
{
    dataBase.detach();
    m_host = {};
}

QStringList IntegracaoFixture::hostParams() const
{
    return {QStringLiteral("SERVER NAME=") + db.serverName(),
            QStringLiteral("USER NAME=") + testsupport::TestDatabase::defaultLogin(),
            QStringLiteral("PASSWORD=") + testsupport::TestDatabase::userPassword(),
            QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=1")};
}

std::shared_ptr<integration::ServiceLink> IntegracaoFixture::novoLink() const
{
    return std::make_shared<integration::ServiceLink>(hostParams(), testsupport::TestDatabase::rolePassword());
}

void IntegracaoFixture::configura(const QString& url, const QString& nomeApi)
{
    db.exec(QStringLiteral("DELETE FROM valna_mat.integracao_log; DELETE FROM valna_mat.integracao_recurso;"
                           "DELETE FROM valna_mat.integracao_api;"
                           "INSERT INTO valna_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                           " VALUES (1, '%1', '%2', ' usuario ', ' %3 ');"
                           "INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                           " nome_recurso, stored_procedure) VALUES (1, 1, 'Grupos', 'grupos')")
                .arg(nomeApi, url, QLatin1String(kSenhaApi)));
}

QString IntegracaoFixture::publica(const QString& familia, const QString& grupo, const QString& operacao)
{
    integration::TGrupo publicador(dataBase, novoLink());
    return publicador.Post_Grupo(familia, grupo, operacao, QStringLiteral("N"));
}

std::vector<LinhaLog> IntegracaoFixture::log()
{
    PGresult* r = PQexec(db.admin(),
                         "SELECT id_integracao_log, identificador, chave, situacao, json_envio, json_retorno,"
                         " mensagem_retorno, resolve_integracao, id_resolve_integracao"
                         " FROM valna_mat.integracao_log ORDER BY id_integracao_log");
    std::vector<LinhaLog> rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        const auto v = [&](int c) { return QString::fromUtf8(PQgetvalue(r, i, c)); };
        rows.push_back({v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)});
    }
    PQclear(r);
    for (const LinhaLog& row : rows)
        for (const QString& text : {row.jsonEnvio, row.jsonRetorno, row.mensagemRetorno})
            EXPECT_FALSE(text.contains(QLatin1String("s3nh@"))) << "the API password was logged";
    return rows;
}

QString IntegracaoFixture::recurso(const QString& coluna)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM valna_mat.integracao_recurso WHERE id_integracao_recurso = 1")
                         .arg(coluna));
}

QString IntegracaoFixture::jsonErro(const QString& mensagem)
{
    integration::Json erro = integration::Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = mensagem.toStdString();
    return integration::compactJson(erro);
}

} // namespace testintegration
