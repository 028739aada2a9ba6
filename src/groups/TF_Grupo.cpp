#include "groups/TF_Grupo.h"

TF_Grupo::TF_Grupo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Grupo"));
    setWindowTitle(QStringLiteral("Grupos"));
    resize(832, 387);
}
