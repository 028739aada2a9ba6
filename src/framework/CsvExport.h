#pragma once

#include <QString>

class QIODevice;

namespace ui {
class DBGrid;
}

namespace framework {

// What a grid shows, as a spreadsheet reads it: UTF-8 with a byte-order mark, ";" between
// values, one line of titles and one per row, the visible columns in the order they are shown,
// every row of the list in its order, each value as the grid shows it. A value holding ";",
// a quote or a line break is quoted.
void writeCsv(const ui::DBGrid& grid, QIODevice& out);

// Asks where to save (proposing the caption as the name) and writes the file; the file is
// replaced only once it is written whole. Nothing happens when the user cancels.
void exportCsv(const ui::DBGrid& grid, const QString& caption);

} // namespace framework
