/*
 * Describes the product groups as constant data from which a publication takes its statement,
 * parameters and messages.
 */
#include "integration/Resource.h"

namespace integration {

const Resource& groupResource()
{
    // Built on the first call and kept until the process ends, so Publication can hold a reference
    // to it. Publication::post binds keyParts by position: family first, then group.
    static const Resource grupos{
        .api = QStringLiteral("BrevimarWebhooks"),
        .name = QStringLiteral("Grupos"),
        .select = {QStringLiteral("SELECT codigo_familia \"codigo_familia\", codigo_grupo \"codigo_grupo\", nome \"descricao\""),
                   QStringLiteral("  FROM VALNA_MAT.grupo"), QStringLiteral(" WHERE codigo_grupo = :codigo_grupo"),
                   QStringLiteral("   AND codigo_familia = :codigo_familia")},
        .keyParts = {QStringLiteral("codigo_familia"), QStringLiteral("codigo_grupo")},
        .documentId = QStringLiteral("codigo_grupo"),
        .notFound = QStringLiteral("Grupo não foi encontrado, Verifique."),
    };
    return grupos;
}

} // namespace integration
