#pragma once

#include "framework/TF_Global_Form5.h"
#include "framework/SingleFormFrame.h"

// The single-record frame, edition 5: as the first, black text, a close button with a glyph, and
// Enter in a memo starts a new line.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

protected:
    bool formKeyPress(QKeyEvent& event) override;
    void retranslateUi();

private:
    framework::SingleFormFrame m_frame;
};
