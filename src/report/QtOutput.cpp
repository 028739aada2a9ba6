/*
 * Shows reports through Qt's print dialog and preview window. Both set up a QPrinter from the
 * report's page and leave the drawing to render. The preview may draw the same report several
 * times, so it relies on render going back to the first row on each run. Its save button writes a
 * PDF through writePdf.
 */
#include "report/QtOutput.h"

#include "report/Renderer.h"
#include "report/Report.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <exception>
#include <optional>

namespace report {
namespace {

// The preview's save button: the report as a PDF file, named after its title by default. A
// failure is raised, for the handler guard.
void saveAsPdf(const Report& report, RowSource& rows)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = report.title.isEmpty() ? QCoreApplication::translate("report::QtOutput", "Relatório") : report.title;
    const std::optional<QString> chosen = ui::current().saveFileName(
        QCoreApplication::translate("report::QtOutput", "Salvar relatório"), folder + QLatin1Char('/') + name + QStringLiteral(".pdf"),
        QCoreApplication::translate("report::QtOutput", "Documento PDF (*.pdf)"));
    if (!chosen || chosen->isEmpty())
        return;
    QString fileName = *chosen;
    // "vendas" becomes "vendas.pdf", while "VENDAS.PDF" stays as typed.
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    const ui::WaitCursor wait;
    writePdf(report, rows, fileName);
}

} // namespace

bool QtOutput::print(const Report& report, RowSource& rows)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // On cancel the rows haven't been read and nothing has been drawn.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ui::WaitCursor wait;
    render(report, rows, printer);
    return true;
}

void QtOutput::preview(const Report& report, RowSource& rows)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(report.title.isEmpty() ? QCoreApplication::translate("report::QtOutput", "Visualização") : report.title);

    // Nothing may escape into the dialog's event loop: the first failure closes the window and
    // is raised once it is gone.
    std::exception_ptr failure;
    // The dialog asks for painting again whenever it needs new pages, for example after a change
    // of orientation, and each request renders the whole report.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        // After a failure, further requests are ignored until the window closes, so the first
        // exception is the one kept.
        if (failure)
            return;
        try {
            const ui::WaitCursor wait;
            render(report, rows, *p);
        } catch (...) {
            failure = std::current_exception();
            // The zero timer puts off the closing until control is back in the event loop, so the
            // dialog isn't rejected from inside its own paint request.
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        }
    });

    // Both the action and the tool bar are looked up among the dialog's children. If one is not
    // found, the preview opens without that extra.
    if (auto* fitPage = dialog.findChild<QAction*>(QStringLiteral("fitPageAction")))
        fitPage->trigger();
    if (auto* toolBar = dialog.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* save = toolBar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                           QCoreApplication::translate("report::QtOutput", "Salvar em PDF"));
        save->setObjectName(QStringLiteral("savePdfAction"));
        // The lambda holds references to the report and the rows, which stay valid because
        // runModal returns only after the window has closed.
        QObject::connect(save, &QAction::triggered, &dialog,
                         ui::guarded(&dialog, [&] { saveAsPdf(report, rows); }));
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ui::current().runModal(dialog);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace report
