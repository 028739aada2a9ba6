#pragma once

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/TF_EntryGrid2.h"

#include <memory>

class TF_Grupo_Detalhe;

namespace groups {
class GridTitles;
}

// The product-groups browse the host opens: the groups of the materials area, active or
// inactive, with family, commitment, tolerance and stock account. Its query Q_Grupo holds the
// record the detail form F_Grupo_Detalhe edits: the defaults of a new group and the checks made
// when a group is posted live here.
class TF_Grupo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    // conn is the module's connection ("Data_Base"), where the browse and its forms work.
    explicit TF_Grupo(db::Connection& conn, QWidget* parent = nullptr);
    ~TF_Grupo() override;

    db::UpdateSql Upd_Grupo;
    db::Query Q_Grupo;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;

protected:
    void beforeListOpens() override;
    void listOpened() override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    void createToolBar();
    void createStatusPanel();
    void createGrid();
    void createMenu();
    void createQuery();
    // The grid's columns as the configuration wants them.
    void showColumns();

    void RB_AtivoClick();
    void b_permissaoClick();
    // The integration monitor.
    void integracaoClick();
    // The change history of the current group.
    void historicoClick();
    void Q_GrupoBeforeOpen(db::Query& q);
    void Q_GrupoAfterOpen(db::Query& q);
    void Q_GrupoAfterInsert(db::Query& q);
    void Q_GrupoBeforePost(db::Query& q);
    // The typed stock account number made the group's account id; refused when the account is
    // not of the last level.
    void resolveStockAccount(db::Query& q);

    groups::GridTitles* m_titles;
    // What the configuration says of the grid's columns, read when the browse shows.
    bool m_contasVisiveis = true;
    bool m_planoUnificado = false;
    // This browse's detail form (also the module-wide F_Grupo_Detalhe while this is the latest browse).
    TF_Grupo_Detalhe* m_detail;
};
