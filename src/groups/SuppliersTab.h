#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace framework {
class DetailForm;
}

namespace ui {
class DBGrid;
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

    db::UpdateSql Upd_Fornecedor;
    db::Query Q_Fornecedor;
    ui::DBGrid* DBGrid3;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton3;
    QMenu* PopupMenu3;
    QAction* Adiciona2;
    QAction* Exclui2;

    // The list of the group's current record, read again.
    void reopen();

    void SpeedButton1Click();
    void SpeedButton3Click();

private:
    void createQuery();
    void createGrid(QWidget& aba);
    db::Query& group() const;
    // The supplier chosen in the search among those not linked yet; null when cancelled.
    QVariant lookUpSupplier();

    framework::DetailForm& m_form;
};

} // namespace groups
