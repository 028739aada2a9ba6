#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace ui {

class DBGrid;

// The button at the right end of one column's cell in the grid's current row, as a lookup
// field has beside it: clicking it runs its action (inside the guard). It is there only while
// the grid may be edited.
class CellButton : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellButton(DBGrid& grid, std::function<void()> action);

    // Where the button is drawn in this cell; empty when the cell shows none.
    QRect buttonRect(const QModelIndex& index, const QRect& cell) const;
    // Whether the grid shows the button now.
    bool isAvailable() const;
    void press();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The cell's editor leaves the button uncovered.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    DBGrid& m_grid;
    std::function<void()> m_action;
};

} // namespace ui
