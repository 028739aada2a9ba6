/*
 * A modal box whose cancel button, Escape and close request all end in reject(), which takes one
 * request and leaves the box open. Whether the button is hidden doubles as the record of whether
 * cancelling has been offered.
 */
#include "ui/WaitBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

WaitBox::WaitBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_text(new QLabel(this))
    , m_cancel(new QPushButton(QCoreApplication::translate("ui::QtUi", "Cancelar"), this))
{
    setObjectName(QStringLiteral("WaitBox"));
    setWindowTitle(QCoreApplication::translate("ui::QtUi", "Aguarde"));
    setModal(true);
    m_text->setObjectName(QStringLiteral("WaitText"));
    m_text->setMinimumWidth(320);
    auto* busy = new QProgressBar(this);
    // An empty range makes Qt show a moving bar without a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("WaitCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &WaitBox::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(busy);
    layout->addLayout(buttons);
    m_cancel->hide();
}

// By the time the base destructor runs, the hideEvent here is no longer reached, so a box
// destroyed while showing gives its cursor back now.
WaitBox::~WaitBox() { releaseArrow(); }

void WaitBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Override cursors form a stack. The flag keeps one push to one pop, even if show events
    // repeat.
    if (!m_arrow) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_arrow = true;
    }
}

void WaitBox::hideEvent(QHideEvent* event)
{
    releaseArrow();
    QDialog::hideEvent(event);
}

void WaitBox::releaseArrow()
{
    if (m_arrow)
        QApplication::restoreOverrideCursor();
    m_arrow = false;
}

void WaitBox::setText(const QString& text) { m_text->setText(text); }

void WaitBox::offerCancel()
{
    if (m_cancel->isHidden() && !m_cancelRequested)
        m_cancel->show();
}

void WaitBox::reject()
{
    // QDialog::reject is not called, since it would hide the box while the work still runs.
    if (m_cancel->isHidden() || m_cancelRequested)
        return;
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    m_text->setText(QCoreApplication::translate("ui::QtUi", "Cancelando…"));
    emit cancelled();
}

} // namespace ui
