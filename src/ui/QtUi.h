#pragma once

#include "ui/Ui.h"

namespace ui {

// The seam in production: Qt's message box, input dialog and the form's own modal loop.
class QtUi : public Ui {
public:
    Answer message(Icon icon, const QString& title, const QString& text, Buttons buttons,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    int runModal(QDialog& form) override;
};

} // namespace ui
