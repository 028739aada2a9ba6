#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QGroupBox>

class QScrollBar;
class QToolButton;

namespace framework {
class DetailForm;
}

namespace ui {
class Captions;
class DBEdit;
}

namespace groups {

class CompanyAccounts;

// What tells the two category lists of an account record apart.
struct CategoryList {
    const char* name;               // ends the object names of the list's controls
    const char* title;              // the texts read are Portuguese, translated by the list
    const char* table;              // the list's table and its alias
    const char* alias;
    const char* key;                // the row's id and the sequence it comes from
    const char* sequence;
    const char* categoryTable;      // the categories and their alias
    const char* categoryAlias;
    const char* categoryColumn;     // the category code, in both tables
    const char* lookup;             // lookup of categories; may bind :ID_GRUPO_CONTA_CONTABIL
    const char* categoryCondition;  // what a typed category must also meet; may be empty
    const char* categoryRefused;    // said when the typed category is not found
    const char* categoryMissing;    // said when a row has an account but no category
    bool activeOrderCategory;       // a sales-order category must still be active when posted
    bool focusAccountAfterCategory; // a category found sends the focus on to the account
    bool focusRefusedAccount;       // an account refused on posting gets the focus
    bool focusCategoryOnAdd;
    bool saveBeforeDeleting;        // a row in editing is posted (and written) before it goes
};

extern const CategoryList kSalesCategories;
extern const CategoryList kEntryCategories;

// One of the category lists of an account record: an account per document category, shown one
// row at a time. Each row is written as soon as it is posted and deleted at once, so the
// account record is saved (and put back into editing) whenever the user starts working here.
class AccountCategories : public QGroupBox {
    Q_OBJECT
public:
    // form is the account record's form, accounts the accounts of its company.
    AccountCategories(const CategoryList& list, framework::DetailForm& form, CompanyAccounts& accounts,
                      db::Connection& connection, QWidget* parent);

    // The rows of the form's record, read again; only shown when the user may not update.
    void reopen();
    // A row in editing is posted and written; a refused one throws and stays in editing.
    void save();
    // In the tab order the list's category, then its account, come after previous.
    void followInTabOrder(QWidget* previous);

private:
    db::UpdateSql Upd_Categoria;
    db::Query Q_Categoria;
    ui::DBEdit* Categoria;
    ui::DBEdit* Conta;
    QToolButton* ImgCategoria;
    QToolButton* ImgConta;
    QToolButton* Adiciona;
    QToolButton* Exclui;

    QWidget* createRow(const char* rotulo, ui::DBEdit*& edit, const char* fieldName, const char* descricao,
                       QToolButton*& imagem, const char* prefixo);
    void createQuery();
    void createScrollBar();

    void focusChanged(QWidget* antes, QWidget* agora);
    void editRow();
    void appendRow();
    void lookUpCategory();
    void lookUpAccount();
    void CategoriaExit();
    void ContaExit();
    void Q_CategoriaBeforePost();
    void Q_CategoriaAfterPost();
    void ExcluiClick();
    void writeFocusedField();

    bool editing() const;
    bool isEmptyRow();
    db::Field& field(const char* nome);
    QString objectNameOf(const char* prefixo) const;

    const CategoryList& m_list;
    framework::DetailForm& m_form;
    CompanyAccounts& m_accounts;
    // The fixed texts, which follow the language.
    ui::Captions* m_captions = nullptr;
    QScrollBar* m_scrollBar;
    bool m_focusInside = false;   // the focus of the form is in the list
};

} // namespace groups
