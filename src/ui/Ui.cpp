#include "ui/Ui.h"

#include "ui/Guard.h"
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

void Ui::runAside(const QString&, const Work& work)
{
    const std::atomic_bool never{false};
    work(never);
}

bool Ui::progress(const QString&, qint64) { return true; }

Progress::~Progress() { current().progressEnded(); }

void Progress::step()
{
    if (!current().progress(m_text, ++m_done))
        throw SilentAbort();
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui
