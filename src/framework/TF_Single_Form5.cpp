#include "framework/TF_Single_Form5.h"

namespace {

const framework::SingleFormFrame::Style kStyle{
    QStringLiteral("Fechar a tela"), 65, true, QStringLiteral("&Sair"), true};

} // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent), m_frame(*this, kStyle)
{
    B_Sair = m_frame.B_Sair;
    PopupMenu3 = m_frame.PopupMenu3;
    Sair1 = m_frame.Sair1;
    setSizeable(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

bool TF_Single_Form5::formKeyPress(QKeyEvent& event) { return m_frame.enterPressed(event); }
