#pragma once

#include "integration/HttpClient.h"
#include "integration/JsonText.h"
#include "integration/Resource.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace integration {

class ServiceLink;
class TConexao;

// Publishes records of one resource: reads the record back, builds its document and posts it
// through a TConexao made for the one exchange, which the module-wide Conexao names meanwhile.
class Publication {
public:
    // dataBase is the host's session ("Data_Base"), where the record is read back; the link
    // carries the integration's own session and HTTP client from one publication to the next.
    Publication(db::Connection& dataBase, std::shared_ptr<ServiceLink> link, const Resource& resource);
    ~Publication();
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;

    // How the exchange waits for the service (see ExchangeWait); here and now when none is set.
    void setExchangeWait(ExchangeWait wait) { m_wait = std::move(wait); }

    // What the last post came to, for callers that react to it; its text is for the user.
    enum class Outcome {
        Published,        // the service accepted the document
        Off,              // the resource is not configured: nothing was sent ("OK")
        RecordNotFound,   // the record is not in the database: nothing was sent
        Failed,           // the exchange failed or the service refused
        Queued,           // the API delivers later: the document waits in the log, in the
                          // caller's transaction, to be delivered after its commit
    };
    Outcome outcome() const { return m_outcome; }

    // Reads the record of key (the values of the resource's key parts, numbers as text) and
    // posts its document, logged under logKey. Returns "OK", or the text of what went wrong.
    // Only a failure to open the integration session or to ask whether the resource is
    // enabled is raised. The log word follows AMetodoLog when one is given (a republication
    // continuing the chain of a pending row), AOperacao otherwise.
    QString post(const QStringList& key, const QString& logKey, const QString& AOperacao,
                 const QString& AJsonRetorno, const QString& AMetodoLog = {});

    // A document the service accepted inside a save that has not ended yet: the caller says
    // how the save ended. Stored, nothing more is due; undone, the service holds a change the
    // database does not, and a pending row of the key says so (never raised).
    bool deliveryPending() const { return m_delivered.has_value(); }
    void confirmStored();
    void reportNotStored(const QString& cause);

private:
    struct Delivery {
        QString service;
        QString logOperation;
        QString key;
        Json document;
    };

    db::Connection& m_dataBase;
    std::shared_ptr<ServiceLink> m_link;
    const Resource& m_resource;
    std::unique_ptr<db::Query> m_record;
    std::optional<Delivery> m_delivered;
    ExchangeWait m_wait;
    Outcome m_outcome = Outcome::Failed;
    bool m_wasOn = true;   // the resource was on at the last publication

    bool resourceOn(TConexao& conexao);
};

} // namespace integration
