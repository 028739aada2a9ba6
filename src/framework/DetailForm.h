#pragma once

#include "db/Query.h"
#include "framework/TF_Global_Form.h"
#include "framework/ViewOnlyRecord.h"

#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace db {
class Transaction;
class UpdateConflict;
}
namespace ui {
enum class Answer;
}

namespace framework {

// The life cycle every record-editing form shares (both editions): the owner of the record
// hands over the query holding it (the main table, never owned here); the form puts it in
// insert or edit state, is shown modally, saves it in one transaction with the after-save hook
// OnCommit before the commit, asks before a close would lose changes, deletes a record after
// confirmation, and turns view-only when the user may not update.
//
// Derived forms add their controls below the toolbar, override prepareShow to set
// FirstTabField and prepare their controls, and set OnCommit when they publish after saving.
// They never start, commit or roll back transactions themselves.
class DetailForm : public TF_Global_Form {
    Q_OBJECT
public:
    ~DetailForm() override;

    // The menu for the grids of derived forms (Adiciona1, Modifica1, Exclui1); no action here.
    QMenu* gridMenu() const;

    bool SaveObjectsNow = false;
    QPointer<db::Query> MainTable;
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // After-save hook, inside the open transaction: false after a save, true after a deletion.
    std::function<void(bool)> OnCommit = [](bool) {};
    // Once that transaction ended, either way (false after a save, true after a deletion):
    // failure is null when the database committed, else the error that undid the work, which
    // goes on to the caller unchanged whatever the hook does.
    std::function<void(bool, const std::exception*)> AfterTransaction = [](bool, const std::exception*) {};

    // Entry operations; each returns when the form has closed, with the main table in browse
    // state.
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    // Deletes the current record after the user confirmed, without showing the form.
    void ExcluiRegistro(db::Query& MTable);
    // Shows the current record with saving switched off.
    void ConsultaRegistro(db::Query& MTable);

    // Steps.
    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    // Hands the focused field's pending text to its field and runs its exit check once; the
    // check's error propagates.
    void ExecutaOnExit();

    // A derived form may do its own settling first and then call these.
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    void B_SairClick() override;

    // Entries in use in the view-only record (0 when the form is not held view-only).
    int SavedObjectsCount() const { return m_viewOnly.SavedObjectsCount; }

protected:
    // What the two editions do differently.
    struct Edition {
        const char* hintNovo;      // untranslated, in this class's context
        const char* hintGrava;
        const char* hintSair;
        QKeySequence modifica;     // shortcut of Modifica1
        bool separators;           // on the toolbar
        bool exitCheckInActions;   // ExecutaOnExit in the button actions and on close, not in Grava
        bool leavesAnyControl;     // ExecutaOnExit moves the focus off any control, not only an edit box
        bool restoresAfterConsulta;
    };
    DetailForm(const Edition& edition, QWidget* parent);

    // The show handler: the form's own steps (prepareShow), then the focus to FirstTabField.
    void FormShow();
    // What a form does each time it shows, before the focus goes to FirstTabField (which it may
    // choose here).
    virtual void prepareShow() {}
    // The texts of the two questions.
    virtual QString deleteQuestion() const = 0;
    virtual QString saveQuestion() const = 0;

    // The deletion once it was confirmed.
    void deleteConfirmed(db::Query& MTable);
    ui::Answer ask(const QString& texto, unsigned buttons) const;

    void formShown() override;
    void retranslateUi();
    void closeEvent(QCloseEvent* event) override;
    bool formKeyPress(QKeyEvent& event) override;

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    bool FormCloseQuery();
    void readRestrictions(db::Query& MTable);
    void showModal();
    void saveInTransaction(bool deletion, const std::function<void()>& work, const std::function<void()>& undo);
    // Another user changed or deleted the record since it was read, and nothing was stored:
    // says so, offers to reload the record and stops the action silently.
    [[noreturn]] void settleConflict(const db::UpdateConflict& conflict);
    void reloadRecord();
    // The text the focused edit box holds and has not yet written goes into its field, without
    // its exit check (which runs when the record is saved).
    void keepPendingText();
    void abandon(db::Transaction& transaction, bool deletion, const std::function<void()>& undo,
                 const std::exception& failure);

    Edition m_edition;
    std::function<void()> m_onShow;   // the form's show handler while attached
    ViewOnlyRecord m_viewOnly;
};

} // namespace framework
