#pragma once

#include "framework/TF_DetailGrid2.h"
#include "ui/Captions.h"

#include <memory>

// One user of a product group: which database user it is and which of six permissions the
// user has on the group's products. The main table is the users list of the group detail form.
class TF_Grupo_Detalhe_Usuario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Detalhe_Usuario(db::Query& usuario, QWidget* parent = nullptr);
    ~TF_Grupo_Detalhe_Usuario() override;

protected:
    void retranslateUi();
    void prepareShow() override;

private:
    // The fixed texts of the form.
    ui::Captions m_captions{staticMetaObject.className()};
    void b_UsuarioClick();

    // The controls, as the form lays them out.
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
