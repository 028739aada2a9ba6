#include "IntegrationFixture.h"

#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"

#include <libpq-fe.h>

namespace testintegration {

void IntegrationFixture::SetUp()
{
    db.exec(QStringLiteral("INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES (90, 'Família de teste');"
                           "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 7, 'Parafusos')"));
    m_host = db.hostSession();
    dataBase.attach(m_host.get());
}

void IntegrationFixture::TearDown()
{
    dataBase.detach();
    m_host = {};
}

QStringList IntegrationFixture::hostParams() const
{
    return {QStringLiteral("SERVER NAME=") + db.serverName(),
            QStringLiteral("USER NAME=") + testsupport::TestDatabase::defaultLogin(),
            QStringLiteral("PASSWORD=") + testsupport::TestDatabase::userPassword(),
            QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=1")};
}

std::shared_ptr<integration::ServiceLink> IntegrationFixture::newLink() const
{
    return std::make_shared<integration::ServiceLink>(hostParams(), testsupport::TestDatabase::rolePassword());
}

void IntegrationFixture::configure(const QString& url, const QString& apiName)
{
    db.exec(QStringLiteral("DELETE FROM valna_mat.integracao_log; DELETE FROM valna_mat.integracao_recurso;"
                           "DELETE FROM valna_mat.integracao_api;"
                           "INSERT INTO valna_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                           " VALUES (1, '%1', '%2', ' usuario ', ' %3 ');"
                           "INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                           " nome_recurso, stored_procedure) VALUES (1, 1, 'Grupos', 'grupos')")
                .arg(apiName, url, QLatin1String(kApiPassword)));
}

QString IntegrationFixture::publish(const QString& family, const QString& group, const QString& operation)
{
    integration::TGrupo publisher(dataBase, newLink());
    return publisher.Post_Grupo(family, group, operation, QStringLiteral("N"));
}

std::vector<LoggedRow> IntegrationFixture::log()
{
    PGresult* r = PQexec(db.admin(),
                         "SELECT id_integracao_log, identificador, chave, situacao, json_envio, json_retorno,"
                         " mensagem_retorno, resolve_integracao, id_resolve_integracao"
                         " FROM valna_mat.integracao_log ORDER BY id_integracao_log");
    std::vector<LoggedRow> rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        const auto v = [&](int c) { return QString::fromUtf8(PQgetvalue(r, i, c)); };
        rows.push_back({v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)});
    }
    PQclear(r);
    for (const LoggedRow& row : rows)
        for (const QString& text : {row.jsonSent, row.jsonReturned, row.returnMessage})
            EXPECT_FALSE(text.contains(QLatin1String("s3nh@"))) << "the API password was logged";
    return rows;
}

QString IntegrationFixture::resource(const QString& column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM valna_mat.integracao_recurso WHERE id_integracao_recurso = 1")
                         .arg(column));
}

QString IntegrationFixture::errorJson(const QString& message)
{
    return QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"%1"})").arg(message);
}

} // namespace testintegration
