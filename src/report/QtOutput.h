#pragma once

#include "report/Output.h"

namespace report {

// The user's way out for reports: Qt's print dialog, and the preview window with its own print
// button and a save button that writes PDF.
class QtOutput : public Output {
public:
    bool print(const Report& report, RowSource& rows) override;
    void preview(const Report& report, RowSource& rows) override;
};

} // namespace report
