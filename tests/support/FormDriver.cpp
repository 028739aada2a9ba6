/*
 * Acts on a form through key and mouse events, focus changes and direct widget calls, each
 * finished before the method returns. Methods that act on a named control pass through usable(),
 * directly or by way of focus() or selectRow(); it finds the control with widget() and demands an
 * open form and a visible, enabled control. Exit checks of fields run because the focus really
 * moves, so typing, leaving and clicking must follow the order a user would take. What cannot be
 * done ends in refuse(), which throws.
 */
#include "support/FormDriver.h"

#include "ui/DBGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>

namespace testsupport {
namespace {

// Being noreturn, it lets callers use a pointer right after their null check without a return of
// their own.
[[noreturn]] void refuse(const QString& what, const QString& name)
{
    throw std::logic_error((what + QStringLiteral(": ") + name).toStdString());
}

// sendEvent delivers at once and does not take ownership, so the event can live on the stack.
void send(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {})
{
    QKeyEvent e(type, key, mods, text);
    QCoreApplication::sendEvent(to, &e);
}

void mouse(QWidget* to, QEvent::Type type, const QPoint& at)
{
    // A mouse event lists the buttons still down after it, so a release of the only button has
    // none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(to, &e);
}

// A double click arrives in Qt as press, release, double click, release: the second press is
// replaced by the double click event.
void clickAt(QWidget* to, const QPoint& at, bool twice)
{
    mouse(to, QEvent::MouseButtonPress, at);
    mouse(to, QEvent::MouseButtonRelease, at);
    if (twice) {
        mouse(to, QEvent::MouseButtonDblClick, at);
        mouse(to, QEvent::MouseButtonRelease, at);
    }
}

} // namespace

bool FormDriver::isOpen() const { return m_form.isVisible(); }

QWidget& FormDriver::widget(const QString& name) const
{
    // findChild looks only at descendants, so the form's own name is compared first.
    if (m_form.objectName() == name)
        return m_form;
    auto* w = m_form.findChild<QWidget*>(name);
    if (!w)
        refuse(QStringLiteral("no control named"), name);
    return *w;
}

QWidget& FormDriver::usable(const QString& name) const
{
    QWidget& w = widget(name);
    if (!isOpen())
        refuse(QStringLiteral("the form is closed; cannot use"), name);
    // Visibility is asked relative to the form, so a control inside a hidden panel or page is
    // refused too, even if it was not hidden itself.
    if (!w.isVisibleTo(&m_form) || !w.isEnabled())
        refuse(QStringLiteral("hidden or disabled control"), name);
    return w;
}

void FormDriver::focus(const QString& name)
{
    QWidget& w = usable(name);
    // enter() comes through here twice, for typing and for leaving; a control that already has the
    // focus is left as it is.
    if (QApplication::focusWidget() != &w)
        w.setFocus(Qt::TabFocusReason);
}

void FormDriver::type(const QString& name, const QString& text)
{
    focus(name);
    QWidget& w = widget(name);
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
        // The old text is removed by a Delete key over the selection, and each character then
        // comes as a key press carrying its text, so validators and edit signals work as for a
        // user. Typing "ab" over "x" sends Delete, a, b.
        edit->selectAll();
        send(edit, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        for (const QChar c : text) {
            send(edit, QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            send(edit, QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&w)) {
        memo->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&w)) {
        rich->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(&w); combo && combo->isEditable()) {
        combo->setEditText(text);
    } else {
        refuse(QStringLiteral("cannot type into"), name);
    }
}

void FormDriver::leave(const QString& name)
{
    focus(name);
    QWidget* current = &widget(name);
    // The focus chain is a ring, so the walk ends at the latest back at the current control. It
    // skips widgets of other windows and those hidden, disabled or not reachable by Tab. With no
    // other candidate the focus is simply cleared, so that the field still loses it.
    QWidget* next = current->nextInFocusChain();
    while (next != current
           && !(next->window() == &m_form && next->isVisibleTo(&m_form) && next->isEnabled()
                && (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (next == current)
        current->clearFocus();
    else
        next->setFocus(Qt::TabFocusReason);
}

void FormDriver::enter(const QString& name, const QString& text)
{
    type(name, text);
    leave(name);
}

void FormDriver::key(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isOpen())
        refuse(QStringLiteral("the form is closed; cannot press key"), QString::number(key));
    QWidget* to = QApplication::focusWidget();
    // With no focus, or with the focus in another window, the form itself gets the key.
    if (!to || to->window() != &m_form)
        to = &m_form;
    // Handling the press may destroy the widget; the guarded pointer then turns null and the
    // release is not sent.
    QPointer<QWidget> target = to;
    // Return, Enter and Escape carry their control character, as from a keyboard; other keys are
    // sent without text.
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                         : key == Qt::Key_Escape                       ? QStringLiteral("\x1b")
                                                                       : QString();
    send(to, QEvent::KeyPress, key, modifiers, text);
    if (target)
        send(target, QEvent::KeyRelease, key, modifiers, text);
}

void FormDriver::key(const QString& name, int k, Qt::KeyboardModifiers modifiers)
{
    focus(name);
    key(k, modifiers);
}

void FormDriver::click(const QString& name)
{
    auto* button = qobject_cast<QAbstractButton*>(&usable(name));
    if (!button)
        refuse(QStringLiteral("not a button"), name);
    // The focus moves before the click, so the exit check of the field left runs first. A button
    // that takes no focus by mouse leaves it where it is.
    if (button->focusPolicy() & Qt::ClickFocus) {
        button->setFocus(Qt::MouseFocusReason);
        // The field left refused: the click is lost, as with the mouse.
        if (QApplication::focusWidget() != button)
            return;
    }
    button->click();
}

void FormDriver::check(const QString& name, bool on)
{
    auto* button = qobject_cast<QAbstractButton*>(&usable(name));
    if (!button || !button->isCheckable())
        refuse(QStringLiteral("not a check box"), name);
    // A click toggles, so it is sent only when the state differs from the one wanted.
    if (button->isChecked() != on)
        click(name);
}

void FormDriver::choose(const QString& name, const QString& itemText)
{
    auto* combo = qobject_cast<QComboBox*>(&usable(name));
    if (!combo)
        refuse(QStringLiteral("not a combo box"), name);
    const int index = combo->findText(itemText);
    if (index < 0)
        refuse(QStringLiteral("no item ") + itemText + QStringLiteral(" in"), name);
    focus(name);
    // Setting the index in code does not emit activated, which Qt keeps for a user's choice, so it
    // is emitted by hand, even when the item was already current.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void FormDriver::trigger(const QString& actionName)
{
    auto* action = m_form.findChild<QAction*>(actionName);
    if (!action)
        refuse(QStringLiteral("no menu item named"), actionName);
    // Triggering a disabled action does nothing in Qt; refusing keeps a test from passing over
    // that unnoticed.
    if (!action->isEnabled())
        refuse(QStringLiteral("disabled menu item"), actionName);
    action->trigger();
}

void FormDriver::selectRow(const QString& grid, int row)
{
    auto* view = qobject_cast<QAbstractItemView*>(&usable(grid));
    if (!view || row < 0 || row >= view->model()->rowCount())
        refuse(QStringLiteral("no such row in"), grid);
    const QModelIndex current = view->currentIndex();
    // The current column is kept so that only the row changes; without a current cell the first
    // column is taken.
    view->setCurrentIndex(view->model()->index(row, current.isValid() ? current.column() : 0));
}

void FormDriver::doubleClick(const QString& grid, int row)
{
    selectRow(grid, row);
    auto* view = qobject_cast<QAbstractItemView*>(&widget(grid));
    const QModelIndex index = view->currentIndex();
    // The cell must be scrolled into view before its rectangle is read, since the click is sent to
    // a point of the viewport.
    view->scrollTo(index);
    clickAt(view->viewport(), view->visualRect(index).center(), true);
}

void FormDriver::clickTitle(const QString& grid, int column)
{
    auto* table = qobject_cast<QTableView*>(&usable(grid));
    if (!table || column < 0 || column >= table->model()->columnCount())
        refuse(QStringLiteral("no such column in"), grid);
    QHeaderView* header = table->horizontalHeader();
    table->scrollTo(table->model()->index(0, column));
    // The middle of the title: a section starting at 100 and 80 wide is clicked at 140. The
    // position already allows for scrolling, so it is read after scrollTo.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    clickAt(header->viewport(), QPoint(x, header->height() / 2), false);
}

void FormDriver::clickCellButton(const QString& grid, int row)
{
    selectRow(grid, row);
    auto* table = qobject_cast<ui::DBGrid*>(&widget(grid));
    // Read after selectRow(), as changing the current row can scroll the grid and move the button.
    // An empty rectangle also covers a view that is no DBGrid.
    const QRect button = table ? table->cellButtonRect(row) : QRect();
    if (button.isEmpty())
        refuse(QStringLiteral("no cell button in"), grid);
    clickAt(table->viewport(), button.center(), false);
}

} // namespace testsupport
