/*
 * Builds a list page from a descriptor: a grid bound to the query, a column of buttons and,
 * optionally, a popup menu running the same actions. Handlers are connected with the form as
 * context and run through the ui guard functions. Buttons are created before the layout that
 * places them, and the menu is attached to the grid last. writeListChange serves such lists by
 * applying their pending edits.
 */
#include "groups/ListTab.h"

#include "db/Query.h"
#include "framework/ColumnOrdering.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"
#include "ui/Captions.h"
#include "ui/Guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <stdexcept>

namespace groups {

ListTab::ListTab(ui::Form& form, db::Query& list, QWidget& page, QWidget* top,
                 ListTabDescriptor descriptor)
{
    m_grid = new ui::DBGrid(&page);
    m_grid->setObjectName(QString::fromLatin1(descriptor.grid));
    m_grid->bind(list);
    // The context has to be set before the columns are moved into the grid, after which the
    // descriptor no longer holds them.
    for (ui::GridColumn& c : descriptor.columns)
        c.titleContext = descriptor.context;
    m_grid->setColumns(std::move(descriptor.columns));
    m_captions = new ui::Captions(descriptor.context, &page);
    if (descriptor.orderByTitle) {
        ui::DBGrid* grid = m_grid;
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, &form, [grid, &form](int column) {
            ui::guard(&form, [&] { OrdenaPorColuna(*grid, column); });
        });
    }
    if (descriptor.onDoubleClick)
        QObject::connect(m_grid, &QAbstractItemView::doubleClicked, &form,
                         ui::guarded(&form, std::move(descriptor.onDoubleClick)));

    for (const ListAction& a : descriptor.actions) {
        auto* b = new QToolButton(&page);
        b->setObjectName(QString::fromLatin1(a.button));
        // The setter is kept with the caption, so the text is applied through the captions object
        // and not here.
        m_captions->add(b, a.caption.toUtf8(), [b](const QString& t) { b->setText(t); });
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setEnabled(a.enabled);
        QObject::connect(b, &QToolButton::clicked, &form, ui::guarded(&form, a.run));
        m_buttons.push_back(b);
    }
    createMenu(form, descriptor);
    layOut(page, top);
}

void ListTab::createMenu(ui::Form& form, const ListTabDescriptor& d)
{
    // A menu named by the descriptor is created and filled here, and takes precedence over a
    // shared one. With neither, the grid gets no popup menu.
    if (d.menu) {
        m_menu = new QMenu(m_grid->parentWidget());
        m_menu->setObjectName(QString::fromLatin1(d.menu));
    } else if (d.sharedMenu) {
        m_menu = d.sharedMenu;
    } else {
        return;
    }
    for (const ListAction& a : d.actions) {
        if (!a.menuItem)
            continue;
        const QString name = QString::fromLatin1(a.menuItem);
        // The menu may run something other than the button; without its own handler it uses the
        // button's.
        std::function<void()> run = a.runFromMenu ? a.runFromMenu : a.run;
        if (d.menu) {
            QAction* item = form.addMenuItem(m_menu, name, {}, a.shortcuts, std::move(run));
            m_captions->add(item, a.menuCaption.toUtf8(), [item](const QString& t) { item->setText(t); });
            m_menuItems.push_back(item);
            m_menuItems.back()->setEnabled(a.enabled);
            continue;
        }
        // A shared menu must already hold the item as a direct child; its caption, shortcuts and
        // enabled state are left as they are. A wrong name stops construction with an exception.
        QAction* item = m_menu->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        if (!item)
            throw std::logic_error("no menu item " + name.toStdString());
        QObject::connect(item, &QAction::triggered, &form, ui::guarded(&form, std::move(run)));
        m_menuItems.push_back(item);
    }
    form.setPopupMenu(m_grid, m_menu);
}

// The list, and its buttons on the right, top-aligned.
void ListTab::layOut(QWidget& page, QWidget* top)
{
    auto* column = new QVBoxLayout;
    for (QToolButton* b : m_buttons)
        column->addWidget(b);
    column->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(column);
    auto* layout = new QVBoxLayout(&page);
    if (top)
        layout->addWidget(top);
    layout->addLayout(body, 1);
}

// Sets all buttons alike, overriding the initial state each action gave.
void ListTab::enableButtons(bool enabled)
{
    for (QToolButton* b : m_buttons)
        b->setEnabled(enabled);
}

void ListTab::enableMenu(bool enabled)
{
    for (QAction* a : m_menuItems)
        a->setEnabled(enabled);
}

// On failure the pending changes are dropped, so the list does not keep an edit the database
// refused, and the error goes on to the caller. commitUpdates runs only once applyUpdates has
// succeeded.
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
