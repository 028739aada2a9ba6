/*
 * Shows the message, then moves the focus, then throws SilentAbort; icons other than Warning give
 * the error box.
 */
#include "ui/Refusal.h"

#include "ui/Guard.h"

#include <QCoreApplication>
#include <QWidget>

namespace ui {

void refuse(const QString& text, QWidget* focus, Icon icon)
{
    if (icon == Icon::Warning)
        warning(QCoreApplication::translate("ui::Refusal", "Atenção"), text);
    else
        error(QCoreApplication::translate("ui::Refusal", "Erro"), text);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}

} // namespace ui
