/*
 * Sends message boxes and progress reports to one Ui, looked up anew at each call: the user filled
 * into the seam or, without one, the Qt dialogs. A user filled in later therefore takes effect at
 * the next call.
 */
#include "ui/Ui.h"

#include "ui/Guard.h"
#include "ui/QtUi.h"
#include "ui/Seam.h"

#include <QApplication>
#include <QCursor>

namespace ui {
namespace {

// Plain pointers, left as they are at the program's exit and when the library is unloaded.
Ui* filledUser = nullptr;
const ExceptionHandler* filledUncaught = nullptr;

} // namespace

Ui* Seam::user() { return filledUser; }

ExceptionHandler Seam::uncaught() { return filledUncaught ? *filledUncaught : ExceptionHandler(); }

void Seam::fill(Ui* user, const ExceptionHandler* uncaught)
{
    filledUser = user;
    filledUncaught = uncaught;
}

Ui& current()
{
    // Built at the first call, even when a filled user is then returned.
    static QtUi production;
    Ui* user = Seam::user();
    return user ? *user : production;
}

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
    // The flag lives only for this call and stays false; an exception of the work passes straight
    // to the caller.
    const std::atomic_bool never{false};
    work(never);
}

bool Ui::progress(const QString&, qint64) { return true; }

Progress::~Progress() { current().progressEnded(); }

// Counts before reporting, so the first row is reported as 1.
bool Progress::advance() { return current().progress(m_text, ++m_done); }

void Progress::step()
{
    if (!advance())
        throw SilentAbort();
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui
