#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "groups/ListTab.h"

#include <QObject>
#include <memory>

class QWidget;
class TF_Grupo_Detalhe_Transferencia;

namespace framework {
class DetailForm;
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

    // The list of the group's current record, read again.
    void reopen();

private:
    void createQuery();
    ListTabDescriptor listDescriptor();
    void add();
    void modify();
    void remove();
    void Q_TransferenciaAfterInsert(db::Query& q);
    void prepareGroup();

    framework::DetailForm& m_form;
    db::UpdateSql Upd_Transferencia;
    db::Query Q_Transferencia;
    std::unique_ptr<ListTab> m_list;
    TF_Grupo_Detalhe_Transferencia* F_Grupo_Detalhe_Transferencia;
};

} // namespace groups
