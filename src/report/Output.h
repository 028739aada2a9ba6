#pragma once

#include <QString>

namespace runtime {
class Services;
}

namespace report {

struct Report;
class RowSource;

// Where a finished report goes: to a printer the user picks, or into a preview window. Every
// report goes through this seam; production shows Qt's print dialog and preview window, tests
// and scripts name a PDF file instead (PdfFileOutput) and nothing is shown.
class Output {
public:
    virtual ~Output() = default;

    // The printer dialog, then the printer. False when the user cancelled.
    virtual bool print(const Report& report, RowSource& rows) = 0;
    // The preview window, maximised and fitted to the page, from which the user prints or saves
    // a PDF file. Returns when it is closed.
    virtual void preview(const Report& report, RowSource& rows) = 0;
};

// The output in force: the one the module's services name, the dialogs when they name none.
Output& output();

// Where the output in force is kept. Only the module's services (runtime::Services) fill it,
// for as long as they live.
class OutputSeam {
    friend class runtime::Services;
    static void fill(Output* printer);
};

// Writes the report as a PDF file, replacing the file only once the whole report is written.
// Returns the pages written; 0 when nothing was to be printed, and the file is left as it was.
int writePdf(const Report& report, RowSource& rows, const QString& fileName);

// Every report printed or previewed is written to one PDF file without asking anything.
class PdfFileOutput : public Output {
public:
    explicit PdfFileOutput(QString fileName);

    bool print(const Report& report, RowSource& rows) override;
    void preview(const Report& report, RowSource& rows) override;

    int printed() const { return m_printed; }
    int previewed() const { return m_previewed; }
    // Pages of the last report written.
    int pages() const { return m_pages; }

private:
    QString m_fileName;
    int m_printed = 0;
    int m_previewed = 0;
    int m_pages = 0;
};

} // namespace report
