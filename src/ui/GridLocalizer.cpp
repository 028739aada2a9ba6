/*
 * Supplies the grid's texts from one language section of an INI file, falling back to the built-in
 * text for a missing key or while inactive. load() fills a local map and replaces m_texts only
 * once the section was found, so a failed load keeps the earlier language.
 */
#include "ui/GridLocalizer.h"

#include <QFile>
#include <QTextStream>

namespace ui {

GridLocalizer& GridLocalizer::instance()
{
    static GridLocalizer localizer;
    return localizer;
}

bool GridLocalizer::load(const QString& path, int languageIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QHash<QString, QString> texts;
    int section = -1;
    bool found = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Sections are counted, not matched by name: index 1 takes the second header, whatever
            // it says.
            ++section;
            found = found || section == languageIndex;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Only the first "=" separates, so "a=b=c" maps "a" to "b=c"; a line starting with "=" has
        // no key and is skipped.
        if (section == languageIndex && eq > 0)
            texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (!found)
        return false;
    m_texts = std::move(texts);
    m_active = true;
    return true;
}

void GridLocalizer::deactivate()
{
    m_texts.clear();
    m_active = false;
}

QString GridLocalizer::text(const QString& key, const QString& builtIn) const
{
    if (!m_active)
        return builtIn;
    return m_texts.value(key, builtIn);
}

} // namespace ui
