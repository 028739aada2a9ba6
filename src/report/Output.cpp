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

Output* installed = nullptr;

void install(Output* o) { installed = o; }

} // namespace

Output& output()
{
    static QtOutput dialogs;
    return installed ? *installed : dialogs;
}

int writePdf(const Report& report, RowSource& rows, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw core::Error(
            QCoreApplication::translate("report", "Não foi possível gravar o arquivo %1: %2").arg(fileName, file.errorString()));
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("VALNA - Sistemas Corporativos"));
        writer.setPageLayout(report.page.layout());
        pages = render(report, rows, writer);
    }
    if (pages > 0 && !file.commit())
        throw core::Error(
            QCoreApplication::translate("report", "Não foi possível gravar o arquivo %1: %2").arg(fileName, file.errorString()));
    return pages;
}

PdfFileOutput::PdfFileOutput(QString fileName)
    : m_fileName(std::move(fileName)), m_previous(installed)
{
    install(this);
}

PdfFileOutput::~PdfFileOutput() { install(m_previous); }

bool PdfFileOutput::print(const Report& report, RowSource& rows)
{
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
