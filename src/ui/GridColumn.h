#pragma once

#include <QString>
#include <Qt>

namespace ui {

// One column of a data grid.
struct GridColumn {
    QString field;
    QString title;                  // the field's display label when empty
    int width = -1;                 // pixels; the grid's default when negative
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat;          // the field's own when empty
    bool checkBox = false;          // a flag shown as a check box ("1" checked, "0" not)
    bool readOnly = false;
};

} // namespace ui
