/*
 * Keeps a label aligned with one column of a grid by recomputing its position from the header.
 * Header changes, horizontal scrolling and the footer's own resizing all lead to place().
 */
#include "errors/GridFooter.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

namespace errors {

GridFooter::GridFooter(QTableView& grid, int column, Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent), m_grid(grid), m_column(column), m_summary(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFixedHeight(grid.verticalHeader()->defaultSectionSize() + 4);
    m_summary->setAlignment(alignment | Qt::AlignVCenter);
    m_summary->setContentsMargins(4, 0, 4, 0);
    QHeaderView* header = grid.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridFooter::place);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooter::place);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::place);
    // Scrolling moves the columns without resizing or moving a section, so it needs its own
    // connection.
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooter::place);
}

void GridFooter::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    place();
}

// Under the column: the grid's viewport starts after its frame, and the footer sits under the
// grid at the same left edge.
void GridFooter::place()
{
    const QHeaderView* header = m_grid.horizontalHeader();
    // The last two terms turn the grid's coordinates into the footer's, which works only while
    // both have the same parent. With a frame of 1, a section at 200 and equal left edges, the
    // label starts at 201.
    const int left = m_grid.viewport()->geometry().left() + header->sectionViewportPosition(m_column)
                     + m_grid.geometry().left() - geometry().left();
    m_summary->setGeometry(left, 0, header->sectionSize(m_column), height());
}

} // namespace errors
