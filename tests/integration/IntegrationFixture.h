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
struct LoggedRow {
    QString id, identifier, key, situation, jsonSent, jsonReturned, returnMessage,
        resolve, idResolve;
};

// A fresh host database with the group 90/7, the host's session attached as "Data_Base", and
// an HTTP peer. configure() points the API "BrevimarWebhooks" and its resource "Grupos" (service
// "grupos") at a URL.
class IntegrationFixture : public ::testing::Test {
protected:
    static constexpr const char* kApiPassword = "s3nh@ secreta";

    void SetUp() override;
    void TearDown() override;

    QStringList hostParams() const;
    // A link of its own (own session, HTTP client) with the host's parameters.
    std::shared_ptr<integration::ServiceLink> newLink() const;
    void configure(const QString& url, const QString& apiName = QStringLiteral("BrevimarWebhooks"));
    // One publication through a link of its own.
    QString publish(const QString& family = QStringLiteral("90"),
                    const QString& group = QStringLiteral("7"), const QString& operation = QStringLiteral("I"));
    std::vector<LoggedRow> log();
    QString resource(const QString& column);
    // The error document the integration returns and logs for a failure, its message as JSON
    // writes it (a quote as \").
    static QString errorJson(const QString& message);

    testsupport::TestDatabase db;
    db::Connection dataBase{QStringLiteral("Data_Base")};
    Peer peer;

private:
    testsupport::Session m_host;
};

} // namespace testintegration
