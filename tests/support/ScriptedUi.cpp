/*
 * Plays the user's part from queues filled beforehand: each box, input, file dialog or form takes
 * the front entry of its queue, and one that finds its queue empty gets a refusing answer and,
 * save for a box with only OK, raises the unplanned count. Modal forms run no event loop of their
 * own here; the script acts on the shown form and runModal returns when it is done.
 */
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <algorithm>
#include <thread>

namespace testsupport {

QStringList ScriptedUi::messageTexts() const
{
    QStringList texts;
    for (const Message& m : m_messages)
        texts << m.text;
    return texts;
}

ui::Answer ScriptedUi::message(ui::Icon icon, const QString& title, const QString& text,
                               ui::Buttons buttons, ui::Answer)
{
    // Recorded before the answer is chosen. A planned answer goes to whichever box comes next,
    // even one with only OK, so the queue must follow the order of all boxes.
    m_messages.push_back({icon, title, text});
    if (!m_answers.empty()) {
        const ui::Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    if (buttons == ui::ButtonOk)
        return ui::Answer::Ok;
    ++m_unplanned;
    return buttons & ui::ButtonCancel ? ui::Answer::Cancel : ui::Answer::No;
}

// A planned nullopt and an empty queue both return nullopt; only the empty queue is counted.
std::optional<QString> ScriptedUi::takeText(std::deque<std::optional<QString>>& planned)
{
    if (planned.empty()) {
        ++m_unplanned;
        return std::nullopt;
    }
    std::optional<QString> text;
    text.swap(planned.front());
    planned.pop_front();
    return text;
}

std::optional<QString> ScriptedUi::input(const QString&, const QString&, const QString&) { return takeText(m_inputs); }

std::optional<QString> ScriptedUi::saveFileName(const QString&, const QString& suggested, const QString&)
{
    m_suggested << suggested;
    return takeText(m_fileNames);
}

int ScriptedUi::runModal(QDialog& form)
{
    m_forms << form.objectName();
    QPointer<QWidget> previous = QApplication::activeWindow();
    // The script may delete the form, so it is reached through a guarded pointer afterwards.
    QPointer<QDialog> shown = &form;
    // Clears the result of an earlier showing of the same form.
    form.setResult(0);
    form.show();
    QApplication::setActiveWindow(&form);

    // Runs on every way out, also when the script throws: closes a form still visible and gives
    // activation back to the window that had it.
    struct Closer {
        QPointer<QDialog>& form;
        QPointer<QWidget>& previous;
        ~Closer()
        {
            if (form && form->isVisible())
                form->done(QDialog::Rejected);
            if (previous && previous->isVisible())
                QApplication::setActiveWindow(previous);
        }
    } closer{shown, previous};

    if (m_scripts.empty()) {
        ++m_unplanned;
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a form opened from within this script gets the next
    // one.
    Script script = std::move(m_scripts.front());
    m_scripts.pop_front();
    FormDriver driver(form);
    script(driver);
    if (shown && shown->isVisible())
        shown->done(QDialog::Rejected);
    return shown ? shown->result() : QDialog::Rejected;
}

void ScriptedUi::runAside(const QString& text, const Work& work)
{
    m_waits << text;
    std::atomic_bool cancelled{m_cancelWaits > 0};
    if (m_cancelWaits > 0)
        --m_cancelWaits;
    // An exception leaving the thread's function would end the program, so it is carried over and
    // thrown again in the caller after the join.
    std::exception_ptr failure;
    std::thread aside([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    aside.join();
    if (failure)
        std::rethrow_exception(failure);
}

bool ScriptedUi::progress(const QString&, qint64 done)
{
    m_progressReached = std::max(m_progressReached, done);
    // With a limit of 500, 499 goes on and 500 stops; the count that stops it is still recorded as
    // reached.
    return m_giveUpAt < 0 || done < m_giveUpAt;
}

} // namespace testsupport
