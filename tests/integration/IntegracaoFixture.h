#pragma once

#include "Peer.h"
#include "support/QtPrinters.h"
#include "db/Connection.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace integration {
class ServiceLink;
}

namespace testintegration {

// One row of valna_mat.integracao_log, as text.
struct LinhaLog {
    QString id, identificador, chave, situacao, jsonEnvio, jsonRetorno, mensagemRetorno,
        resolve, idResolve;
};

// A fresh host database with the group 90/7, the host's session attached as "Data_Base", and
// an HTTP peer. configura() points the API "BrevimarWebhooks" and its resource "Grupos" (service
// "grupos") at a URL.
class IntegracaoFixture : public ::testing::Test {
protected:
    static constexpr const char* kSenhaApi = "s3nh@ secreta";

    void SetUp() override;
    void TearDown() override;

    QStringList hostParams() const;
    // A link of its own (own session, HTTP client) with the host's parameters.
    std::shared_ptr<integration::ServiceLink> novoLink() const;
    void configura(const QString& url, const QString& nomeApi = QStringLiteral("BrevimarWebhooks"));
    // One publication through a link of its own.
    QString publica(const QString& familia = QStringLiteral("90"),
                    const QString& grupo = QStringLiteral("7"), const QString& operacao = QStringLiteral("I"));
    std::vector<LinhaLog> log();
    QString recurso(const QString& coluna);
    // The error document the integration returns and logs for a failure.
    static QString jsonErro(const QString& mensagem);

    testsupport::TestDatabase db;
    db::Connection dataBase{QStringLiteral("Data_Base")};
    Peer peer;

private:
    testsupport::Session m_host;
};

} // namespace testintegration
