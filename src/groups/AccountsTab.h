#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TF_Grupo_Detalhe_Conta;

namespace framework {
class DetailForm;
}

namespace ui {
class DBGrid;
}

namespace groups {

// The accounts-by-company list of the "Contabilidade" tab: one record per company with the
// accounts and histories of the group's postings. A record is added and changed in the account
// subform, which writes it at once.
class AccountsTab : public QObject {
    Q_OBJECT
public:
    // Fills the panel; form is the group detail form, whose main table is the group. The
    // subform is created here, owned by form.
    AccountsTab(framework::DetailForm& form, db::Connection& connection, QWidget& painel);

    db::UpdateSql Upd_GrupoConta;
    db::Query Q_GrupoConta;
    ui::DBGrid* DBGrid4;
    QToolButton* b_AdicionaConta;
    QToolButton* b_ModificaConta;
    QToolButton* b_ExcluiConta;
    QMenu* PopupMenu4;
    QAction* AdicionaConta1;
    QAction* ModificaConta1;
    QAction* ExcluiConta1;
    TF_Grupo_Detalhe_Conta* F_Grupo_Detalhe_Conta;

    // The list of the group's current record, read again.
    void reopen();

    void add();
    void modify();
    void remove();

private:
    void createQuery();
    void createGrid(QWidget& painel);
    void Q_GrupoContaAfterInsert(db::Query& q);

    framework::DetailForm& m_form;
};

} // namespace groups
