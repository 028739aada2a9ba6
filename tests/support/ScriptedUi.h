#pragma once

#include "runtime/Services.h"
#include "support/FormDriver.h"
#include "ui/Ui.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

// A user for tests, in force while the object lives (the newest services name it). Message boxes are answered from a queue
// (a box with only OK needs no answer; an unplanned question gets Cancel/No and is counted);
// every message is recorded. Each form shown modally is handed to the next script, which acts
// through a FormDriver; when the script returns, a form still open is cancelled. A form with no
// script left is cancelled at once and counted.
class ScriptedUi : public ui::Ui {
public:
    struct Message {
        ui::Icon icon;
        QString title;
        QString text;
    };
    using Script = std::function<void(FormDriver&)>;

    ScriptedUi() = default;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    void answer(ui::Answer a) { m_answers.push_back(a); }
    void answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    // The next file dialog's answer (nullopt: cancelled). The suggestions made are recorded.
    void answerFileName(std::optional<QString> name) { m_fileNames.push_back(std::move(name)); }
    const QStringList& fileNamesSuggested() const { return m_suggested; }
    void onForm(Script script) { m_scripts.push_back(std::move(script)); }
    // The next wait (work run aside) is given up as soon as it starts, as with its "Cancelar".
    void cancelNextWait() { ++m_cancelWaits; }
    // The texts of the waits so far.
    const QStringList& waits() const { return m_waits; }
    // Long steps are given up once they reached this many rows; -1: never.
    void giveUpProgressAt(qint64 rows) { m_giveUpAt = rows; }
    // The most rows a long step reported.
    qint64 progressReached() const { return m_progressReached; }

    const std::vector<Message>& messages() const { return m_messages; }
    QStringList messageTexts() const;
    void clearMessages() { m_messages.clear(); }
    // Object names of the forms shown, in order.
    const QStringList& formsShown() const { return m_forms; }
    // Questions, input boxes, file dialogs and forms that came with nothing planned for them.
    int unplanned() const { return m_unplanned; }

    ui::Answer message(ui::Icon icon, const QString& title, const QString& text, ui::Buttons buttons,
                       ui::Answer defaultAnswer) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& suggested,
                                        const QString& filter) override;
    int runModal(QDialog& form) override;
    // On a thread of its own, as production runs it.
    void runAside(const QString& text, const Work& work) override;
    bool progress(const QString& text, qint64 done) override;

private:
    // The next planned text, or nullopt (cancelled) counted as unplanned.
    std::optional<QString> takeText(std::deque<std::optional<QString>>& planned);

    std::deque<ui::Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_fileNames;
    QStringList m_suggested;
    std::deque<Script> m_scripts;
    std::vector<Message> m_messages;
    QStringList m_forms;
    int m_unplanned = 0;
    int m_cancelWaits = 0;
    QStringList m_waits;
    qint64 m_giveUpAt = -1;
    qint64 m_progressReached = 0;
    // Last, so that it goes first.
    const runtime::Services m_services{{.user = this}};
};

} // namespace testsupport
