#include "ui/Refusal.h"

#include "ui/Guard.h"

#include <QWidget>

namespace ui {

void refuse(const QString& text, QWidget* focus, Icon icon)
{
    if (icon == Icon::Warning)
        warning(QStringLiteral("Atenção"), text);
    else
        error(QStringLiteral("Erro"), text);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}

} // namespace ui
