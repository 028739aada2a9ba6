#pragma once

#include "framework/TF_Global_Form.h"
#include "framework/SingleFormFrame.h"

// The single-record frame: the plain frame, sizeable, with the close button, Esc to close and Enter
// to move on (also out of a memo).
class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);

protected:
    bool formKeyPress(QKeyEvent& event) override;
    void retranslateUi();

private:
    framework::SingleFormFrame m_frame;
};
