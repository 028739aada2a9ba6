#pragma once

#include <QString>
#include <Qt>
#include <stdexcept>

class QDialog;
class QWidget;

namespace testsupport {

// What a test's user does to a form shown modally: finds controls by object name, types,
// leaves fields, presses keys, clicks. Everything happens at once, on this thread.
// A control that cannot be found or used throws std::logic_error.
class FormDriver {
public:
    explicit FormDriver(QDialog& form) : m_form(form) {}

    QDialog& form() const { return m_form; }
    bool isOpen() const;

    QWidget& widget(const QString& name) const;
    template <class T>
    T& find(const QString& name) const
    {
        if (auto* t = dynamic_cast<T*>(&widget(name)))
            return *t;
        throw std::logic_error("control of another kind: " + name.toStdString());
    }

    // The focus moves into the control (the field left before runs its exit check).
    void focus(const QString& name);
    // Replaces the text of a line edit (key by key), memo or editable combo box.
    void type(const QString& name, const QString& text);
    // The focus moves on to the next control, as with Tab: the field's exit check runs.
    void leave(const QString& name);
    // type() then leave().
    void enter(const QString& name, const QString& text);
    // A key pressed in the focused control (or in the named one, focused first).
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void key(const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A mouse click on a button; a button that takes the focus gets it first.
    void click(const QString& name);
    // Checks a check box or radio button by clicking it when needed.
    void check(const QString& name, bool on = true);
    // Picks the item with this text in a combo box.
    void choose(const QString& name, const QString& itemText);
    // Runs a menu item by object name.
    void trigger(const QString& actionName);
    // Grids (any item view): the current row, a double click on a row, a click on a title.
    void selectRow(const QString& grid, int row);
    void doubleClick(const QString& grid, int row);
    void clickTitle(const QString& grid, int column);
    // A click on the cell button of a data grid's row (the row becomes current first).
    void clickCellButton(const QString& grid, int row);

private:
    QWidget& usable(const QString& name) const;
    QDialog& m_form;
};

} // namespace testsupport
