#pragma once

#include "framework/TF_DetailGrid2.h"
#include "groups/CompanyAccounts.h"
#include "ui/Captions.h"

#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <memory>

class QGroupBox;

namespace groups {
class AccountCategories;
struct AccountKind;
struct CategoryList;
}

namespace ui {
class DBEdit;
class DBText;
}

// One account record of a product group: for one company, the accounts and accounting
// histories the host's postings use for the group's products. The user types account numbers
// and history codes; saving turns them into the stored ids. The main table is the
// accounts-by-company list of the group detail form.
class TF_Grupo_Detalhe_Conta : public TF_DetailGrid2, public groups::CompanyAccounts {
    Q_OBJECT
public:
    TF_Grupo_Detalhe_Conta(db::Query& conta, QWidget* parent = nullptr);
    ~TF_Grupo_Detalhe_Conta() override;

    // The accounts of the record's company.
    std::optional<groups::CompanyAccount> companyAccount(const QVariant& numero) const override;
    void lookUpAccount(ui::DBEdit& edit) override;

    // Just before the record is posted: every account number and history code becomes its id,
    // kind by kind in resolution order. The first that fails is told and focused, and the save
    // stops.
    void resolveAccounts();

    // The category lists are settled first: a refused row stops the command.
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    void retranslateUi();
    void prepareShow() override;
    // Every way of closing settles the category lists first; a refused row keeps the form open.
    void closeEvent(QCloseEvent* event) override;

private:
    // The fixed texts of the form.
    ui::Captions m_captions{staticMetaObject.className()};
    ui::Captions m_kindLabels{"groups::AccountKinds"};
    // A code field with its lookup button and the description it reads.
    struct LookupField {
        ui::DBEdit* edit;
        QToolButton* button;
        ui::DBText* description;
    };
    struct KindFields {
        LookupField account;
        LookupField history;
    };

    QWidget* createCompanyRow();
    QWidget* createBoxes();
    groups::AccountCategories* createCategoryList(const groups::CategoryList& tipo, QWidget& painel, int tipoAnterior);
    void createKindRow(const groups::AccountKind& tipo, QGroupBox& caixa);
    LookupField createLookupField(const char* fieldName, const char* descricao, int largura, QWidget* parent,
                                  const QString& sql, bool porEmpresa, std::function<void()> saida);
    void lookUp(ui::DBEdit& edit, const QString& sql, bool porEmpresa);

    void companyExit();
    void accountExit(const groups::AccountKind& tipo);
    void historyExit(const groups::AccountKind& tipo);
    void costObjectExit();

    void resolveAccount(const groups::AccountKind& tipo);
    void resolveHistory(const groups::AccountKind& tipo);

    void saveCategoryLists();
    void bindCompany(db::Query& q) const;
    db::Field& field(const char* nome) const;
    bool editing() const;

    db::Query& m_record;
    std::map<int, KindFields> m_kinds;   // by kind number

    // The controls, as the form lays them out.
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
