#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "groups/ListTab.h"

#include <QObject>
#include <memory>

class QWidget;

namespace framework {
class DetailForm;
}

namespace groups {

// The "Fornecedores" tab of the group detail form: the suppliers linked to the group. A link
// is written to the database as soon as it is added or removed; it does not wait for the
// group's save.
class SuppliersTab : public QObject {
    Q_OBJECT
public:
    // Fills the tab page; form is the group detail form, whose main table is the group.
    SuppliersTab(framework::DetailForm& form, db::Connection& connection, QWidget& aba);

    // The list of the group's current record, read again.
    void reopen();

private:
    void createQuery();
    ListTabDescriptor listDescriptor();
    void SpeedButton1Click();
    void SpeedButton3Click();
    db::Query& group() const;
    // The supplier chosen in the search among those not linked yet; null when cancelled.
    QVariant lookUpSupplier();

    framework::DetailForm& m_form;
    db::UpdateSql Upd_Fornecedor;
    db::Query Q_Fornecedor;
    std::unique_ptr<ListTab> m_list;
};

} // namespace groups
