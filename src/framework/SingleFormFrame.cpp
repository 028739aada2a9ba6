/*
 * Gives a form its close button, a menu with an Esc item and the handling of Enter as a step to
 * the next field. The constructor creates the button and the item before it calls retranslate,
 * which writes to both. Esc presses the button, so both ways of closing end in the form's
 * B_SairClick.
 */
#include "framework/SingleFormFrame.h"

#include "framework/TF_Global_Form.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace framework {

// Both arguments are kept as references, so the style must live as long as the frame. The Esc item
// captures this, so the frame must also stay at its address while the menu can be used.
SingleFormFrame::SingleFormFrame(TF_Global_Form& form, const Style& style)
    : m_form(form), m_style(style)
{
    // Replaces the whole set of flags, here without a maximize button. Qt hides a visible window
    // when its flags change, so this belongs before the form is shown.
    form.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    B_Sair = form.addToolButton(QStringLiteral("B_Sair"), {}, {},
                                [&form] { form.B_SairClick(); }, style.closeWidth);
    TF_Global_Form::makeBoldNavy(B_Sair);
    if (style.closeGlyph) {
        B_Sair->setIcon(form.style()->standardIcon(QStyle::SP_DialogCloseButton));
        B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        B_Sair->setFixedHeight(40);
    }

    PopupMenu3 = new QMenu(&form);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = form.addMenuItem(PopupMenu3, QStringLiteral("Sair1"), {},
                             {QKeySequence(Qt::Key_Escape)}, [this] { B_Sair->click(); });
    form.setPopupMenu(&form, PopupMenu3);
    retranslate();

    // Let pending screen messages through before the derived form goes on creating itself.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SingleFormFrame::retranslate()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr(m_style.closeHint));
    Sair1->setText(tr(m_style.menuCaption));
}

bool SingleFormFrame::enterPressed(QKeyEvent& event) const
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QWidget* focused = QApplication::focusWidget();
    if (auto* grid = qobject_cast<QTableView*>(focused)) {
        const QModelIndex current = grid->currentIndex();
        const int columns = grid->model() ? grid->model()->columnCount() : 0;
        if (current.isValid() && columns > 0) {
            // With four columns, Enter in column 1 goes to 2 and in column 3 back to 0, in the
            // same row.
            const int next = current.column() + 1 < columns ? current.column() + 1 : 0;
            grid->setCurrentIndex(current.sibling(current.row(), next));
        }
        return false;
    }
    // With no focused widget both casts give null, and Enter goes on to the next control.
    if (m_style.memoTakesEnter && (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)))
        return false;
    m_form.selectNextControl();
    return true;
}

} // namespace framework
