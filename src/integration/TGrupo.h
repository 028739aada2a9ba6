#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
class Query;
}

namespace integration {

// Publishes a product group to the outside service configured under the API
// "BrevimarWebhooks" and the resource "Grupos".
class TGrupo : public QObject {
    Q_OBJECT
public:
    // dataBase is the host's session ("Data_Base"), where the group is read back; hostParams
    // and rolePassword open the integration's own session for each publication.
    TGrupo(db::Connection& dataBase, const QStringList& hostParams, const QString& rolePassword,
           QObject* parent = nullptr);
    ~TGrupo() override;

    // Reads the group back, builds its document and posts it. Returns "OK", or the text of
    // what went wrong. Only a failure to open the integration session or to ask whether the
    // resource is enabled is raised.
    QString Post_Grupo(const QString& ACodigo_Familia, const QString& ACodigo_Grupo,
                       const QString& AOperacao, const QString& AJsonRetorno);

private:
    db::Connection& m_dataBase;
    QStringList m_hostParams;
    QString m_rolePassword;
    std::unique_ptr<db::Query> m_grupo;   // the group query "TGrupo"
};

} // namespace integration
