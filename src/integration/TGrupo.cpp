/*
 * Ties a Publication to the group resource at construction and forwards posts to it, keeping no
 * other state here.
 */
#include "integration/TGrupo.h"

namespace integration {

TGrupo::TGrupo(db::Connection& dataBase, std::shared_ptr<ServiceLink> link, QObject* parent)
    : QObject(parent), m_publication(dataBase, std::move(link), groupResource())
{
}

TGrupo::~TGrupo() = default;

QString TGrupo::Post_Grupo(const QString& ACodigo_Familia, const QString& ACodigo_Grupo,
                           const QString& AOperacao, const QString& AJsonRetorno,
                           const QString& AMetodoLog)
{
    // Family comes before group in the key list; the group code alone is the log key.
    return m_publication.post({ACodigo_Familia, ACodigo_Grupo}, ACodigo_Grupo, AOperacao, AJsonRetorno, AMetodoLog);
}

} // namespace integration
