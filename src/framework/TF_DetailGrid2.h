#pragma once

#include "framework/DetailForm.h"

// Record-editing form base, edition 2: fixed Portuguese questions; Grava checks the focused
// field first; Novo and Grava may be overridden (the buttons and the close question call the
// overriding versions).
class TF_DetailGrid2 : public framework::DetailForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

protected:
    QString deleteQuestion() const override;
    QString saveQuestion() const override;
};
