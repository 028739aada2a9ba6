#pragma once

#include "db/Query.h"
#include "framework/TF_Single_Form5.h"
#include "ui/Captions.h"

#include <memory>

// The assistant's pick list: every cost object or every commitment, of which the user marks
// several; "&Ok" hands back their codes as one text.
class TF_Grupo_Detalhe_Assistente_Consulta : public TF_Single_Form5 {
    Q_OBJECT
public:
    enum TOperState { opEmpenho, opObjetoCusto };

    TF_Grupo_Detalhe_Assistente_Consulta(db::Connection& conn, QWidget* parent);
    ~TF_Grupo_Detalhe_Assistente_Consulta() override;

    // Which list to show; set before showing.
    TOperState OperState = opEmpenho;
    // The codes marked, joined by "," in the list's order; empty unless "&Ok" was pressed.
    QString _Seq_Consulta;

protected:
    void retranslateUi();
    void formShown() override;

private:
    // The fixed texts of the form.
    ui::Captions m_captions{staticMetaObject.className()};
    void FormShow();
    void B_SelecionarTudoClick();
    void B_OkClick();

    db::Query Q_Consulta;
    // The controls, as the form lays them out.
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
};
