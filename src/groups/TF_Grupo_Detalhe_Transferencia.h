#pragma once

#include "framework/TF_DetailGrid5.h"
#include "ui/Captions.h"

#include <QVariant>
#include <memory>

// One transfer parameter set of a product group: for a company, the category of the output
// sales order and the carrier. The main table is the transfer list of the group detail form;
// a saved row is written at once, whatever becomes of the group's own pending changes.
class TF_Grupo_Detalhe_Transferencia : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Grupo_Detalhe_Transferencia(db::Query& transferencia, QWidget* parent = nullptr);
    ~TF_Grupo_Detalhe_Transferencia() override;

    // A carrier is used only while its entity is active. One whose entity cannot be found (no
    // entity reference, or no such carrier) is refused the same way: the user is told and the
    // action stops silently.
    static void checkCarrierEntity(const QVariant& transportadora);

protected:
    void retranslateUi();

private:
    // The fixed texts of the form.
    ui::Captions m_captions{staticMetaObject.className()};
    void DBEdit3Exit();

    db::Query& m_record;

    // The controls, as the form lays them out.
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
