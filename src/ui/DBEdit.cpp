#include "ui/DBEdit.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/FieldLink.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), m_link(new FieldLink(this, [this] { refresh(); }))
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_upperCase || text == text.toUpper())
            return;
        const int pos = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(pos);
    });
}

void DBEdit::bind(db::Query& query, const QString& fieldName) { m_link->bind(query, fieldName); }

db::Query* DBEdit::query() const { return m_link->query(); }

void DBEdit::refresh()
{
    const db::Field* f = m_link->field();
    m_shown = f ? f->asString() : QString();
    setText(m_shown);
}

void DBEdit::writeText()
{
    // Taken first: putting the query into Edit refreshes the controls.
    const QString typed = text();
    if (typed == m_shown || isReadOnly())
        return;
    db::Field* f = m_link->fieldForWriting();
    if (!f)
        return;
    // A refused text stays where it was typed (going into Edit showed the field again).
    setText(typed);
    writeTyped(*f, typed);
    refresh();
}

void DBEdit::checkExit()
{
    writeText();
    if (onExit)
        onExit();
}

void DBEdit::setFromLookup(const QVariant& value)
{
    if (value.isNull())
        return;
    if (db::Field* f = m_link->fieldForWriting())
        f->setValue(value);
    setFocus(Qt::OtherFocusReason);
    if (onExit)
        onExit();
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    m_focused = true;
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Opening a menu or switching to another window is not leaving the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // When a field that refused takes the focus back from its way to this one, Qt tells this
    // one it lost a focus it never got; only a field that had the focus is left.
    if (!m_focused)
        return;
    m_focused = false;
    if (!guard(this, [this] { checkExit(); }))
        setFocus(Qt::OtherFocusReason);
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && onLookup) {
        guard(this, onLookup);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
