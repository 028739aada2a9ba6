/*
 * Configures a database connection from the host's parameters and creates an HTTP client when one
 * is first asked for. The constructor only prepares: session() opens the connection, and the
 * afterConnect hook then enables the role. The secret is kept for http() and, with the other
 * arguments, for madeFor to compare.
 */
#include "integration/ServiceLink.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "integration/HttpClient.h"

namespace integration {
namespace {

// The first line whose name matches wins, ignoring case and blanks around the name. The value is
// everything after the first equals sign, untouched: "User Name =a=b" gives "a=b". A missing name
// gives an empty value.
QString parameterValue(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

} // namespace

ServiceLink::ServiceLink(const QStringList& hostParams, const QString& rolePassword, const QByteArray& signingSecret)
    : m_hostParams(hostParams)
    , m_rolePassword(rolePassword)
    , m_signingSecret(signingSecret)
    , m_session(std::make_unique<db::Connection>(QStringLiteral("Conexao")))
{
    QStringList params;
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"})
        params << QLatin1String(name) + QLatin1Char('=') + parameterValue(hostParams, QLatin1String(name));
    m_session->setParams(params);
    m_session->setReconnectOnce(true);
    // The hook holds its own copy of the password, since the constructor's argument may be gone
    // when a later connect runs it.
    m_session->afterConnect = [rolePassword](db::Connection& c) {
        db::Query role(c);
        role.setSqlText(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + rolePassword);
        role.execSql();
    };
}

ServiceLink::~ServiceLink() = default;

db::Connection& ServiceLink::session()
{
    m_session->open();   // nothing when it is open already
    return *m_session;
}

HttpClient& ServiceLink::http()
{
    if (!m_http) {
        HttpSettings settings = HttpSettings::fromEnvironment();
        // Set after the environment is read, so the link's secret replaces whatever the settings
        // held.
        settings.signingSecret = m_signingSecret;
        m_http = std::make_unique<HttpClient>(std::move(settings));
    }
    return *m_http;
}

bool ServiceLink::madeFor(const QStringList& hostParams, const QString& rolePassword,
                          const QByteArray& signingSecret) const
{
    return m_hostParams == hostParams && m_rolePassword == rolePassword && m_signingSecret == signingSecret;
}

} // namespace integration
