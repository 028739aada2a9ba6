/*
 * Carries one record through editing, viewing or deletion on a query that the caller owns. An
 * entry operation stores the query in MainTable, which every later step relies on, and the modal
 * run blocks until the form closes. The buttons, the menu and the close question all save through
 * Grava; it and the deletion share saveInTransaction, which commits or undoes the work as a whole.
 * Failures travel as exceptions, so the steps after a failed save, such as closing or starting a
 * new record, are not reached. m_edition selects the points where the two editions differ.
 */
#include "framework/DetailForm.h"

#include "core/Error.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "framework/UserRestrictions.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace framework {

namespace {

// A null query counts as not editing, which lets callers pass MainTable even when its query is
// gone.
bool editing(const db::Query* q)
{
    return q && (q->state() == db::Query::State::Insert || q->state() == db::Query::State::Edit);
}

// Null is accepted, so FirstTabField may be left unset.
bool canTakeFocus(const QWidget* w)
{
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

// The search starts at the widget itself, so it finds the grid both when the grid has the focus
// and when a cell editor inside it has.
ui::DBGrid* gridAround(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* grid = qobject_cast<ui::DBGrid*>(w))
            return grid;
    return nullptr;
}

} // namespace

struct DetailForm::Ui {
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;   // the form's menu
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QMenu* PopupMenu2;   // for the grids of derived forms
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
};

// The show handler is kept as a function object and not called directly, because m_viewOnly works
// with it and formShown runs it only while it is set.
DetailForm::DetailForm(const Edition& edition, QWidget* parent)
    : TF_Global_Form(parent), m_ui(std::make_unique<Ui>()), m_edition(edition), m_onShow([this] { FormShow(); })
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Buttons and menu items are created without texts; retranslateUi supplies them at the end of
    // the constructor.
    auto button = [this](const char* name, std::function<void()> handler) {
        QToolButton* b = addToolButton(QString::fromLatin1(name), {}, {}, std::move(handler));
        makeBoldNavy(b);
        return b;
    };
    Ui& u = *m_ui;
    u.B_Novo = button("B_Novo", [this] { B_NovoClick(); });
    if (edition.separators)
        addToolSeparator();
    u.B_Grava = button("B_Grava", [this] { B_GravaClick(); });
    if (edition.separators)
        addToolSeparator();
    u.B_Sair = button("B_Sair", [this] { B_SairClick(); });

    u.PopupMenu1 = new QMenu(this);
    u.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Menu items call the same virtual click methods as the buttons, so an override in a derived
    // form serves both.
    u.Novo1 = addMenuItem(u.PopupMenu1, QStringLiteral("Novo1"), {}, {QKeySequence(Qt::Key_Insert)},
                          [this] { B_NovoClick(); });
    u.Grava1 = addMenuItem(u.PopupMenu1, QStringLiteral("Grava1"), {}, {QKeySequence(Qt::CTRL | Qt::Key_S)},
                           [this] { B_GravaClick(); });
    u.PopupMenu1->addSeparator();
    u.Sair1 = addMenuItem(u.PopupMenu1, QStringLiteral("Sair1"), {}, {QKeySequence(Qt::Key_Escape)},
                          [this] { B_SairClick(); });
    setPopupMenu(this, u.PopupMenu1);

    u.PopupMenu2 = new QMenu(this);
    u.PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    u.Adiciona1 = addMenuItem(u.PopupMenu2, QStringLiteral("Adiciona1"), {}, {QKeySequence(Qt::Key_Insert)}, [] {});
    u.Modifica1 = addMenuItem(u.PopupMenu2, QStringLiteral("Modifica1"), {}, {edition.modifica}, [] {});
    u.Exclui1 = addMenuItem(u.PopupMenu2, QStringLiteral("Exclui1"), {}, {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                            [] {});
    // This has to follow the creation of every button and action, because retranslateUi
    // dereferences all of them.
    translateTexts([this] { retranslateUi(); });
}

// Defined here because destroying m_ui needs the complete Ui type, which the header only declares.
DetailForm::~DetailForm() = default;

void DetailForm::retranslateUi()
{
    m_ui->B_Novo->setText(tr("&Novo"));
    m_ui->B_Novo->setToolTip(tr(m_edition.hintNovo));
    m_ui->B_Grava->setText(tr("&Grava"));
    m_ui->B_Grava->setToolTip(tr(m_edition.hintGrava));
    m_ui->B_Sair->setText(tr("&Sair"));
    m_ui->B_Sair->setToolTip(tr(m_edition.hintSair));
    m_ui->Novo1->setText(tr("&Novo"));
    m_ui->Grava1->setText(tr("&Grava"));
    m_ui->Sair1->setText(tr("&Sair"));
    m_ui->Adiciona1->setText(tr("&Adiciona"));
    m_ui->Modifica1->setText(tr("&Modifica"));
    m_ui->Exclui1->setText(tr("&Exclui"));
}

QMenu* DetailForm::gridMenu() const { return m_ui->PopupMenu2; }

// --- entry operations

void DetailForm::readRestrictions(db::Query& MTable)
{
    // Read anew at each entry that calls this, over the record's own connection, so changed rights
    // count from the next opening.
    const UserRestrictions r = UserRestrictions::read(MTable.connection());
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
}

void DetailForm::showModal()
{
    ui::current().runModal(*this);
    // A form closed without saving can leave the record in insert or edit state. Cancelling
    // returns it to browse state for the owner.
    if (editing(MainTable))
        MainTable->cancel();
}

void DetailForm::NovoRegistro(db::Query& MTable)
{
    readRestrictions(MTable);
    // The same form object may have been view-only for an earlier record, so that state is lifted
    // before a new record is entered.
    m_viewOnly.restore(m_onShow);
    MainTable = &MTable;
    SaveObjectsNow = false;
    Novo();
    showModal();
}

void DetailForm::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readRestrictions(MTable);
    m_viewOnly.reattachShow(m_onShow);
    // This only requests the view-only state; formShown applies it once the form shows. The record
    // still enters edit state below, and showModal cancels that after the close.
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
}

void DetailForm::ExcluiRegistro(db::Query& MTable)
{
    if (ask(deleteQuestion(), ui::ButtonYes | ui::ButtonNo) == ui::Answer::Yes)
        deleteConfirmed(MTable);
}

// Neither reads restrictions nor starts an edit, so it runs the form directly and not through
// showModal, which would have nothing to cancel.
void DetailForm::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    auto setSaving = [this](bool grava, bool novo, bool grava1, bool novo1) {
        m_ui->B_Grava->setEnabled(grava);
        m_ui->B_Novo->setEnabled(novo);
        m_ui->Grava1->setEnabled(grava1);
        m_ui->Novo1->setEnabled(novo1);
    };
    // The four states are taken before they are switched off. If B_Novo was disabled on entry, it
    // is disabled again afterwards in an edition with restoresAfterConsulta, and enabled in the
    // other.
    const bool grava = m_ui->B_Grava->isEnabled(), novo = m_ui->B_Novo->isEnabled();
    const bool grava1 = m_ui->Grava1->isEnabled(), novo1 = m_ui->Novo1->isEnabled();
    setSaving(false, false, false, false);

    ui::current().runModal(*this);

    if (m_edition.restoresAfterConsulta)
        setSaving(grava, novo, grava1, novo1);
    else
        setSaving(true, true, true, true);
}

// --- steps

void DetailForm::Novo()
{
    try {
        MainTable->append();
    } catch (...) {
        // A record whose defaults failed is not left half-made in the owner's list.
        if (MainTable->state() == db::Query::State::Insert)
            MainTable->cancel();
        // Passing the error on keeps NovoRegistro from showing a form that has no record.
        throw;
    }
}

// Also the undo step of a failed save: it puts the record back into edit state so the user can
// correct it and try again.
void DetailForm::Altera() { MainTable->edit(); }

// Also the undo step of a failed deletion, and the effect of answering No to the save question.
void DetailForm::Cancela() { MainTable->cancelUpdates(); }

void DetailForm::Grava()
{
    // With exitCheckInActions the buttons and the close query have run the check already; running
    // it here as well would check the field twice.
    if (!m_edition.exitCheckInActions)
        ExecutaOnExit();
    saveInTransaction(
        false,
        [this] {
            // The order matters: post ends the edit, applyUpdates sends the changes, and OnCommit
            // then works on stored data. An error in any of the three rolls back all of it.
            MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] { Altera(); });
}

void DetailForm::deleteConfirmed(db::Query& MTable)
{
    MainTable = &MTable;
    saveInTransaction(
        true,
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

void DetailForm::settleConflict(const db::UpdateConflict& conflict)
{
    const QString question = conflict.server().primary + QStringLiteral("\n\n")
                             + tr("Deseja recarregar o registro como está gravado agora? "
                                  "O que foi digitado será descartado e a tela, fechada.");
    if (ui::current().message(ui::Icon::Warning, tr("Registro alterado por outro usuário"), question,
                              ui::ButtonYes | ui::ButtonNo, ui::Answer::No)
        == ui::Answer::Yes)
        reloadRecord();
    // Thrown after either answer, because nothing was stored: B_GravaClick must not go on to
    // close, nor B_NovoClick to start a new record.
    throw ui::SilentAbort();
}

// The typed changes dropped and the list reopened as stored now; the form closes over it, once
// the action that saved is over (it may be a close the user asked for).
void DetailForm::reloadRecord()
{
    // The pending changes are dropped before the list is closed and opened again, so the fresh
    // read starts without them.
    Cancela();
    MainTable->close();
    MainTable->open();
    // A deletion runs without the form being shown, so there is nothing to close then. The queued
    // call waits for the event loop, when the current handler has ended.
    if (isVisible())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// One transaction, taken over when the connection already has one and ended here either way.
// The cache is cleared only once the database committed; on error the undo step puts the
// record back as the user had it, with its cached changes kept for another try.
void DetailForm::saveInTransaction(bool deletion, const std::function<void()>& work,
                                   const std::function<void()>& undo)
{
    // Both saving and deleting come through here; they differ only in the work, the undo step and
    // the flag given to the hook.
    db::Transaction transaction(MainTable->connection(), db::Transaction::Outer::TakeOver);
    try {
        work();
        transaction.commit();
    } catch (const db::UpdateConflict& conflict) {
        // The transaction is rolled back before settleConflict opens its question, so it is not
        // held open while the user decides. This handler must stay ahead of the std::exception
        // one, which would catch the conflict too.
        abandon(transaction, deletion, undo, conflict);
        settleConflict(conflict);
    } catch (const std::exception& failure) {
        abandon(transaction, deletion, undo, failure);
        throw;
    } catch (...) {
        // The hook takes a std::exception, so it receives this substitute, while the caller still
        // gets the error actually thrown.
        abandon(transaction, deletion, undo, core::Error(QStringLiteral("Erro desconhecido ao gravar.")));
        throw;
    }
    MainTable->commitUpdates();
    AfterTransaction(deletion, nullptr);
}

// The rollback, the undo step and the after-transaction hook after a failure. None of them may
// raise a second error over the first: on a lost link the rollback cannot even be sent (the
// server drops the transaction by itself).
void DetailForm::abandon(db::Transaction& transaction, bool deletion, const std::function<void()>& undo,
                         const std::exception& failure)
{
    const auto quietly = [](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
        }
    };
    // Each step has its own catch, so a failed rollback does not stop the undo step or the hook.
    // The hook comes last and sees the record already restored.
    quietly([&] { transaction.rollback(); });
    quietly(undo);
    quietly([&] { AfterTransaction(deletion, &failure); });
}

void DetailForm::keepPendingText()
{
    if (auto* edit = qobject_cast<ui::DBEdit*>(focusWidget()))
        edit->writePending();
}

void DetailForm::ExecutaOnExit()
{
    QWidget* focused = focusWidget();
    if (!focused)
        return;
    // An edit box is checked in place and keeps the focus; its check may throw, which stops the
    // save or close under way.
    if (auto* edit = qobject_cast<ui::DBEdit*>(focused)) {
        edit->checkExit();
        return;
    }
    if (m_edition.leavesAnyControl) {
        // Taking the focus away makes the control do what it does on leaving. The focus then goes
        // back, unless that very step disabled or hid the control.
        focused->clearFocus();
        if (canTakeFocus(focused))
            focused->setFocus(Qt::OtherFocusReason);
    }
}

// --- buttons

void DetailForm::B_NovoClick()
{
    if (m_edition.exitCheckInActions)
        ExecutaOnExit();
    // If saving throws, the record stays on screen and no new one is appended.
    Grava();
    Novo();
    // The form is already visible, so no show event follows; the handler is called directly to
    // prepare the controls and focus the first field for the new record.
    FormShow();
}

void DetailForm::B_GravaClick()
{
    if (m_edition.exitCheckInActions)
        ExecutaOnExit();
    Grava();
    // Reached only after a successful save. The close still passes through FormCloseQuery.
    close();
}

// Saves and cancels nothing itself; the question about unsaved changes comes from the close event.
void DetailForm::B_SairClick() { close(); }

// --- form events

void DetailForm::FormShow()
{
    // prepareShow runs first because it may set or enable FirstTabField, which the test below then
    // looks at.
    prepareShow();
    if (canTakeFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void DetailForm::formShown()
{
    if (m_onShow)
        ui::guard(this, m_onShow);
    // Activation: the view-only switch comes after the show handler, so nothing it enabled
    // survives.
    if (SaveObjectsNow) {
        m_viewOnly.enter(*this, m_onShow);
        // The request counts for one showing only; AlteraRegistro sets it again when needed.
        SaveObjectsNow = false;
    }
}

void DetailForm::closeEvent(QCloseEvent* event)
{
    // Starts as false and changes only when FormCloseQuery returns, so an error during the check
    // or the save leaves the form open.
    bool canClose = false;
    ui::guard(this, [&] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    TF_Global_Form::closeEvent(event);
}

bool DetailForm::FormCloseQuery()
{
    // Without a query, without the right to update or without an update object nothing could be
    // saved, so the form closes without asking.
    if (!MainTable || NO_Update || !MainTable->updateObject())
        return true;
    // Text still being typed must reach its field before the comparison below, or a change in the
    // focused box would go unnoticed. Only the first branch checks the value now; in the other
    // edition the check waits for Grava.
    if (m_edition.exitCheckInActions && editing(MainTable))
        ExecutaOnExit();
    else
        keepPendingText();
    if (!MainTable->updatesPending() && !RegistroAlterado(MainTable))
        return true;
    switch (ask(saveQuestion(), ui::ButtonYes | ui::ButtonNo | ui::ButtonCancel)) {
    case ui::Answer::Yes:
        // An error here skips the return, so the form does not close over unsaved data.
        Grava();
        return true;
    case ui::Answer::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

ui::Answer DetailForm::ask(const QString& texto, unsigned buttons) const
{
    return ui::current().message(ui::Icon::Question, tr("Confirmação"), texto, buttons,
                                 ui::Answer::Yes);
}

// Enter moves on to the next control, except in a multi-line text box, which keeps it, and in
// a data grid, where it moves to the next column (wrapping to the first).
bool DetailForm::formKeyPress(QKeyEvent& event)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QWidget* focused = focusWidget();
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    if (ui::DBGrid* grid = gridAround(focused)) {
        if (grid != focused)
            return false;   // a cell editor: the grid finishes the edit
        const int columns = grid->model()->columnCount();
        // With 4 columns, column 1 leads to 2, and column 3 leads to 0 because 3 + 1 is not below
        // 4. A grid without columns keeps its selection, but the key still counts as handled.
        if (columns > 0)
            grid->setSelectedColumn(grid->selectedColumn() + 1 < columns ? grid->selectedColumn() + 1 : 0);
        return true;
    }
    selectNextControl();
    return true;
}

} // namespace framework
