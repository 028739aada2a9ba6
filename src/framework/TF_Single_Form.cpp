#include "framework/TF_Single_Form.h"

namespace {

const framework::SingleFormFrame::Style kStyle{
    QStringLiteral("Cerra la pantalla"), 80, false, QStringLiteral("&Salir"), false};

} // namespace

TF_Single_Form::TF_Single_Form(QWidget* parent)
    : TF_Global_Form(parent), m_frame(*this, kStyle)
{
    B_Sair = m_frame.B_Sair;
    PopupMenu3 = m_frame.PopupMenu3;
    Sair1 = m_frame.Sair1;
    setSizeable(true);
}

bool TF_Single_Form::formKeyPress(QKeyEvent& event) { return m_frame.enterPressed(event); }
