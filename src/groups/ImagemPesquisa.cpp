/*
 * Sets up a flat icon button that does not take keyboard focus when clicked.
 */
#include "groups/ImagemPesquisa.h"

#include <QStyle>

ImagemPesquisa::ImagemPesquisa(const char* nome, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}
