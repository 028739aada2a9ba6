/*
 * Shows whether a field holds the checked value and writes one of two values back when the user
 * clicks. The link calls refresh() to bring the field's state into the box.
 */
#include "ui/DBCheckBox.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/FieldLink.h"
#include "ui/Guard.h"

namespace ui {

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent), m_link(new FieldLink(this, [this] { refresh(); }))
{
    // clicked comes from the user, not from setChecked(), so refresh() never writes to the field.
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        const bool done = guard(this, [this, on] {
            if (db::Field* f = m_link->fieldForWriting())
                f->setAsString(on ? m_checked : m_unchecked);
            if (onClick)
                onClick();
        });
        // After a failure the box returns to what the field holds.
        if (!done)
            refresh();
    });
}

void DBCheckBox::bind(db::Query& query, const QString& fieldName) { m_link->bind(query, fieldName); }

void DBCheckBox::setValues(const QString& checked, const QString& unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    refresh();
}

void DBCheckBox::refresh()
{
    const db::Field* f = m_link->field();
    setChecked(f && f->asString() == m_checked);
}

} // namespace ui
