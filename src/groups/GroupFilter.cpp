/*
 * Builds the family-and-group statement and the box of radios that chooses its filters. The
 * material changes the text of the statement, while the activity only changes the value of :ATIVO,
 * which activityParam supplies. A caller reads activity() and material() after changed() and
 * builds and binds from them.
 */
#include "groups/GroupFilter.h"

#include "groups/Controls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace groups {

QString familyGroupList(GroupMaterial material)
{
    // With :ATIVO at 2 the DECODE compares the status with itself, so every group passes. With 1
    // or 0 it compares with that value: a null status becomes 1, which passes for 1 and fails for
    // 0.
    QString sql = QStringLiteral(
        "SELECT /*PRG # 1672*/ F.CODIGO_FAMILIA, F.NOME NOME_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO\n"
        "FROM VALNA_MAT.FAMILIA F, VALNA_MAT.GRUPO G\n"
        "WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA\n"
        "  AND NVL(G.ATIVO, 1) = DECODE(:ATIVO, 2, NVL(G.ATIVO, 1), :ATIVO)\n");
    // EXISTS keeps a group to one row however many materials it has. A group with both kinds is
    // listed under either choice, and one with no materials only under All.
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
    // This must stay the value the DECODE in familyGroupList tests for.
    return 2;
}

GroupFilterBox::GroupFilterBox(const char* objectName, GroupMaterial initial, QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    RDAtivos = control<QRadioButton>("RDAtivos", this);
    RDInativos = control<QRadioButton>("RDInativos", this);
    RDTodosAtivos = control<QRadioButton>("RDTodosAtivos", this);
    RDMateriais = control<QRadioButton>("RDMateriais", this);
    RDProdutos = control<QRadioButton>("RDProdutos", this);
    RDTodosMatProd = control<QRadioButton>("RDTodosMatProd", this);
    m_statusLabel = new QLabel(this);
    m_materialLabel = new QLabel(this);
    auto* grade = new QGridLayout(this);
    grade->addWidget(m_statusLabel, 0, 0);
    grade->addWidget(m_materialLabel, 1, 0);
    QRadioButton* linhas[2][3] = {{RDAtivos, RDInativos, RDTodosAtivos}, {RDMateriais, RDProdutos, RDTodosMatProd}};
    for (int r = 0; r < 2; ++r) {
        // Each row needs its own button group: the six radios share a parent, and Qt would
        // otherwise let only one of them be checked.
        auto* grupo = new QButtonGroup(this);
        for (int c = 0; c < 3; ++c) {
            grupo->addButton(linhas[r][c]);
            grade->addWidget(linhas[r][c], r, c + 1);
            // The clicked signal does not fire on setChecked, so the initial choice below emits no
            // changed().
            connect(linhas[r][c], &QRadioButton::clicked, this, &GroupFilterBox::changed);
        }
    }
    RDAtivos->setChecked(true);
    (initial == GroupMaterial::Products        ? RDProdutos
     : initial == GroupMaterial::All           ? RDTodosMatProd
                                               : RDMateriais)->setChecked(true);
    retranslate();
}

GroupActivity GroupFilterBox::activity() const
{
    // Active is what remains when neither of the other two is checked.
    return RDInativos->isChecked() ? GroupActivity::Inactive : RDTodosAtivos->isChecked() ? GroupActivity::All
                                                                                          : GroupActivity::Active;
}

GroupMaterial GroupFilterBox::material() const
{
    return RDProdutos->isChecked()    ? GroupMaterial::Products
           : RDMateriais->isChecked() ? GroupMaterial::MaterialsAndServices
                                      : GroupMaterial::All;
}

void GroupFilterBox::retranslate()
{
    // Only texts are set here, so calling it again for another language keeps the user's choices.
    setTitle(tr("Filtrar Grupos"));
    m_statusLabel->setText(tr("Situação"));
    m_materialLabel->setText(tr("Relacionados à: "));
    RDAtivos->setText(tr("Ativos"));
    RDInativos->setText(tr("Inativos"));
    RDTodosAtivos->setText(tr("Todos"));
    RDMateriais->setText(tr("Materiais/Serviços"));
    RDProdutos->setText(tr("Produtos"));
    RDTodosMatProd->setText(tr("Todos"));
}

} // namespace groups
