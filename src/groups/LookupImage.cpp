/*
 * A flat tool button showing the style's contents-view icon; neither a click nor Tab gives it the
 * focus.
 */
#include "groups/LookupImage.h"

#include <QStyle>

namespace groups {

LookupImage::LookupImage(const char* name, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QString::fromLatin1(name));
    setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace groups
