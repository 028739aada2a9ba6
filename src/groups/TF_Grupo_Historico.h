#pragma once

#include "db/Query.h"
#include "framework/TF_Global_Form.h"
#include "groups/HistoryList.h"

#include <memory>

namespace db {
class Connection;
}

// "Histórico": the saves of one group as its change history recorded them, newest first,
// each change a line with the user and the server's time of its save; filters by period and
// user; printed and exported as the browses do.
class TF_Grupo_Historico : public TF_Global_Form {
    Q_OBJECT
public:
    TF_Grupo_Historico(db::Connection& connection, const groups::GroupPair& group, QWidget* parent = nullptr);
    ~TF_Grupo_Historico() override;

    db::Query Q_Historico;

    // The list again, under the filters as they are now.
    void B_FiltraClick();
    void B_ImprimeClick();

protected:
    void formShown() override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    void createToolBar();
    void createFilters();
    void createList();
    void showColumns();
    groups::HistoryFilter filter() const;

    groups::GroupPair m_group;
};
