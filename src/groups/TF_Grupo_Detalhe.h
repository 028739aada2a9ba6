#pragma once

#include "framework/TF_DetailGrid2.h"

#include <memory>

class QToolButton;

namespace integration {
class TGrupo;
}

// The form in which one product group is created and changed: its own fields above, the tabs
// of what hangs off it below. The record is the current row of the browse's group query; the
// browse says which operation the showing is (Tipo_Operacao) and marks when the group must be
// published after saving (EnviaWebHooks).
class TF_Grupo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Grupo_Detalhe(db::Query& grupo, QWidget* parent = nullptr);
    ~TF_Grupo_Detalhe() override;

    // "I" new group, "U" changed group, "N" none.
    QString Tipo_Operacao = QStringLiteral("N");
    // "S" when the group is published at the next save.
    QString EnviaWebHooks;

    // The controls and the lists of the tabs are built on the first showing: the browse creates
    // this form at once, and most sessions never open it.
    void setVisible(bool visible) override;

protected:
    void prepareShow() override;
    void closeEvent(QCloseEvent* event) override;
    void retranslateUi();

private:
    void createControls();
    QWidget* createHeader(db::Query& grupo);
    QWidget* createProfitMargin(db::Query& grupo);
    QWidget* createStatusRow(db::Query& grupo);
    void createTabs(db::Query& grupo);
    QWidget* createStockAccount(db::Query& grupo);

    void b_FamiliaClick();
    void DBEdit1Exit();
    void SpeedButton2Click();
    void DBEdit5Exit();
    void b_historicoClick();
    void DBEdit8Exit();
    void DBEdit4Exit();
    // The change history of the group shown.
    void b_HistoricoAlteracoesClick();
    // The after-save hook: publishes the group when it is due.
    void publish(bool exclusao);
    void endPublication(const std::exception* falha);

    db::Field& field(const char* nome) const;
    bool editing() const;

    // The publication of the save in progress, until the save ends.
    std::unique_ptr<integration::TGrupo> m_publication;

    db::Query& m_grupo;
    // On the toolbar, shown when the database keeps the groups' history.
    QToolButton* m_historicoAlteracoes;
    // The controls, as the form lays them out; none until the first showing.
    struct Ui;
    std::unique_ptr<Ui> m_ui;
};

// The detail form of the latest group browse.
extern TF_Grupo_Detalhe* F_Grupo_Detalhe;
