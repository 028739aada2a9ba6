#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

namespace framework {
class DetailForm;
}
class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TF_Grupo_Detalhe_Transferencia;

namespace ui {
class DBGrid;
}

// The "Transferência" tab of the group detail form: per company, the output category and the
// carrier used when the group's products are transferred. A row is added, changed and removed
// through the parameter dialog, which writes it at once.
class GrupoTransferencias : public QObject {
    Q_OBJECT
public:
    // Fills the tab page; form is the group detail form, whose main table is the group. The
    // dialog is created here, owned by form.
    GrupoTransferencias(framework::DetailForm& form, db::Connection& connection, QWidget& aba);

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
    void reabre();

    void Adiciona();
    void Modifica();
    void Exclui();

private:
    void criaConsulta();
    void criaGrade(QWidget& aba);
    void Q_TransferenciaAfterInsert(db::Query& q);
    void preparaGrupo();

    framework::DetailForm& m_form;
};
