#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
}

namespace integration {

class HttpClient;

// What the integration keeps from one exchange to the next: its own database session beside
// the host's, and one HTTP client whose connection to the service stays open between
// exchanges.
//
// The session is made from four of the host's parameters (SERVER NAME, USER NAME, PASSWORD,
// DEFAULT COMPANY), opened on first use with the role enabled, and opened again by itself
// (role included) when its link was lost. Every change on it commits at once unless a
// transaction is started, so the integration log stays even when the host rolls its work back.
// With a signing secret, every document the client sends is signed (HttpSettings).
class ServiceLink {
public:
    ServiceLink(const QStringList& hostParams, const QString& rolePassword, const QByteArray& signingSecret = {});
    ~ServiceLink();
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    // The own session, open. Throws the database error when it cannot be opened or the role
    // not enabled; the password never shows in it.
    db::Connection& session();
    // The HTTP client; its limits come from the environment when it is first used.
    HttpClient& http();

    // Whether it was made for these parameters (a new DBSync may bring others).
    bool madeFor(const QStringList& hostParams, const QString& rolePassword,
                 const QByteArray& signingSecret = {}) const;

private:
    QStringList m_hostParams;
    QString m_rolePassword;
    QByteArray m_signingSecret;
    std::unique_ptr<db::Connection> m_session;
    std::unique_ptr<HttpClient> m_http;
};

} // namespace integration
