/*
 * Draws a "..." push button over the right end of a cell in the grid's current row and turns
 * clicks on it into a guarded action. Painting, mouse handling and editor placement all take the
 * button's place from buttonRect(), so what is seen and what reacts agree. An empty rectangle
 * means no button, and each of them then falls back to the plain delegate.
 */
#include "ui/CellButton.h"

#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

CellButton::CellButton(DBGrid& grid, std::function<void()> action)
    : QStyledItemDelegate(&grid), m_grid(grid), m_action(std::move(action))
{
}

bool CellButton::isAvailable() const { return m_grid.isEnabled() && !m_grid.queryModel().isReadOnly(); }

QRect CellButton::buttonRect(const QModelIndex& index, const QRect& cell) const
{
    // With no current row the grid's current index has row -1, which no valid index matches.
    if (!isAvailable() || !index.isValid() || index.row() != m_grid.currentIndex().row())
        return {};
    // A square as high as the cell, but at most half its width. A cell 100 wide and 24 high
    // starting at x = 0 gets a button from 76 to 99, as right() is 99; a cell 20 wide gives it 10.
    const int width = std::min(cell.height(), cell.width() / 2);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

void CellButton::press() { guard(&m_grid, m_action); }

void CellButton::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell goes first, as the button is painted over it.
    QStyledItemDelegate::paint(painter, option, index);
    const QRect rect = buttonRect(index, option.rect);
    if (rect.isEmpty())
        return;
    QStyleOptionButton button;
    button.rect = rect;
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

// A click is a press and a release on the button; neither selects nor starts editing.
bool CellButton::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(index, option.rect).contains(mouse->position().toPoint())) {
            // The action runs on the release alone; the press and the double click are only
            // consumed, so one click runs it once.
            if (type == QEvent::MouseButtonRelease)
                press();
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void CellButton::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const QRect button = buttonRect(index, option.rect);
    if (button.isEmpty())
        return;
    QRect rect = editor->geometry();
    // right() is the last pixel inside a QRect, so a button starting at 76 leaves the editor
    // ending at 75.
    rect.setRight(button.left() - 1);
    editor->setGeometry(rect);
}

} // namespace ui
