/*
 * Gives a dialog its own key handling, popup menus and retranslation. While shown, the form
 * filters the events of the whole application: eventFilter() picks the key press delivered to the
 * focused control, offers it to the menus through menuShortcut() and then to formKeyPress(), and
 * lets it go on if neither takes it. showEvent() and hideEvent() install and remove that filter,
 * with m_previewing keeping the two paired.
 */
#include "ui/Form.h"

#include "ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent) {}

void Form::setPopupMenu(QWidget* owner, QMenu* menu)
{
    m_menus.insert(owner, menu);
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, menu,
            [owner, menu](const QPoint& pos) { menu->popup(owner->mapToGlobal(pos)); });
}

QAction* Form::addMenuItem(QMenu* menu, const QString& objectName, const QString& caption,
                           const QList<QKeySequence>& shortcuts, std::function<void()> handler)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcuts(shortcuts);
    // The menus are never added to a window, so Qt's own shortcut handling leaves them alone;
    // the key preview below runs them.
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, guarded(this, std::move(handler)));
    return action;
}

bool Form::formKeyPress(QKeyEvent&) { return false; }

bool Form::menuShortcut(QWidget* receiver, QKeyEvent& event)
{
    // Keypad keys carry an extra modifier that would keep them from equalling a shortcut written
    // without it.
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    // Climbs from the focused control, so the nearest menu wins, and ends at this form even if it
    // has a parent window.
    for (QWidget* w = receiver; w; w = w == this ? nullptr : w->parentWidget()) {
        // The QPointer is null both where no menu was attached and where the menu has since been
        // deleted.
        const QMenu* menu = m_menus.value(w);
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                action->trigger();
                return true;
            }
        }
    }
    return false;
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A key the control ignores travels up to its parents, through this filter again: look
    // at it once, where it was first delivered.
    QWidget* target = QApplication::focusWidget();
    // With the focus nowhere or outside this form, the form itself counts as the receiver.
    if (!target || !isAncestorOf(target))
        target = this;
    if (receiver != target)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (menuShortcut(receiver, key))
        return true;
    bool swallowed = false;
    // If the preview throws, swallowed stays false and the key still reaches the control.
    guard(this, [&] { swallowed = formKeyPress(key); });
    return swallowed;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // QDialog would press a default button on Enter and reject on Esc, so these keys must not
        // reach it.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::showEvent(QShowEvent* event)
{
    if (!m_previewing) {
        qApp->installEventFilter(this);
        m_previewing = true;
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guard(this, [this] { formShown(); });
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        guard(this, [this] {
            for (const std::function<void()>& setTexts : m_texts)
                setTexts();
        });
}

void Form::translateTexts(std::function<void()> setTexts)
{
    // Runs before being stored, so a function that throws here is not kept for later language
    // changes.
    setTexts();
    m_texts.push_back(std::move(setTexts));
}

void Form::hideEvent(QHideEvent* event)
{
    if (m_previewing) {
        qApp->removeEventFilter(this);
        m_previewing = false;
    }
    QDialog::hideEvent(event);
}

QList<QKeySequence> enterKeys() { return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}; }

} // namespace ui
