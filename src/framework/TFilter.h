#pragma once

#include "framework/TF_Global_Form.h"

// The small dialog with an OK/Cancela toolbar that the filter dialogs share. Enter moves on: in
// a grid to the next column (from the last back to the first), in a multi-line text it breaks
// the line, on any other control to the next control in tab order.
class TFilter : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    // Both close the dialog, with OK and with cancel.
    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    bool formKeyPress(QKeyEvent& event) override;
    void retranslateUi();

    // For a dialog that words its two buttons its own way.
    QToolButton* okButton() const { return m_ok; }
    QToolButton* cancelButton() const { return m_cancel; }

private:
    QToolButton* m_ok;       // B_OK
    QToolButton* m_cancel;   // B_Cancela
};
