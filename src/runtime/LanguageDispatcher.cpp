/*
 * Holds the active language number and signals when it really changes.
 */
#include "runtime/LanguageDispatcher.h"

namespace runtime {

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    if (language == m_active)
        return;
    // Stored before the signal, so a slot that asks activeLanguage() gets the new value.
    m_active = language;
    emit languageChanged(language);
}

int LanguageDispatcher::fromParameter(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : Portuguese;
}

} // namespace runtime
