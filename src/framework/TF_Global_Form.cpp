/*
 * Stacks a white toolbar strip over an empty client layout and gives derived forms the means to
 * fill both. The constructor builds every widget and layout once, so the pointers in m_ui, the
 * toolbar row and the client layout are ready before a derived constructor body runs. Buttons
 * enter the tool bar as widgets behind actions, so hiding one later goes through those actions.
 * The window size is settled only when the form is shown, after derived forms have added their
 * controls.
 */
#include "framework/TF_Global_Form.h"

#include "ui/Guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QToolBar>
#include <QToolButton>

namespace {

// The palette colour is painted only because autoFillBackground is on. The object is a QFrame
// behind the QWidget pointer; the constructor's static_cast for Panel_ToolBar depends on that.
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

struct TF_Global_Form::Ui {
    QFrame* Panel_ToolBar;
    QToolBar* ToolBar1;
};

TF_Global_Form::TF_Global_Form(QWidget* parent) : ui::Form(parent), m_ui(std::make_unique<Ui>())
{
    // A placeholder every screen replaces with its own title.
    setWindowTitle(tr("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_ui->Panel_ToolBar = static_cast<QFrame*>(whitePanel(this, QStringLiteral("Panel_ToolBar")));
    auto* panel = new QVBoxLayout(m_ui->Panel_ToolBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    QWidget* top = whitePanel(m_ui->Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    panel->addWidget(top);

    m_toolBarRow = new QHBoxLayout;
    m_toolBarRow->setContentsMargins(0, 0, 0, 0);
    m_toolBarRow->setSpacing(0);
    m_ui->ToolBar1 = new QToolBar(m_ui->Panel_ToolBar);
    m_ui->ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_ui->ToolBar1->setMovable(false);
    m_ui->ToolBar1->setFloatable(false);
    m_ui->ToolBar1->setAutoFillBackground(true);
    m_ui->ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; spacing: 0px; }"));
    // The stretch gives the bar whatever width is left by widgets that a derived form inserts into
    // the row.
    m_toolBarRow->addWidget(m_ui->ToolBar1, 1);
    panel->addLayout(m_toolBarRow);

    auto* bevel = new QFrame(m_ui->Panel_ToolBar);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    panel->addWidget(bevel);
    outer->addWidget(m_ui->Panel_ToolBar);

    m_client = new QVBoxLayout;
    m_client->setContentsMargins(4, 4, 4, 4);
    m_client->setSpacing(4);
    outer->addLayout(m_client, 1);
}

// Defaulted here and not in the header, because unique_ptr can delete Ui only where the struct is
// complete.
TF_Global_Form::~TF_Global_Form() = default;

void TF_Global_Form::addToolSeparator() { m_ui->ToolBar1->addSeparator(); }

QToolButton* TF_Global_Form::addToolButton(const QString& objectName, const QString& caption,
                                           const QString& hint, std::function<void()> handler,
                                           int width)
{
    auto* b = new QToolButton(m_ui->ToolBar1);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // The form's width at least; a longer caption (another language) widens the button.
    b->setMinimumWidth(width);
    b->setFixedHeight(26);
    // A click leaves the keyboard focus in the control being edited, so that control gets no
    // focus-out event before the handler runs.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, ui::guarded(this, std::move(handler)));
    m_ui->ToolBar1->addWidget(b);
    return b;
}

// QToolBar lays out its widgets through their actions, so visibility must be set on the action
// that carries the button. A button that is not on this bar matches none and nothing changes.
void TF_Global_Form::setToolButtonVisible(QToolButton* button, bool on)
{
    for (QAction* a : m_ui->ToolBar1->actions())
        if (m_ui->ToolBar1->widgetForAction(a) == button)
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
    // Freezes the size the form has on being shown. setSizeable(true) must therefore come before
    // the first show, as nothing here lifts the fixed size afterwards.
    if (!m_sizeable)
        setFixedSize(size());
    ui::Form::showEvent(event);
}
