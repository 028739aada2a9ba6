#pragma once

#include <QString>

namespace report {

struct Report;
class RowSource;

// Where a finished report goes: to a printer the user picks, or into a preview window. Every
// report goes through this seam; production shows Qt's print dialog and preview window, tests
// and scripts install a PDF file instead (PdfFileOutput) and nothing is shown.
class Output {
public:
    virtual ~Output() = default;

    // The printer dialog, then the printer. False when the user cancelled.
    virtual bool print(const Report& report, RowSource& rows) = 0;
    // The preview window, maximised and fitted to the page, from which the user prints or saves
    // a PDF file. Returns when it is closed.
    virtual void preview(const Report& report, RowSource& rows) = 0;
};

// The output in force (the dialogs unless another is installed).
Output& output();

// Writes the report as a PDF file, replacing the file only once the whole report is written.
// Returns the pages written; 0 when nothing was to be printed, and the file is left as it was.
int writePdf(const Report& report, RowSource& rows, const QString& fileName);

// While it lives, every report printed or previewed is written to one PDF file without asking
// anything; the output in force before comes back when it goes.
class PdfFileOutput : public Output {
public:
    explicit PdfFileOutput(QString fileName);
    ~PdfFileOutput() override;
    PdfFileOutput(const PdfFileOutput&) = delete;
    PdfFileOutput& operator=(const PdfFileOutput&) = delete;

    bool print(const Report& report, RowSource& rows) override;
    void preview(const Report& report, RowSource& rows) override;

    int printed() const { return m_printed; }
    int previewed() const { return m_previewed; }
    // Pages of the last report written.
    int pages() const { return m_pages; }

private:
    QString m_fileName;
    Output* m_previous;
    int m_printed = 0;
    int m_previewed = 0;
    int m_pages = 0;
};

} // namespace report
