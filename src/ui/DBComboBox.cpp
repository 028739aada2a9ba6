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

void DBComboBox::setItems(const char* context, std::vector<Item> items)
{
    m_context = context;
    m_items = std::move(items);
    clear();
    for (const Item& item : m_items)
        addItem(QString(), item.value);
    showCaptions();
    refresh();
}

void DBComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        showCaptions();
    QComboBox::changeEvent(event);
}

void DBComboBox::showCaptions()
{
    for (int i = 0; i < int(m_items.size()); ++i)
        setItemText(i, QCoreApplication::translate(m_context, m_items[std::size_t(i)].caption));
}

void DBComboBox::refresh()
{
    const db::Field* f = m_link->field();
    setCurrentIndex(f ? findData(f->asString()) : -1);
}

} // namespace ui
