#pragma once

class QString;

namespace ui {
class DBGrid;
}

namespace groups {

// The grid's listing, titled and previewed as a browse prints its own; a list with nothing to
// print is said so instead.
void listGrid(ui::DBGrid& grid, const QString& title);

} // namespace groups
