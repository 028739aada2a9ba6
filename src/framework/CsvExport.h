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
//
// A spreadsheet runs a value that starts with "=", "+", "-", "@", a tab or a carriage return
// as a formula (CSV injection): such a value of a text column is written with a leading "'",
// which makes it text. The column's field decides, not the value: a number or a date (a
// negative number "-2,5") stays as shown; a column of no field counts as text.
void writeCsv(const ui::DBGrid& grid, QIODevice& out);

// A value of a text column as writeCsv writes it, before quoting.
QString csvText(const QString& value);

// Writes the file; it is replaced only once it is written whole. Throws with the reason when
// it cannot be written.
void writeCsvFile(const ui::DBGrid& grid, const QString& fileName);

// Asks where to save (proposing the caption as the name) and writes the file (writeCsvFile).
// Nothing happens when the user cancels.
void exportCsv(const ui::DBGrid& grid, const QString& caption);

} // namespace framework
