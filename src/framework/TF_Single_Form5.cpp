/*
 * Joins the edition 5 global form to the shared frame helper, with Portuguese button texts and
 * black window text; key presses and retranslation are passed on to m_frame.
 */
#include "framework/TF_Single_Form5.h"

#include <QCoreApplication>

namespace {

const framework::SingleFormFrame::Style kStyle{
    QT_TRANSLATE_NOOP("SingleFormFrame", "Fechar a tela"), 65, true,
    QT_TRANSLATE_NOOP("SingleFormFrame", "&Sair"), true};

} // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent), m_frame(*this, kStyle)
{
    setSizeable(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    translateTexts([this] { retranslateUi(); });
}

void TF_Single_Form5::retranslateUi()
{
    m_frame.retranslate();
}

bool TF_Single_Form5::formKeyPress(QKeyEvent& event) { return m_frame.enterPressed(event); }
