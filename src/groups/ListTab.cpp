#include "groups/ListTab.h"

#include "db/Query.h"
#include "framework/ColumnOrdering.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QToolButton>

namespace groups {

QToolButton* tabButton(const char* name, const QString& caption, QWidget& tab, QObject& form, std::function<void()> action)
{
    auto* b = new QToolButton(&tab);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QObject::connect(b, &QToolButton::clicked, &form, ui::guarded(&form, std::move(action)));
    return b;
}

ui::DBGrid* tabGrid(const char* name, db::Query& list, QWidget& tab)
{
    auto* grid = new ui::DBGrid(&tab);
    grid->setObjectName(QString::fromLatin1(name));
    grid->bind(list);
    return grid;
}

void orderByTitle(ui::DBGrid& grid, QObject& form)
{
    QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionClicked, &form,
                     [&grid, &form](int column) { ui::guard(&form, [&] { OrdenaPorColuna(grid, column); }); });
}

void layOutTab(QWidget& tab, QWidget* top, QWidget& list, std::initializer_list<QToolButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (QToolButton* b : buttons)
        column->addWidget(b);
    column->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(&list, 1);
    body->addLayout(column);
    auto* layout = new QVBoxLayout(&tab);
    if (top)
        layout->addWidget(top);
    layout->addLayout(body, 1);
}

void writeListChange(db::Query& list)
{
    try {
        list.applyUpdates();
    } catch (...) {
        list.cancelUpdates();
        throw;
    }
    list.commitUpdates();
}

} // namespace groups
