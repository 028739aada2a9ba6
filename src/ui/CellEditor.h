#pragma once

#include <QStyledItemDelegate>

namespace ui {

// How a grid's cell is edited: as the form's edits are. A line edit shows the value as the
// cell shows it (a number with its decimal comma and thousands dots, a date as dd/mm/yyyy) and
// hands back what was typed as text, which the field reads by the same rules as a form's edit
// (and refuses, saying why). An unchanged text writes nothing, so a value shown with fewer
// decimals than it has stays as it is.
class CellEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace ui
