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
    setWindowTitle(tr("Filter"));
    B_OK = addToolButton(QStringLiteral("B_OK"), tr("&OK"), {}, [this] { B_OKClick(); });
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), tr("&Cancela"), {}, [this] { B_CancelaClick(); });
    makeBoldNavy(B_OK);
    makeBoldNavy(B_Cancela);
}

void TFilter::B_OKClick() { accept(); }

void TFilter::B_CancelaClick() { reject(); }

bool TFilter::formKeyPress(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            return false;
        if (auto* grid = qobject_cast<ui::DBGrid*>(w)) {
            const int columns = grid->model()->columnCount();
            if (columns > 0)
                grid->setSelectedColumn((grid->selectedColumn() + 1) % columns);
            return true;
        }
    }
    selectNextControl();
    return true;
}
