#pragma once

#include "integration/HttpClient.h"
#include "integration/JsonText.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace integration {

class ServiceLink;

// Publishes a product group to the outside service configured under the API
// "BrevimarWebhooks" and the resource "Grupos".
class TGrupo : public QObject {
    Q_OBJECT
public:
    // dataBase is the host's session ("Data_Base"), where the group is read back; the link
    // carries the integration's own session and HTTP client from one publication to the next.
    TGrupo(db::Connection& dataBase, std::shared_ptr<ServiceLink> link, QObject* parent = nullptr);
    ~TGrupo() override;

    // How the exchange waits for the service (see ExchangeWait); here and now when none is set.
    void setExchangeWait(ExchangeWait wait) { m_wait = std::move(wait); }

    // What the last Post_Grupo came to, for callers that react to it; its text is for the user.
    enum class Outcome {
        Published,       // the service accepted the document
        Off,             // the resource is not configured: nothing was sent ("OK")
        GroupNotFound,   // the group is not in the database: nothing was sent
        Failed,          // the exchange failed or the service refused
    };
    Outcome outcome() const { return m_outcome; }

    // Reads the group back, builds its document and posts it. Returns "OK", or the text of
    // what went wrong. Only a failure to open the integration session or to ask whether the
    // resource is enabled is raised. The log word follows AMetodoLog when one is given (a
    // republication continuing the chain of a pending row), AOperacao otherwise.
    QString Post_Grupo(const QString& ACodigo_Familia, const QString& ACodigo_Grupo,
                       const QString& AOperacao, const QString& AJsonRetorno,
                       const QString& AMetodoLog = {});

    // A publication the service accepted inside a save that has not ended yet: the caller says
    // how the save ended. Stored, nothing more is due; undone, the service holds a change the
    // database does not, and a pending row of the key says so (never raised).
    bool deliveryPending() const { return m_delivered.has_value(); }
    // What Post_Grupo says when the group is not in the database.
    static QString grupoNaoEncontrado();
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
    std::unique_ptr<db::Query> m_grupo;   // the group query "TGrupo"
    std::optional<Delivery> m_delivered;
    ExchangeWait m_wait;
    Outcome m_outcome = Outcome::Failed;
};

} // namespace integration
