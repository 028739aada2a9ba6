/*
 * Keeps a list of setters for translated texts and runs them again when the language changes. The
 * typed methods wrap one Qt setter each and hand it to add(), which sets the text at once and
 * remembers it. Later apply() walks the list, called by the form or by the event filter on a
 * followed widget.
 */
#include "ui/Captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace ui {

// Only the pointer to the context is kept, so its characters must outlive this object; a literal
// does.
Captions::Captions(const char* context, QWidget* follow) : QObject(follow), m_context(context)
{
    if (follow)
        follow->installEventFilter(this);
}

bool Captions::eventFilter(QObject* watched, QEvent* event)
{
    // The followed widget is also the parent given to the constructor, so parent() identifies it
    // without a field of its own.
    if (event->type() == QEvent::LanguageChange && watched == parent())
        apply();
    // False lets the widget handle the event too.
    return false;
}

QLabel* Captions::label(const char* source, QWidget* parent)
{
    auto* l = new QLabel(parent);
    text(l, source);
    return l;
}

void Captions::text(QLabel* target, const char* source)
{
    add(target, source, [target](const QString& t) { target->setText(t); });
}

void Captions::text(QAbstractButton* target, const char* source)
{
    add(target, source, [target](const QString& t) { target->setText(t); });
}

void Captions::text(QAction* target, const char* source)
{
    add(target, source, [target](const QString& t) { target->setText(t); });
}

void Captions::title(QGroupBox* target, const char* source)
{
    add(target, source, [target](const QString& t) { target->setTitle(t); });
}

void Captions::tab(QTabWidget* tabs, QWidget* page, const char* source)
{
    // The index is looked up on each run, so the caption stays with its page when tabs move. The
    // page must already be in the tab widget, since add() runs the setter at once.
    add(page, source, [tabs, page](const QString& t) { tabs->setTabText(tabs->indexOf(page), t); });
}

void Captions::windowTitle(QWidget* window, const char* source)
{
    add(window, source, [window](const QString& t) { window->setWindowTitle(t); });
}

void Captions::toolTip(QWidget* target, const char* source)
{
    add(target, source, [target](const QString& t) { target->setToolTip(t); });
}

void Captions::add(QObject* target, QByteArray source, std::function<void(const QString&)> set)
{
    set(translate(source.constData()));
    // The source text is moved into the entry only after translate() has read it.
    m_entries.push_back({target, std::move(source), std::move(set)});
}

void Captions::apply() const
{
    for (const Entry& e : m_entries)
        if (e.target)
            e.set(translate(e.source.constData()));
}

QString Captions::translate(const char* source) const
{
    return m_context ? QCoreApplication::translate(m_context, source) : QString::fromUtf8(source);
}

} // namespace ui
