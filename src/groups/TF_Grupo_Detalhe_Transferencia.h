#pragma once

#include "framework/TF_DetailGrid5.h"

#include <QVariant>

namespace ui {
class DBEdit;
class DBText;
}

// One transfer parameter set of a product group: for a company, the category of the output
// sales order and the carrier. The main table is the transfer list of the group detail form;
// a saved row is written at once, whatever becomes of the group's own pending changes.
class TF_Grupo_Detalhe_Transferencia : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Grupo_Detalhe_Transferencia(db::Query& transferencia, QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1;
    QToolButton* b_Empresa;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit2;
    QToolButton* b_Categoria;
    ui::DBText* DBText2;
    ui::DBEdit* DBEdit3;
    QToolButton* b_Transportadora;
    ui::DBText* DBText3;

    // A carrier is used only while its entity is active. One whose entity cannot be found (no
    // entity reference, or no such carrier) is refused the same way: the user is told and the
    // action stops silently.
    static void checkCarrierEntity(const QVariant& transportadora);

private:
    void DBEdit3Exit();

    db::Query& m_record;
};
