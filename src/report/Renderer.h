#pragma once

class QPagedPaintDevice;

namespace report {

struct Report;
class RowSource;

// Draws the report on the device in the device's page layout (set it from the report's page
// setup first), reading each row as its detail band is drawn: nothing beyond the page being
// drawn is held. Returns the number of pages; 0 when there were no rows and the report is not
// printed empty, in which case the device was left untouched. Throws what the rows throw, and
// when the device refuses a page.
int render(const Report& report, RowSource& rows, QPagedPaintDevice& device);

} // namespace report
