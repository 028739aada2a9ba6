#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

// Answers carry the host platform's modal results (mrOk 1, mrCancel 2, mrYes 6, mrNo 7), which
// some callers compare with stored numbers.
enum class Answer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum Button : unsigned { ButtonOk = 1, ButtonCancel = 2, ButtonYes = 4, ButtonNo = 8 };
using Buttons = unsigned;

// Everything that waits for the user, or makes the user wait, goes through this seam: message
// boxes, the one-line input box, the file dialog, the modal run of a form, work waited for and
// the progress of a long step. Production shows Qt dialogs; tests name a scripted user.
class Ui {
public:
    virtual ~Ui() = default;

    virtual Answer message(Icon icon, const QString& title, const QString& text,
                           Buttons buttons, Answer defaultAnswer = Answer::None) = 0;
    // The one-line input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& initial) = 0;
    // The dialog that asks where to save a file, proposing suggested (a path); filter as
    // QFileDialog takes it ("Texto (*.csv)"). nullopt when cancelled.
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& suggested,
                                                const QString& filter) = 0;
    // Shows the form modally and returns its result when it closes (QDialog::exec()).
    virtual int runModal(QDialog& form) = 0;

    using Work = std::function<void(const std::atomic_bool& cancelled)>;
    // Runs work, which may take long (an exchange with a service), away from the window's
    // thread: the window keeps painting, and after a moment shows text with the seconds passed
    // and, after a second, a "Cancelar" that sets the flag work watches. Nothing else can be
    // clicked meanwhile. Returns when work ended and raises what it raised. Here: at once, on
    // this thread, never cancelled.
    virtual void runAside(const QString& text, const Work& work);
    // A long step on the window's thread tells how far it got (done rows). After a moment the
    // user sees text, the count and "Cancelar". False once the user gave up. Here: never.
    virtual bool progress(const QString& text, qint64 done);
    // The step that reported progress ended (also when it failed or was given up).
    virtual void progressEnded() {}
};

// The seam in force: the user the module's services name (ui/Seam.h), production Qt dialogs
// when they name none.
Ui& current();

// Shortcuts for the common boxes.
void information(const QString& title, const QString& text);
void warning(const QString& title, const QString& text);
void error(const QString& title, const QString& text);
bool confirm(const QString& title, const QString& text);   // Yes/No, true on Yes

// The progress of one long step, for its life: step() at each row raises SilentAbort once the
// user gave up (the box said enough); the box goes with the object.
class Progress {
public:
    explicit Progress(QString text) : m_text(std::move(text)) {}
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void step();
    // The same without raising: false once the user gave up.
    bool advance();

private:
    QString m_text;
    qint64 m_done = 0;
};

// The hourglass for the life of the object, restored also when the work throws.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
