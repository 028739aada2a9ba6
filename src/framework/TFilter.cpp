/*
 * Provides the base of the filter dialogs: two toolbar buttons that accept or reject, and an Enter
 * key that steps through the input instead of closing the dialog.
 */
#include "framework/TFilter.h"

#include "ui/DBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

TFilter::TFilter(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("Filter"));
    m_ok = addToolButton(QStringLiteral("B_OK"), {}, {}, [this] { B_OKClick(); });
    m_cancel = addToolButton(QStringLiteral("B_Cancela"), {}, {}, [this] { B_CancelaClick(); });
    makeBoldNavy(m_ok);
    makeBoldNavy(m_cancel);
    translateTexts([this] { retranslateUi(); });
}

void TFilter::retranslateUi()
{
    setWindowTitle(tr("Filter"));
    m_ok->setText(tr("&OK"));
    m_cancel->setText(tr("&Cancela"));
}

void TFilter::B_OKClick() { accept(); }

void TFilter::B_CancelaClick() { reject(); }

bool TFilter::formKeyPress(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit on a child of the grid or text, such as a cell editor, so the parents are
    // searched up to the dialog.
    for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            return false;
        if (auto* grid = qobject_cast<ui::DBGrid*>(w)) {
            // With three columns, column 2 leads to (2 + 1) % 3 = 0. An empty grid skips the
            // division but still consumes Enter.
            const int columns = grid->model()->columnCount();
            if (columns > 0)
                grid->setSelectedColumn((grid->selectedColumn() + 1) % columns);
            return true;
        }
    }
    selectNextControl();
    return true;
}
