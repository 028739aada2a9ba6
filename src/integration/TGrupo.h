#pragma once

#include "integration/Publication.h"

#include <QObject>
#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace integration {

class ServiceLink;

// Publishes a product group to the outside service configured under the API
// "BrevimarWebhooks" and the resource "Grupos" (groupResource()).
class TGrupo : public QObject {
    Q_OBJECT
public:
    // dataBase is the host's session ("Data_Base"), where the group is read back; the link
    // carries the integration's own session and HTTP client from one publication to the next.
    TGrupo(db::Connection& dataBase, std::shared_ptr<ServiceLink> link, QObject* parent = nullptr);
    ~TGrupo() override;

    // How the exchange waits for the service (see ExchangeWait); here and now when none is set.
    void setExchangeWait(ExchangeWait wait) { m_publication.setExchangeWait(std::move(wait)); }

    // What the last Post_Grupo came to, for callers that react to it; its text is for the user.
    using Outcome = Publication::Outcome;
    Outcome outcome() const { return m_publication.outcome(); }

    // Reads the group back, builds its document and posts it, logged under the group code as
    // given. Returns "OK", or the text of what went wrong ("Grupo não foi encontrado,
    // Verifique." when the group is not in the database); see Publication::post.
    QString Post_Grupo(const QString& ACodigo_Familia, const QString& ACodigo_Grupo,
                       const QString& AOperacao, const QString& AJsonRetorno,
                       const QString& AMetodoLog = {});

    // See Publication: a delivery inside a save that has not ended yet.
    bool deliveryPending() const { return m_publication.deliveryPending(); }
    void confirmStored() { m_publication.confirmStored(); }
    void reportNotStored(const QString& cause) { m_publication.reportNotStored(cause); }

private:
    Publication m_publication;
};

} // namespace integration
