/*
 * Feeds translations from one section of an INI file into Qt's translator lookup. load() gathers
 * them in a local map that replaces m_texts only on success, and translate() then answers from it
 * by source text.
 */
#include "ui/GridTranslator.h"

#include <QFile>
#include <QTextStream>

namespace ui {

bool GridTranslator::load(const QString& path, int languageIndex)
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
            ++section;
            // A header alone is enough, so a section without entries still loads, as an empty map.
            found = found || section == languageIndex;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (section == languageIndex && eq > 0)
            texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (!found)
        return false;
    m_texts = std::move(texts);
    return true;
}

QString GridTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (qstrcmp(context, "ui::DBGrid") != 0)
        return {};
    // A missing key gives a null string, on which Qt asks the next installed translator.
    return m_texts.value(QString::fromUtf8(sourceText));
}

} // namespace ui
