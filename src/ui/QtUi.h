#pragma once

#include "ui/Ui.h"

#include <QElapsedTimer>
#include <memory>

namespace ui {
class WaitBox;
}

namespace ui {

// The seam in production: Qt's message box, input dialog, file dialog and the form's own modal loop.
class QtUi : public Ui {
public:
    QtUi();
    ~QtUi() override;
    Answer message(Icon icon, const QString& title, const QString& text, Buttons buttons,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& suggested,
                                        const QString& filter) override;
    int runModal(QDialog& form) override;
    void runAside(const QString& text, const Work& work) override;
    bool progress(const QString& text, qint64 done) override;
    void progressEnded() override;

private:
    // The step reporting progress now: since when, when the window last had its turn, its box
    // once shown.
    struct Step {
        QElapsedTimer clock;
        qint64 lastTurn = 0;
        std::unique_ptr<WaitBox> box;
    };
    std::unique_ptr<Step> m_step;
};

} // namespace ui
