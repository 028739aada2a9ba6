#include "ui/QtUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QDialog>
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

} // namespace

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
        if (b.answer == Answer::Cancel || (b.answer == Answer::No && !(buttons & ButtonCancel)))
            box.setEscapeButton(pb);
    }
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
    const QPointer<QWidget> anterior = QApplication::activeWindow();
    const int result = form.exec();
    if (anterior && anterior->isVisible())
        anterior->activateWindow();
    return result;
}

} // namespace ui
