#pragma once

#include "report/Report.h"

namespace errors {

// The printed list of accounting inconsistencies, "Relação Inconsistências Contabilização": on
// every page the logo, the title, the company and the period and the column heads; one band per
// inconsistency, growing with its full description; the footer with the product, the day of
// printing and the page.
report::Report inconsistencyPrintout(const QString& empresa, const QString& periodo,
                                     std::function<QImage()> logo);

} // namespace errors
