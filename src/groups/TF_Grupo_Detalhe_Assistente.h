#pragma once

#include "framework/TF_Single_Form.h"
#include "groups/TF_Grupo_Detalhe_Assistente_Consulta.h"
#include "ui/Captions.h"

#include <memory>

class QLineEdit;

// Fills a group's cost-object commitment list in one step: the host's procedure adds a row for
// each combination of the cost objects and the commitments typed or picked here.
class TF_Grupo_Detalhe_Assistente : public TF_Single_Form {
    Q_OBJECT
public:
    // grupo is the group being edited; objetosEmpenho its list of pairs, read again once the
    // rows are generated.
    TF_Grupo_Detalhe_Assistente(db::Query& grupo, db::Query& objetosEmpenho, QWidget* parent);
    ~TF_Grupo_Detalhe_Assistente() override;

protected:
    void retranslateUi();

private:
    // The fixed texts of the form.
    ui::Captions m_captions{staticMetaObject.className()};
    // The codes marked in the pick list replace the edit's text.
    void pick(TF_Grupo_Detalhe_Assistente_Consulta::TOperState lista, QLineEdit& edit);
    void B_GerarClick();

    db::Query& m_grupo;
    db::Query& m_objetosEmpenho;

    // The controls, as the form lays them out.
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
