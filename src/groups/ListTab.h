#pragma once

#include "ui/GridColumn.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace ui {
class Captions;
class DBGrid;
class Form;
}

namespace groups {

// One action of a list tab: a button beside the list and, when the tab has a popup menu, an
// item of it.
struct ListAction {
    const char* button = nullptr;               // the button's object name
    QString caption{};
    std::function<void()> run{};
    const char* menuItem = nullptr;     // the menu item's object name; null: not in the menu
    QString menuCaption{};
    QList<QKeySequence> shortcuts{};
    std::function<void()> runFromMenu{};  // the button's step when empty
    bool enabled = true;                // the button and its menu item, when the form is created
};

// What a list tab of the group detail form shows: a grid on a child list, its buttons on the
// right and a popup menu on the grid.
struct ListTabDescriptor {
    // The translation context of the captions and column titles, which are written in
    // Portuguese (marked with QT_TR_NOOP in the tab that describes itself).
    const char* context = nullptr;
    const char* grid = nullptr;
    std::vector<ui::GridColumn> columns{};
    bool orderByTitle = false;             // a click on a title orders the list by that column
    std::function<void()> onDoubleClick{};   // nothing when empty
    // The tab's own popup menu (object name), or the detail form's grid menu, whose items are
    // the actions' menu items already (found by name); null both: no menu.
    const char* menu = nullptr;
    QMenu* sharedMenu = nullptr;
    std::vector<ListAction> actions{};
};

// A list tab built from its descriptor on a tab page. Every handler runs inside the guard of
// the form; the widgets belong to the page.
class ListTab {
public:
    // top, when given, goes above the list.
    ListTab(ui::Form& form, db::Query& list, QWidget& page, QWidget* top, ListTabDescriptor descriptor);

    ui::DBGrid& grid() const { return *m_grid; }
    QToolButton& button(size_t i) const { return *m_buttons.at(i); }
    QAction& menuItem(size_t i) const { return *m_menuItems.at(i); }
    // The popup menu, null without one.
    QMenu* menu() const { return m_menu; }
    // Enables or disables every button.
    void enableButtons(bool enabled);
    // The same for every menu item.
    void enableMenu(bool enabled);

private:
    void createMenu(ui::Form& form, const ListTabDescriptor& d);
    void layOut(QWidget& page, QWidget* top);

    ui::DBGrid* m_grid;
    ui::Captions* m_captions;
    std::vector<QToolButton*> m_buttons;
    QMenu* m_menu = nullptr;
    std::vector<QAction*> m_menuItems;
};

// Writes the list's cached change to the database at once; a change the database refuses is
// undone in the list and its error goes on.
void writeListChange(db::Query& list);

} // namespace groups
