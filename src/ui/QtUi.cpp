/*
 * Puts messages, questions and long steps before the user with Qt dialogs. Long work has two
 * paths: runAside() moves it to a worker thread and waits in a local event loop, while progress()
 * is called repeatedly by the work itself and lets events through between calls. Both delay their
 * WaitBox so that short work shows none. Cancelling is a request in both: one sets a flag for the
 * work to read, the other returns false. progressEnded() must close each run of progress() calls,
 * since they share m_step.
 */
#include "ui/QtUi.h"

#include "db/DisplayFormat.h"
#include "ui/WaitBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QDialog>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Ties a button flag to its answer, role and caption. The text stays untranslated here; message()
// translates it for each box, so it follows the active language.
struct ButtonText {
    Button button;
    Answer answer;
    QMessageBox::ButtonRole role;
    const char* text;
};

// The captions of the host's boxes, in the interface language.
const ButtonText kButtons[] = {
    {ButtonYes, Answer::Yes, QMessageBox::YesRole, QT_TRANSLATE_NOOP("ui::QtUi", "&Sim")},
    {ButtonNo, Answer::No, QMessageBox::NoRole, QT_TRANSLATE_NOOP("ui::QtUi", "&Não")},
    {ButtonOk, Answer::Ok, QMessageBox::AcceptRole, QT_TRANSLATE_NOOP("ui::QtUi", "OK")},
    {ButtonCancel, Answer::Cancel, QMessageBox::RejectRole, QT_TRANSLATE_NOOP("ui::QtUi", "Cancelar")},
};

// A wait shorter than this shows nothing; a step shorter than its double neither.
constexpr int kQuietMs = 250;
// How often a long step lets the window repaint and the user reach the cancel button.
constexpr int kTurnMs = 100;

} // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() = default;

Answer QtUi::message(Icon icon, const QString& title, const QString& text, Buttons buttons,
                     Answer defaultAnswer)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QHash<QAbstractButton*, Answer> answers;
    for (const ButtonText& b : kButtons) {
        if (!(buttons & b.button))
            continue;
        QPushButton* pb = box.addButton(QCoreApplication::translate("ui::QtUi", b.text), b.role);
        answers.insert(pb, b.answer);
        if (b.answer == defaultAnswer)
            box.setDefaultButton(pb);
        // Esc answers Cancel where that is offered and otherwise No: Yes/No/Cancel gives Cancel,
        // Yes/No gives No.
        if (b.answer == Answer::Cancel || (b.answer == Answer::No && !(buttons & ButtonCancel)))
            box.setEscapeButton(pb);
    }
    // With none of the known flags set, the box still needs a button to close it.
    if (answers.isEmpty())
        answers.insert(box.addButton(QMessageBox::Ok), Answer::Ok);
    box.exec();
    return answers.value(box.clickedButton(), Answer::Cancel);
}

std::optional<QString> QtUi::input(const QString& caption, const QString& prompt,
                                   const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                               QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtUi::saveFileName(const QString& caption, const QString& suggested,
                                          const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// The window that was active gets the keyboard back: without a window manager nobody else
// would give it.
int QtUi::runModal(QDialog& form)
{
    // The window may be destroyed while the dialog runs; the QPointer then turns null instead of
    // dangling.
    const QPointer<QWidget> anterior = QApplication::activeWindow();
    const int result = form.exec();
    if (anterior && anterior->isVisible())
        anterior->activateWindow();
    return result;
}

void QtUi::runAside(const QString& text, const Work& work)
{
    std::atomic_bool cancelled{false};
    // Written by the worker and read here only after wait(), so it needs no lock. An exception
    // must not leave the thread's function, hence the detour.
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    thread->start();

    // A quick answer shows nothing: for a moment the window only repaints, and what the user
    // does meanwhile waits for the end.
    QTimer::singleShot(kQuietMs, &loop, &QEventLoop::quit);
    // Ends when the thread finishes or after 250 ms, whichever comes first. User input stays
    // queued meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!thread->isFinished()) {
        WaitBox box(QApplication::activeWindow());
        const auto update = [&] {
            // After a cancel request the ticks leave the box's text alone.
            if (box.cancelRequested())
                return;
            const qint64 seconds = clock.elapsed() / 1000;
            box.setText(QCoreApplication::translate("ui::QtUi", "%1 (%2 s)").arg(text).arg(seconds));
            // Whole seconds are compared, so the button comes with the first tick at or after 1000
            // ms; at 900 ms the count is still 0.
            if (seconds >= 1)
                box.offerCancel();
        };
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &box, update);
        // Sets the flag without ending the loop: the box stays until the work notices and the
        // thread finishes.
        QObject::connect(&box, &WaitBox::cancelled, &box, [&cancelled] { cancelled = true; });
        update();
        tick.start(kTurnMs);
        box.show();
        loop.exec();
    }
    // The worker uses this function's locals by reference, so it must have ended before they go
    // away.
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

bool QtUi::progress(const QString& text, qint64 done)
{
    if (!m_step) {
        m_step = std::make_unique<Step>();
        m_step->clock.start();
    }
    Step& step = *m_step;
    const qint64 now = step.clock.elapsed();
    // Turns are at least 100 ms apart, which keeps frequent calls cheap. A cancel already
    // requested is still reported in between.
    if (now - step.lastTurn < kTurnMs)
        return !(step.box && step.box->cancelRequested());
    step.lastTurn = now;
    // The box waits for the first turn at 500 ms or later, twice the quiet time.
    if (!step.box && now >= 2 * kQuietMs) {
        step.box = std::make_unique<WaitBox>(QApplication::activeWindow());
        step.box->offerCancel();
        step.box->show();
    }
    if (!step.box) {
        // With no box there is nothing to cancel, so input is held back and the step goes on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    if (!step.box->cancelRequested())
        step.box->setText(QCoreApplication::translate("ui::QtUi", "%1\n%2 registros")
                              .arg(text, db::moduleLocale().toString(done)));
    // Input is let through now, or the cancel button could not be clicked.
    QCoreApplication::processEvents();
    return !step.box->cancelRequested();
}

// Drops the clock along with the box; otherwise the next step would start with the old elapsed
// time and any earlier cancel request.
void QtUi::progressEnded() { m_step.reset(); }

} // namespace ui
