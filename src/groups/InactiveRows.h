#pragma once

#include <QStyledItemDelegate>

namespace groups {

// Draws the rows of an inactive group (ATIVO = 0) in red; a selected cell of the focused grid
// keeps the white text of the selection.
class InactiveRows : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the row of this cell shows an inactive group.
    static bool isInactive(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace groups
