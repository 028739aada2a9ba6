#pragma once

#include <QString>
#include <Qt>

namespace ui {

// One column of a data grid.
struct GridColumn {
    QString field;
    QString title;                  // the field's display label when empty
    // When set, title is the Portuguese text and the grid shows its translation under this
    // context (QCoreApplication::translate), following language changes.
    const char* titleContext = nullptr;
    int width = -1;                 // pixels; the grid's default when negative
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat;          // the field's own when empty
    bool checkBox = false;          // a flag shown as a check box ("1" checked, "0" not)
    bool readOnly = false;
    bool filterable = true;         // offers a filter in its title when the grid has them
};

// A column of a field with its title and width, as the screens list them.
inline GridColumn column(const char* field, const QString& title, int width = -1,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    return c;
}

} // namespace ui
