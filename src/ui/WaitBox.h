#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

// The box of a wait the user may give up: a text, a busy bar and, once offered, "Cancelar".
// It never closes by itself: Escape and the window's close button ask to cancel like the
// button, once it is offered; its owner hides it when the work is over.
class WaitBox : public QDialog {
    Q_OBJECT
public:
    explicit WaitBox(QWidget* parent = nullptr);
    ~WaitBox() override;

    void setText(const QString& text);
    void offerCancel();
    bool cancelRequested() const { return m_cancelRequested; }

signals:
    void cancelled();

protected:
    void reject() override;
    // While it shows, the arrow: the user must reach "Cancelar" whatever cursor the work set.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void releaseArrow();

    QLabel* m_text;
    QPushButton* m_cancel;
    bool m_cancelRequested = false;
    bool m_arrow = false;
};

} // namespace ui
