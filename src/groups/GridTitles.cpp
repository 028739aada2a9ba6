/*
 * Overrides the header-wide title alignment column by column while Qt prepares each section's
 * style.
 */
#include "groups/GridTitles.h"

#include <QStyleOptionHeader>

namespace groups {

GridTitles::GridTitles(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsClickable(true);
    setHighlightSections(false);
}

void GridTitles::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base class sets the default alignment, so it must run before the column's own replaces
    // it.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (auto it = m_alignment.constFind(logicalIndex); it != m_alignment.constEnd())
        option->textAlignment = *it;
}

} // namespace groups
