/*
 * Colours grid cells at paint time by reading ATIVO from the query behind the model, so the column
 * need not be displayed. The base class fills the style option first, then the palette is
 * adjusted.
 */
#include "groups/InactiveRows.h"

#include "db/Query.h"
#include "ui/QueryModel.h"

#include <QAbstractItemView>

namespace groups {

bool InactiveRows::isInactive(const QModelIndex& index)
{
    const auto* model = qobject_cast<const ui::QueryModel*>(index.model());
    db::Query* query = model ? model->query() : nullptr;
    const db::Field* ativo = query && query->isActive() ? query->findField(QStringLiteral("ATIVO")) : nullptr;
    // Another model, a closed query or a list without ATIVO counts as active, as does a null value
    // below.
    if (!ativo)
        return false;
    const QVariant v = query->valueAt(index.row(), ativo->index());
    return !v.isNull() && v.toDouble() == 0;
}

void InactiveRows::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
    const bool selectedInFocus = (option->state & QStyle::State_Selected) && view && view->hasFocus();
    if (selectedInFocus) {
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
        return;
    }
    // Both colours are set so that a selected row stays red while the grid lacks focus.
    if (isInactive(index)) {
        option->palette.setColor(QPalette::Text, Qt::red);
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
}

} // namespace groups
