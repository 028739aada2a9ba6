#pragma once

#include "db/Query.h"
#include "framework/TF_Global_Form.h"
#include "groups/ExchangeList.h"
#include "integration/PendingRepublisher.h"

#include <memory>
#include <vector>

namespace db {
class Connection;
}

// "Integração": the exchanges with the outside service as the integration log recorded them,
// newest first, with their state; the documents of the chosen one, sent and answered; and
// "Republicar", which publishes again, as the database holds them now, the chosen pending keys
// (every pending one when none of the chosen is), one result line per key. A user who may not
// change records only looks.
class TF_Grupo_Integracao : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Grupo_Integracao(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_Grupo_Integracao() override;

    db::Query Q_Log;

    // The list again, under the filters as they are now.
    void B_FiltraClick();
    void B_RepublicaClick();
    // The list's printed listing, as a browse prints its own.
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
    void createDocuments();
    groups::ExchangeFilter filter() const;
    groups::StateNames stateNames() const;
    void showColumns();
    // The documents of the current row.
    void showDocuments();
    // The chains of the chosen rows that are pending.
    std::vector<integration::PendingRepublisher::Key> chosenPendingKeys();

    db::Connection& m_connection;
    db::Query Q_Documento;
    bool m_mayRepublish;
};
