#pragma once

#include "ui/Ui.h"

namespace ui {

// The seam in production: Qt's message box, input dialog, file dialog and the form's own modal loop.
class QtUi : public Ui {
public:
    Answer message(Icon icon, const QString& title, const QString& text, Buttons buttons,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& suggested,
                                        const QString& filter) override;
    int runModal(QDialog& form) override;
};

} // namespace ui
