#pragma once

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

namespace ui {

// A screen of the module. What the host platform's forms do and Qt's dialogs do not:
//  - popup menus attached to a control (or to the form); their items' shortcuts work while the
//    focus is in that control or inside it, the nearest menu first, then the form's;
//  - key preview: formKeyPress() sees each key after the menus and before the control;
//  - Enter and Esc mean nothing by themselves (no default button, no reject on Esc).
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    void setPopupMenu(QWidget* owner, QMenu* menu);

    // Moves the focus to the next control in tab order.
    void selectNextControl() { focusNextPrevChild(true); }

    // A menu item whose handler runs inside the guard.
    QAction* addMenuItem(QMenu* menu, const QString& objectName, const QString& caption,
                         const QList<QKeySequence>& shortcuts, std::function<void()> handler);

protected:
    // Key preview; true swallows the key.
    virtual bool formKeyPress(QKeyEvent& event);
    // The form's show steps, inside the guard, once per real showing: the show event Qt sends
    // before the window appears. The spontaneous one of a window the window system maps again
    // (restored from minimised) runs nothing.
    virtual void formShown() {}
    // Sets the texts of one class of the form in the active language: now, and again after
    // every change of language (a translator installed or removed: QEvent::LanguageChange),
    // inside the guard. Each class gives its own texts, once, at the end of its constructor;
    // they are set again in the order given, so a base's come before its derived class's.
    void translateTexts(std::function<void()> setTexts);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool menuShortcut(QWidget* receiver, QKeyEvent& event);

    QHash<QWidget*, QPointer<QMenu>> m_menus;
    std::vector<std::function<void()>> m_texts;
    bool m_previewing = false;
};

// The keys Enter means on the host platform (main and keypad).
QList<QKeySequence> enterKeys();

} // namespace ui
