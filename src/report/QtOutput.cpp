#include "report/QtOutput.h"

#include "core/Error.h"
#include "report/Renderer.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <exception>

namespace report {
namespace {

// The hourglass while pages are drawn.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("report", "Erro desconhecido.");
    }
}

// The preview's save button: the report as a PDF file, named after its title by default.
void saveAsPdf(QWidget* parent, const Report& report, RowSource& rows)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = report.title.isEmpty() ? QCoreApplication::translate("report", "Relatório") : report.title;
    QString fileName = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("report", "Salvar relatório"), folder + QLatin1Char('/') + name + QStringLiteral(".pdf"),
        QCoreApplication::translate("report", "Documento PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    try {
        Hourglass hourglass;
        writePdf(report, rows, fileName);
    } catch (const core::SilentAbort&) {
        // Given up by the user: the file was not written, and nothing more is said.
    } catch (...) {
        QMessageBox::critical(parent, QCoreApplication::translate("report", "Salvar relatório"), messageOf(std::current_exception()));
    }
}

} // namespace

bool QtOutput::print(const Report& report, RowSource& rows)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Hourglass hourglass;
    render(report, rows, printer);
    return true;
}

void QtOutput::preview(const Report& report, RowSource& rows)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(report.title.isEmpty() ? QCoreApplication::translate("report", "Visualização") : report.title);

    // Nothing may escape into the dialog's event loop: the first failure closes the window and
    // is raised once it is gone.
    std::exception_ptr failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        if (failure)
            return;
        try {
            Hourglass hourglass;
            render(report, rows, *p);
        } catch (...) {
            failure = std::current_exception();
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        }
    });

    if (auto* fitPage = dialog.findChild<QAction*>(QStringLiteral("fitPageAction")))
        fitPage->trigger();
    if (auto* toolBar = dialog.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* save = toolBar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                           QCoreApplication::translate("report", "Salvar em PDF"));
        save->setObjectName(QStringLiteral("savePdfAction"));
        QObject::connect(save, &QAction::triggered, &dialog,
                         [&] { saveAsPdf(&dialog, report, rows); });
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace report
