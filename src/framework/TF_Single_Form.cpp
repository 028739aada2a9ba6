/*
 * Joins the global form to a shared frame helper: the constructor gives m_frame this form and a
 * style with Spanish button texts, and key presses and retranslation are passed on to it.
 */
#include "framework/TF_Single_Form.h"

#include <QCoreApplication>

namespace {

const framework::SingleFormFrame::Style kStyle{
    QT_TRANSLATE_NOOP("SingleFormFrame", "Cerra la pantalla"), 80, false,
    QT_TRANSLATE_NOOP("SingleFormFrame", "&Salir"), false};

} // namespace

TF_Single_Form::TF_Single_Form(QWidget* parent)
    : TF_Global_Form(parent), m_frame(*this, kStyle)
{
    setSizeable(true);
    translateTexts([this] { retranslateUi(); });
}

void TF_Single_Form::retranslateUi()
{
    m_frame.retranslate();
}

bool TF_Single_Form::formKeyPress(QKeyEvent& event) { return m_frame.enterPressed(event); }
