#pragma once

#include "report/Report.h"

#include <QString>
#include <libpq-fe.h>
#include <vector>

namespace bench {

// The listing as a bare program writes it: the statement's rows read with libpq in single-row
// mode, each drawn as one line of text (its printed fields, left to right) with QPdfWriter and
// QPainter, on the page of `layout` (paper, margins, fonts, band heights), with the page header
// (logo and title), the column titles and the footer (product, date and time, page number) on
// every page. Returns the rows written.
long writeBareListing(PGconn* session, const QByteArray& sql, const std::vector<QByteArray>& values,
                      const report::Report& layout, const QString& pdfFile);

} // namespace bench
