/*
 * Creates the named, field-bound controls of a form and wires lookups between them. Each binding
 * builder calls control for the object name, then binds the widget to one field of the query; the
 * parent owns the result. A lookup runs through the button's clicked signal whether it starts in
 * the edit or at the button.
 */
#include "groups/Controls.h"

#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace groups {

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

ui::DBEdit* fieldEdit(const char* name, db::Query& q, const char* field, int width, QWidget* parent)
{
    auto* e = control<ui::DBEdit>(name, parent);
    e->bind(q, QString::fromLatin1(field));
    e->setFixedWidth(width);
    return e;
}

ui::DBText* fieldText(const char* name, db::Query& q, const char* field, QWidget* parent)
{
    auto* t = control<ui::DBText>(name, parent);
    t->bind(q, QString::fromLatin1(field));
    t->setMinimumWidth(200);
    return t;
}

ui::DBCheckBox* fieldCheckBox(const char* name, const QString& caption, db::Query& q, const char* field, QWidget* parent)
{
    auto* c = control<ui::DBCheckBox>(name, parent);
    c->setText(caption);
    c->bind(q, QString::fromLatin1(field));
    return c;
}

QToolButton* lookupButton(const char* name, QWidget* parent)
{
    auto* b = control<QToolButton>(name, parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void connectLookup(ui::DBEdit& edit, QToolButton& button, QObject& form, std::function<void()> lookup)
{
    edit.onLookup = [&button] {
        if (button.isEnabled())
            button.click();
    };
    // With form as the context object, Qt drops the connection when the form is destroyed.
    QObject::connect(&button, &QToolButton::clicked, &form, ui::guarded(&form, std::move(lookup)));
}

QHBoxLayout* controlRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    // The stretch takes the spare width, which would otherwise be spread over the widgets.
    row->addStretch();
    return row;
}

} // namespace groups
