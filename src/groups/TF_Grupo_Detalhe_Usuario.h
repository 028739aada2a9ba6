#pragma once

#include "framework/TF_DetailGrid2.h"

class QGroupBox;

namespace ui {
class DBCheckBox;
class DBEdit;
}

// One user of a product group: which database user it is and which of six permissions the
// user has on the group's products. The main table is the users list of the group detail form.
class TF_Grupo_Detalhe_Usuario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Detalhe_Usuario(db::Query& usuario, QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1;
    QToolButton* b_Usuario;
    QGroupBox* GroupBox1;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBCheckBox* DBCheckBox2;
    ui::DBCheckBox* DBCheckBox3;
    ui::DBCheckBox* DBCheckBox4;
    ui::DBCheckBox* DBCheckBox5;
    ui::DBCheckBox* DBCheckBox6;

protected:
    void FormShow() override;

private:
    void b_UsuarioClick();
};
