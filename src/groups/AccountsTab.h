#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "groups/ListTab.h"

#include <QObject>
#include <memory>

class QWidget;
class TF_Grupo_Detalhe_Conta;

namespace framework {
class DetailForm;
}

namespace db {
struct TableWrites;
}

namespace groups {

// An account record as stored: the one description its writes are made from.
db::TableWrites accountRecordWrites();

// The accounts-by-company list of the "Contabilidade" tab: one record per company with the
// accounts and histories of the group's postings. A record is added and changed in the account
// subform, which writes it at once.
class AccountsTab : public QObject {
    Q_OBJECT
public:
    // Fills the panel; form is the group detail form, whose main table is the group. The
    // subform is created here, owned by form.
    AccountsTab(framework::DetailForm& form, db::Connection& connection, QWidget& painel);

    // The list of the group's current record, read again.
    void reopen();

private:
    void createQuery();
    ListTabDescriptor listDescriptor();
    void Q_GrupoContaAfterInsert(db::Query& q);
    void add();
    void modify();
    void remove();
    // Copies the current record to other groups and companies.
    void copy();
    bool mayCopy() const;

    static constexpr std::size_t kCopyAction = 3;   // after Adiciona, Modifica and Exclui

    framework::DetailForm& m_form;
    db::UpdateSql Upd_GrupoConta;
    db::Query Q_GrupoConta;
    std::unique_ptr<ListTab> m_list;
    TF_Grupo_Detalhe_Conta* F_Grupo_Detalhe_Conta;
};

} // namespace groups
