#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
}

namespace groups {

// Builders of the controls the group forms are made of, named as the forms name them.

template <class T> T* control(const char* name, QWidget* parent)
{
    auto* t = new T(parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

QLabel* label(const QString& text, QWidget* parent);
// An edit on a field, of a fixed width.
ui::DBEdit* fieldEdit(const char* name, db::Query& q, const char* field, int width, QWidget* parent);
// The read-only text of a field (a looked-up description).
ui::DBText* fieldText(const char* name, db::Query& q, const char* field, QWidget* parent);
ui::DBCheckBox* fieldCheckBox(const char* name, const QString& caption, db::Query& q, const char* field, QWidget* parent);
// The small button beside an edit that opens its lookup; the keyboard reaches it through F3.
QToolButton* lookupButton(const char* name, QWidget* parent);
// Ties an edit to its lookup button: F3 in the edit clicks the button while it is enabled, and
// the click runs the lookup inside the guard of form.
void connectLookup(ui::DBEdit& edit, QToolButton& button, QObject& form, std::function<void()> lookup);
// A row of controls, left-aligned.
QHBoxLayout* controlRow(std::initializer_list<QWidget*> widgets);

} // namespace groups
