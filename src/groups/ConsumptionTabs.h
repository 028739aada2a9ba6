#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

class QTabWidget;
class QWidget;
class TF_Grupo_Detalhe_Objeto_Empenho;

namespace framework {
class DetailForm;
}

namespace groups {

class ConsumptionTab;

// The two "Consumo" tabs of the group detail form: what may be charged when the group's
// products are consumed. The commitment tab serves a host without a unified chart of accounts,
// the account tab one with it; only one is shown. Both edit the group's single code; their lists
// are rows of the same table: cost-object pairs kept through a subform, consumption accounts
// edited in the list itself.
class ConsumptionTabs : public QObject {
    Q_OBJECT
public:
    // Fills both tab pages; form is the group detail form, group its main table (the group
    // query, whose single code the tabs edit), abas its tab control (which shares the commitment
    // list's menu).
    ConsumptionTabs(framework::DetailForm& form, db::Query& group, QTabWidget& abas, QWidget& abaEmpenho, QWidget& abaConta);

    // Both lists of the group's current record, read again.
    void reopen();
    // A consumption account still being typed is posted (and so written).
    void postAccount();
    // The choices as the record's state says (before the visible tab is chosen).
    void firstPass();
    // The choices of the visible tab (abaConta tells which).
    void secondPass(bool abaConta);

private:
    void createQueries();
    void createAccountRules();
    void createCommitmentTab(QTabWidget& abas, QWidget& aba);
    void createAccountTab(QWidget& aba);
    // The four settings shared by both passes: "Diversos" when there is no single code.
    void severalWithoutCode();

    // Commitment list.
    void B_Adiciona_Objeto_EmpenhoClick();
    void B_Exclui_Objeto_EmpenhoClick();
    void addObject();
    void removeObject();
    void btnAssistenteClick();

    // Account list and its rules.
    void SpeedButton5Click();
    void SpeedButton6Click();
    void b_modificaconsumoClick();
    // The list enabled and the group stored, before any change to the list.
    void prepareAccountList();
    void lookUpAccount();
    // A code chosen or typed in the list: its name, and the row posted.
    void accountCode(const QVariant& codigo);
    void Q_GrupoObjetoEmpenhoBeforePost(db::Query& q);
    void Q_GrupoObjetoEmpenhoAfterPost(db::Query& q);
    // Whether at most one row of the list is the default one; warns when not.
    bool singleDefault();

    bool codeIsNull() const;
    double allowAllAccounts() const;

    framework::DetailForm& m_form;
    db::Query& m_group;
    db::UpdateSql Upd_Objeto_Empenho;
    db::Query Q_Objeto_Empenho;
    db::UpdateSql Upd_GrupoObjetoEmpenho;
    db::Query Q_GrupoObjetoEmpenho;
    ConsumptionTab* m_commitment;
    ConsumptionTab* m_account;
    TF_Grupo_Detalhe_Objeto_Empenho* F_Grupo_Detalhe_Objeto_Empenho;
    bool m_typing = false;
    bool m_clearingDefault = false;
};

} // namespace groups
