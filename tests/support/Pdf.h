#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace testsupport {

// What a PDF file holds, read back with poppler's tools (pdftotext, pdfinfo, pdfimages).
struct Pdf {
    QString fileName;

    int pages() const;
    QSize pageSize() const;                  // in whole points, of the first page
    // The text of one page (1-based), or of all pages with 0, in reading order, lines as laid out.
    QString text(int page = 0) const;
    // The text with every run of white space made one blank, for matching across line breaks.
    QString flatText(int page = 0) const;
    int images() const;
    QStringList fonts() const;               // names of the fonts embedded
};

} // namespace testsupport
