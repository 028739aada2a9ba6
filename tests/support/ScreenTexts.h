#pragma once

#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace testsupport {

// One text a user can read on a screen: the object that shows it, where it is (form, object
// name and class, and which of its texts) and the text. A value is what a cell of a list
// holds, the database's mostly; the rest are the screen's captions.
struct ScreenText {
    const QObject* source;
    QString where;
    QString text;
    bool value = false;
};

// The texts of a window and of everything in it, shown or not: its title; the texts of labels,
// buttons, check boxes and group boxes; tab texts and their tips; the items of combo boxes,
// list and tree widgets; the column titles of tables and trees, as their header shows them,
// and the cells of the rows their model holds so far, as values (hidden columns left out);
// tool tips and placeholders; the items of the menus the window owns or its widgets carry,
// submenus included. Other windows among its children are left to their own reading, and so is
// what an edit holds: that is the user's. Empty texts are left out.
std::vector<ScreenText> screenTexts(const QWidget& window);

} // namespace testsupport
