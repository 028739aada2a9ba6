#include "ui/Ui.h"

#include "ui/QtUi.h"

#include <QApplication>
#include <QCursor>

namespace ui {
namespace {

Ui* installed = nullptr;

} // namespace

Ui& current()
{
    static QtUi production;
    return installed ? *installed : production;
}

void install(Ui* ui) { installed = ui; }

void information(const QString& title, const QString& text)
{
    current().message(Icon::Information, title, text, ButtonOk);
}

void warning(const QString& title, const QString& text)
{
    current().message(Icon::Warning, title, text, ButtonOk);
}

void error(const QString& title, const QString& text)
{
    current().message(Icon::Error, title, text, ButtonOk);
}

bool confirm(const QString& title, const QString& text)
{
    return current().message(Icon::Question, title, text, ButtonYes | ButtonNo) == Answer::Yes;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui
