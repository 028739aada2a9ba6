/*
 * Decides where reports go and writes them as PDF files. output() returns the printer that
 * OutputSeam filled in, or the Qt dialogs when there is none. PdfFileOutput sends both printing
 * and previewing through writePdf.
 */
#include "report/Output.h"

#include "core/Error.h"
#include "report/QtOutput.h"
#include "report/Renderer.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace report {
namespace {

// A plain pointer, left as it is at the program's exit and when the library is unloaded.
Output* filledPrinter = nullptr;

} // namespace

void OutputSeam::fill(Output* printer) { filledPrinter = printer; }

Output& output()
{
    static QtOutput dialogs;
    return filledPrinter ? *filledPrinter : dialogs;
}

int writePdf(const Report& report, RowSource& rows, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw core::Error(
            QCoreApplication::translate("report::Output", "Não foi possível gravar o arquivo %1: %2").arg(fileName, file.errorString()));
    int pages = 0;
    {
        // The inner block ends the writer's life before the commit, while the file it writes to is
        // still open.
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("VALNA - Sistemas Corporativos"));
        writer.setPageLayout(report.page.layout());
        pages = render(report, rows, writer);
    }
    // Without a commit QSaveFile discards what was written and leaves any existing file alone.
    // That covers both 0 pages and an exception from render.
    if (pages > 0 && !file.commit())
        throw core::Error(
            QCoreApplication::translate("report::Output", "Não foi possível gravar o arquivo %1: %2").arg(fileName, file.errorString()));
    return pages;
}

PdfFileOutput::PdfFileOutput(QString fileName) : m_fileName(std::move(fileName)) {}

bool PdfFileOutput::print(const Report& report, RowSource& rows)
{
    // Counted before writing, so a failed attempt counts too, while m_pages keeps its earlier
    // value.
    ++m_printed;
    m_pages = writePdf(report, rows, m_fileName);
    return true;
}

void PdfFileOutput::preview(const Report& report, RowSource& rows)
{
    ++m_previewed;
    m_pages = writePdf(report, rows, m_fileName);
}

} // namespace report
