#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "groups/ListTab.h"

#include <QObject>
#include <memory>

class QWidget;
class TF_Grupo_Detalhe_Usuario;

namespace framework {
class DetailForm;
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

    // The list of the group's current record, read again.
    void reopen();

private:
    void createQuery();
    ListTabDescriptor listDescriptor();
    void b_adicionaClick();
    void add();
    void modify();
    void remove();
    void Q_UsuarioAfterInsert(db::Query& q);
    void Q_UsuarioBeforePost(db::Query& q);

    framework::DetailForm& m_form;
    db::UpdateSql Upd_Usuario;
    db::Query Q_Usuario;
    std::unique_ptr<ListTab> m_list;
    TF_Grupo_Detalhe_Usuario* F_Grupo_Detalhe_Usuario;
};

} // namespace groups
