/*
 * Offers a fixed list of values and writes the chosen one into the bound field. Each item keeps
 * the raw value as its data, used for writing and finding, while its text may be a translation.
 */
#include "ui/DBComboBox.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/FieldLink.h"
#include "ui/Guard.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

DBComboBox::DBComboBox(QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this, [this] { refresh(); }))
{
    setEditable(false);
    // activated is sent for a user's choice only, so refilling the list or refresh() writes
    // nothing.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool done = guard(this, [this, index] {
            if (db::Field* f = m_link->fieldForWriting())
                f->setAsString(itemData(index).toString());
            if (onChange)
                onChange();
        });
        if (!done)
            refresh();
    });
}

void DBComboBox::bind(db::Query& query, const QString& fieldName) { m_link->bind(query, fieldName); }

void DBComboBox::setValues(const QStringList& values, const char* context)
{
    m_context = context;
    clear();
    for (const QString& v : values)
        addItem(v, v);
    retranslate();
    // Clearing and refilling moved the current item, so the field's value is selected again.
    refresh();
}

void DBComboBox::retranslate()
{
    if (!m_context)
        return;
    // Translating from the data, not the shown text, lets the language change repeatedly.
    for (int i = 0; i < count(); ++i)
        setItemText(i, QCoreApplication::translate(m_context, itemData(i).toString().toUtf8().constData()));
}

void DBComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void DBComboBox::refresh()
{
    const db::Field* f = m_link->field();
    // findData() gives -1 for an unlisted value, which selects nothing.
    setCurrentIndex(f ? findData(f->asString()) : -1);
}

} // namespace ui
