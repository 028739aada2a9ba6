#pragma once

#include <QFrame>

class QLabel;
class QTableView;

namespace errors {

// The footer row of a list: one summary text under one of its columns, kept under the column
// as it is resized or scrolled.
class GridFooter : public QFrame {
    Q_OBJECT
public:
    GridFooter(QTableView& grid, int column, Qt::Alignment alignment, QWidget* parent = nullptr);

    QLabel* summary() const { return m_summary; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QTableView& m_grid;
    int m_column;
    QLabel* m_summary;
};

} // namespace errors
