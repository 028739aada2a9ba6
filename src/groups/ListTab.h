#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QObject;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace ui {
class DBGrid;
}

namespace groups {

// The pieces the list tabs of the group detail form are made of.

// A text button of a tab; its action runs inside the guard of form.
QToolButton* tabButton(const char* name, const QString& caption, QWidget& tab, QObject& form, std::function<void()> action);
// A read-only grid on a child list.
ui::DBGrid* tabGrid(const char* name, db::Query& list, QWidget& tab);
// A title click orders the grid by that column.
void orderByTitle(ui::DBGrid& grid, QObject& form);
// The tab's layout: what goes above the list (may be null), the list, and its buttons on the
// right, top-aligned.
void layOutTab(QWidget& tab, QWidget* top, QWidget& list, std::initializer_list<QToolButton*> buttons);

// Writes the list's cached change to the database at once; a change the database refuses is
// undone in the list and its error goes on.
void writeListChange(db::Query& list);

} // namespace groups
