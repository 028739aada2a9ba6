#include "framework/TF_Global_Form.h"

#include "ui/Guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QToolBar>
#include <QToolButton>

namespace {

QWidget* whitePanel(QWidget* parent, const QString& name)
{
    auto* w = new QFrame(parent);
    w->setObjectName(name);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

} // namespace

TF_Global_Form::TF_Global_Form(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = static_cast<QFrame*>(whitePanel(this, QStringLiteral("Panel_ToolBar")));
    auto* panel = new QVBoxLayout(Panel_ToolBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    QWidget* top = whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    panel->addWidget(top);

    m_toolBarRow = new QHBoxLayout;
    m_toolBarRow->setContentsMargins(0, 0, 0, 0);
    m_toolBarRow->setSpacing(0);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setAutoFillBackground(true);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; spacing: 0px; }"));
    m_toolBarRow->addWidget(ToolBar1, 1);
    panel->addLayout(m_toolBarRow);

    auto* bevel = new QFrame(Panel_ToolBar);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    panel->addWidget(bevel);
    outer->addWidget(Panel_ToolBar);

    m_client = new QVBoxLayout;
    m_client->setContentsMargins(4, 4, 4, 4);
    m_client->setSpacing(4);
    outer->addLayout(m_client, 1);
}

QToolButton* TF_Global_Form::addToolButton(const QString& objectName, const QString& caption,
                                           const QString& hint, std::function<void()> handler,
                                           int width)
{
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setFixedSize(width, 26);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, ui::guarded(this, std::move(handler)));
    ToolBar1->addWidget(b);
    return b;
}

void TF_Global_Form::setToolButtonVisible(QToolButton* button, bool on)
{
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == button)
            a->setVisible(on);
}

void TF_Global_Form::makeBoldNavy(QWidget* button)
{
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(p);
}

void TF_Global_Form::B_SairClick() { reject(); }

void TF_Global_Form::showEvent(QShowEvent* event)
{
    if (!m_sizeable)
        setFixedSize(size());
    ui::Form::showEvent(event);
}
