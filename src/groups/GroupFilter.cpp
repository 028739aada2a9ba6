#include "groups/GroupFilter.h"

namespace groups {

QString familyGroupList(GroupMaterial material)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG # 1672*/ F.CODIGO_FAMILIA, F.NOME NOME_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO\n"
        "FROM VALNA_MAT.FAMILIA F, VALNA_MAT.GRUPO G\n"
        "WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA\n"
        "  AND NVL(G.ATIVO, 1) = DECODE(:ATIVO, 2, NVL(G.ATIVO, 1), :ATIVO)\n");
    if (material != GroupMaterial::All)
        sql += QStringLiteral("  AND EXISTS (SELECT 1 FROM VALNA_MAT.V_Material M WHERE M.codigo_grupo = G.CODIGO_GRUPO\n"
                              "   AND M.codigo_familia = F.CODIGO_FAMILIA AND M.tipo_material %1)\n")
                   .arg(material == GroupMaterial::Products ? QStringLiteral("= 'P'") : QStringLiteral("<> 'P'"));
    return sql + QStringLiteral("ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO");
}

double activityParam(GroupActivity activity)
{
    switch (activity) {
    case GroupActivity::Active:
        return 1;
    case GroupActivity::Inactive:
        return 0;
    case GroupActivity::All:
        break;
    }
    return 2;
}

} // namespace groups
