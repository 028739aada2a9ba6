#pragma once

#include "ui/Form.h"

#include <memory>

class QFrame;
class QHBoxLayout;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The plain frame of the module's dialog-like screens: a white toolbar strip at the top with a
// line under it, the derived form's controls below (clientLayout()).
class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);
    ~TF_Global_Form() override;

    // A toolbar button (26 high; 70 wide unless told), its handler inside the guard.
    QToolButton* addToolButton(const QString& objectName, const QString& caption,
                               const QString& hint, std::function<void()> handler, int width = 70);
    // Toolbar widgets are shown and hidden through the bar.
    void setToolButtonVisible(QToolButton* button, bool on);
    // The caption style of the frames' main buttons.
    static void makeBoldNavy(QWidget* button);

    QVBoxLayout* clientLayout() const { return m_client; }

    virtual void B_SairClick();

protected:
    // A single-line border is not sizeable; the single-record frames are.
    void setSizeable(bool on) { m_sizeable = on; }
    QHBoxLayout* toolBarRow() const { return m_toolBarRow; }
    void addToolSeparator();

    void showEvent(QShowEvent* event) override;

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;
    QHBoxLayout* m_toolBarRow;
    QVBoxLayout* m_client;
    bool m_sizeable = false;
};
