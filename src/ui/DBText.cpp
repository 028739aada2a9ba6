/*
 * Keeps a label's text in step with one query field, and blank whenever the link finds no field.
 */
#include "ui/DBText.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/FieldLink.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent), m_link(new FieldLink(this, [this] { refresh(); }))
{
}

void DBText::bind(db::Query& query, const QString& fieldName) { m_link->bind(query, fieldName); }

void DBText::refresh()
{
    const db::Field* f = m_link->field();
    setText(f ? f->displayText() : QString());
}

} // namespace ui
