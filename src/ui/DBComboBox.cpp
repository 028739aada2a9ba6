#include "ui/DBComboBox.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/FieldLink.h"
#include "ui/Guard.h"

namespace ui {

DBComboBox::DBComboBox(QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this, [this] { refresh(); }))
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool done = guard(this, [this, index] {
            if (db::Field* f = m_link->fieldForWriting())
                f->setAsString(itemText(index));
            if (onChange)
                onChange();
        });
        if (!done)
            refresh();
    });
}

void DBComboBox::bind(db::Query& query, const QString& fieldName) { m_link->bind(query, fieldName); }

void DBComboBox::setValues(const QStringList& values)
{
    clear();
    addItems(values);
    refresh();
}

void DBComboBox::refresh()
{
    const db::Field* f = m_link->field();
    setCurrentIndex(f ? findText(f->asString()) : -1);
}

} // namespace ui
