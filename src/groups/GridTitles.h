#pragma once

#include <QHash>
#include <QHeaderView>

namespace groups {

// Column titles of a grid centred, except those given an alignment of their own.
class GridTitles : public QHeaderView {
    Q_OBJECT
public:
    explicit GridTitles(QWidget* parent = nullptr);

    void setTitleAlignment(int column, Qt::Alignment alignment) { m_alignment.insert(column, alignment); }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QHash<int, Qt::Alignment> m_alignment;
};

} // namespace groups
