#pragma once

#include "framework/DetailForm.h"

namespace ui {
class DBGrid;
}

// Record-editing form base, edition 5: questions in the active language; the focused control
// is checked in the button actions and on close; the deletion may skip its question; the
// consultation gives the saving controls back the states they had; a grid's title click
// orders it. Its steps are fixed.
class TF_DetailGrid5 : public framework::DetailForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    void Novo() final { framework::DetailForm::Novo(); }
    void Grava() final { framework::DetailForm::Grava(); }

    using framework::DetailForm::ExcluiRegistro;
    // Asks only when Pergunta; otherwise deletes only when Retorno is the Yes answer (6).
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    // Orders a grid of the derived form by the clicked column.
    void CliqueTitulo(ui::DBGrid& grid, int column);

    // The form's texts ("IDS_0", "IDS_1") in a language (1 Portuguese, 2 Spanish, 3 English).
    static QString translatedText(const QString& key, int language);

protected:
    QString deleteQuestion() const override;
    QString saveQuestion() const override;
};
