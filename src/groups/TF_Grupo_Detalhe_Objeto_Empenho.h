#pragma once

#include "framework/TF_DetailGrid2.h"
#include "ui/Captions.h"

#include <memory>

// One pair of the group's cost-object commitments: the cost object and the commitment charged
// when the group's products are consumed for it. Neither code is checked here: the database
// decides.
class TF_Grupo_Detalhe_Objeto_Empenho : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // lista is the group's list of pairs, whose current row the form edits.
    TF_Grupo_Detalhe_Objeto_Empenho(db::Query& lista, QWidget* parent);
    ~TF_Grupo_Detalhe_Objeto_Empenho() override;

protected:
    void retranslateUi();
    void prepareShow() override;

private:
    // The fixed texts of the form.
    ui::Captions m_captions{staticMetaObject.className()};
    void b_Objeto_CustoClick();
    void DBEdit1Exit();
    void B_EmpenhoClick();
    void DBEdit2Exit();

    // The controls, as the form lays them out.
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
