#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TF_Grupo_Detalhe_Transferencia;

namespace framework {
class DetailForm;
}

namespace ui {
class DBGrid;
}

namespace groups {

// The "Transferência" tab of the group detail form: per company, the output category and the
// carrier used when the group's products are transferred. A row is added, changed and removed
// through the parameter dialog, which writes it at once.
class TransfersTab : public QObject {
    Q_OBJECT
public:
    // Fills the tab page; form is the group detail form, whose main table is the group. The
    // dialog is created here, owned by form.
    TransfersTab(framework::DetailForm& form, db::Connection& connection, QWidget& aba);

    db::UpdateSql Upd_Transferencia;
    db::Query Q_Transferencia;
    ui::DBGrid* DBGrid5;
    QToolButton* b_AdicionaTransferencia;
    QToolButton* b_ModificaTransferencia;
    QToolButton* b_ExcluiTransferencia;
    QMenu* PopupMenu5;
    QAction* Adicionar1;
    QAction* Modificar1;
    QAction* Excluir1;
    TF_Grupo_Detalhe_Transferencia* F_Grupo_Detalhe_Transferencia;

    // The list of the group's current record, read again.
    void reopen();

    void add();
    void modify();
    void remove();

private:
    void createQuery();
    void createGrid(QWidget& aba);
    void Q_TransferenciaAfterInsert(db::Query& q);
    void prepareGroup();

    framework::DetailForm& m_form;
};

} // namespace groups
