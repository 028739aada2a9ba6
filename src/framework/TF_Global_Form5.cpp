/*
 * Extends the finished base frame: index 0 puts the spacer ahead of the tool bar in the shared
 * row.
 */
#include "framework/TF_Global_Form5.h"

#include <QBoxLayout>
#include <QFrame>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_Global_Form(parent)
{
    auto* Panel_Separator_1 = new QWidget(this);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    Panel_Separator_1->setAutoFillBackground(true);
    QPalette sp = Panel_Separator_1->palette();
    sp.setColor(QPalette::Window, Qt::white);
    Panel_Separator_1->setPalette(sp);
    toolBarRow()->insertWidget(0, Panel_Separator_1);

    // Child widgets without a WindowText colour of their own inherit this white, so text on a
    // light background must set its own.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}
