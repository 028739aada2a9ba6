#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QObject>

class QAction;
class QMenu;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TF_Grupo_Detalhe_Objeto_Empenho;

namespace framework {
class DetailForm;
}

namespace ui {
class ChoiceGroup;
class DBEdit;
class DBGrid;
class DBText;
}

namespace groups {

// The two "Consumo" tabs of the group detail form: what may be charged when the group's
// products are consumed. The commitment tab serves a host without a unified chart of accounts,
// the account tab one with it; only one is shown. Each offers a single code (kept on the group),
// several (rows of the group's list) or all of them.
class ConsumptionTabs : public QObject {
    Q_OBJECT
public:
    // Fills both tab pages; form is the group detail form, group its main table (the group
    // query, whose single code the tabs edit), abas its tab control (which shares the commitment
    // list's menu).
    ConsumptionTabs(framework::DetailForm& form, db::Query& group, QTabWidget& abas, QWidget& abaEmpenho, QWidget& abaConta);

    // Commitment tab.
    db::UpdateSql Upd_Objeto_Empenho;
    db::Query Q_Objeto_Empenho;
    ui::ChoiceGroup* EscolhasEmpenho;
    QRadioButton* RadioButton1;   // "Empenho Único"
    QRadioButton* RadioButton2;   // "Diversos"
    QRadioButton* RadioButton5;   // "Todas as Contas"
    ui::DBEdit* DBEdit6;
    QToolButton* B_Empenho;
    ui::DBText* DBText2;
    ui::DBGrid* DBGrid2;
    QToolButton* B_Adiciona_Objeto_Empenho;
    QToolButton* B_Exclui_Objeto_Empenho;
    QToolButton* btnAssistente;
    QMenu* PopupMenu6;
    QAction* AdicionaObjeto1;
    QAction* ExcluiObjeto1;
    TF_Grupo_Detalhe_Objeto_Empenho* F_Grupo_Detalhe_Objeto_Empenho;

    // Account tab.
    db::UpdateSql Upd_GrupoObjetoEmpenho;
    db::Query Q_GrupoObjetoEmpenho;
    ui::ChoiceGroup* EscolhasConta;
    QRadioButton* RadioButton3;   // "Conta Contábil Única"
    QRadioButton* RadioButton4;   // "Diversos"
    QRadioButton* RadioButton6;   // "Todas as Contas"
    ui::DBEdit* DBEdit10;
    QToolButton* SpeedButton4;
    ui::DBText* DBText5;
    ui::DBGrid* cxGrid1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* b_modificaconsumo;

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
    QWidget* createCodeRow(QWidget& aba, ui::DBEdit*& edit, const char* nomeEdit, QToolButton*& botao,
                        const char* nomeBotao, ui::DBText*& texto, const char* nomeTexto);
    void createCommitmentTab(QTabWidget& abas, QWidget& aba);
    void createAccountTab(QWidget& aba);

    // Choice steps.
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton5Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton6Click();
    // Whether the group has cost-object rows (the list read again); false without a warning.
    bool hasRows(const QString& aviso);
    void allAccounts(ui::DBEdit& edit, QToolButton& botao);
    void clearCode();
    void setAllowAll(int valor);
    void enableCommitmentList(bool diversos);
    void enableAccountList(bool diversos);
    // The four settings shared by both passes: "Diversos" when there is no single code.
    void severalWithoutCode();

    // Commitment tab actions.
    void B_Adiciona_Objeto_EmpenhoClick();
    void B_Exclui_Objeto_EmpenhoClick();
    void addObject();
    void removeObject();
    void btnAssistenteClick();

    // Account tab actions and the account list's rules.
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
    bool m_typing = false;
    bool m_clearingDefault = false;

    void B_EmpenhoClick();
    void SpeedButton4Click();
    void codeExit();

    db::Query& group() const;
    bool codeIsNull() const;
    double allowAllAccounts() const;

    framework::DetailForm& m_form;
    db::Query& m_group;
};

} // namespace groups
