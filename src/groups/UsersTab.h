#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

class QToolButton;
class QWidget;
class TF_Grupo_Detalhe_Usuario;

namespace framework {
class DetailForm;
}

namespace ui {
class DBGrid;
}

namespace groups {

// The "Usuários" tab of the group detail form: who may work with the group's products and with
// which permissions. A user is added, changed and removed through the user subform, which
// writes the row at once.
class UsersTab : public QObject {
    Q_OBJECT
public:
    // Fills the tab page and attaches the detail form's grid menu; form is the group detail
    // form, whose main table is the group. The subform is created here, owned by form.
    UsersTab(framework::DetailForm& form, db::Connection& connection, QWidget& aba);

    db::UpdateSql Upd_Usuario;
    db::Query Q_Usuario;
    ui::DBGrid* DBGrid1;
    QToolButton* b_adiciona;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    TF_Grupo_Detalhe_Usuario* F_Grupo_Detalhe_Usuario;

    // The list of the group's current record, read again.
    void reopen();

    void b_adicionaClick();
    void add();
    void modify();
    void remove();

private:
    void createQuery();
    void createGrid(QWidget& aba);
    void Q_UsuarioAfterInsert(db::Query& q);
    void Q_UsuarioBeforePost(db::Query& q);

    framework::DetailForm& m_form;
};

} // namespace groups
