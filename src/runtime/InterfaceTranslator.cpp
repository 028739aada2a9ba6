/*
 * Keeps two Qt translators, one for the module's texts and one for Qt's own, in step with the
 * dispatcher's language. The constructor subscribes to the change signal and applies the current
 * language at once; each later change removes both translators before loading the next pair.
 */
#include "runtime/InterfaceTranslator.h"

#include "runtime/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace runtime {

namespace {

const char* localeOf(int language)
{
    switch (language) {
    case LanguageDispatcher::Spanish: return "es";
    case LanguageDispatcher::English: return "en";
    default: return nullptr;
    }
}

} // namespace

InterfaceTranslator::InterfaceTranslator(LanguageDispatcher& dispatcher, QObject* parent) : QObject(parent)
{
    connect(&dispatcher, &LanguageDispatcher::languageChanged, this, &InterfaceTranslator::apply);
    apply(dispatcher.activeLanguage());
}

InterfaceTranslator::~InterfaceTranslator() { removeAll(); }

QString InterfaceTranslator::resourceOf(int language)
{
    const char* locale = localeOf(language);
    return locale ? QStringLiteral(":/i18n/valna_grupos_%1.qm").arg(QLatin1String(locale)) : QString();
}

void InterfaceTranslator::removeAll()
{
    // QCoreApplication can already be gone when the destructor runs; there is then nothing to
    // remove from.
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::removeTranslator(&m_module);
    QCoreApplication::removeTranslator(&m_qt);
}

void InterfaceTranslator::apply(int language)
{
    removeAll();
    const char* locale = localeOf(language);
    // Portuguese, like any number localeOf doesn't know, stops here with both translators already
    // removed, so the source texts show.
    if (!locale || !QCoreApplication::instance())
        return;
    // The module's texts are built in; a language Qt ships no texts for keeps Qt's English.
    if (m_module.load(resourceOf(language)))
        QCoreApplication::installTranslator(&m_module);
    if (m_qt.load(QStringLiteral("qtbase_%1").arg(QLatin1String(locale)),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

} // namespace runtime
