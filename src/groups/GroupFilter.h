#pragma once

#include <QGroupBox>
#include <QString>

class QLabel;
class QRadioButton;

namespace groups {

// The filters of a family-and-group list: by status and by the kind of material the group has.
enum class GroupActivity { Active, Inactive, All };
enum class GroupMaterial { MaterialsAndServices, Products, All };

// The families and groups the filters let through, in family and group order: CODIGO_FAMILIA,
// NOME_FAMILIA, CODIGO_GRUPO, NOME_GRUPO. Binds :ATIVO (activityParam). A group without a status
// counts as active.
QString familyGroupList(GroupMaterial material);
double activityParam(GroupActivity activity);

// The two rows of radios that choose the filters, "Filtrar Grupos"; active groups of the given
// kind at first.
class GroupFilterBox : public QGroupBox {
    Q_OBJECT
public:
    GroupFilterBox(const char* objectName, GroupMaterial initial, QWidget* parent);

    GroupActivity activity() const;
    GroupMaterial material() const;
    // The captions.
    void retranslate();

signals:
    // The user chose another filter.
    void changed();

private:
    QLabel* m_statusLabel;
    QLabel* m_materialLabel;
    QRadioButton* RDAtivos;
    QRadioButton* RDInativos;
    QRadioButton* RDTodosAtivos;
    QRadioButton* RDMateriais;
    QRadioButton* RDProdutos;
    QRadioButton* RDTodosMatProd;
};

} // namespace groups
