#pragma once

#include <QHash>
#include <QString>

namespace ui {

// Texts of the grid's own menus and messages, optionally translated by an INI file the host
// installs beside its executable. The file holds one section per language, in file order;
// each key is a text of the grid, each value its translation.
class GridLocalizer {
public:
    // The one localizer of the module.
    static GridLocalizer& instance();

    // Loads the section at languageIndex (0-based, in file order) and activates it.
    // Returns false, changing nothing, when the file cannot be read or has no such section.
    bool load(const QString& path, int languageIndex);
    void deactivate();
    bool isActive() const { return m_active; }

    // The translation of a grid text, or the text itself.
    QString text(const QString& key, const QString& builtIn) const;

private:
    QHash<QString, QString> m_texts;
    bool m_active = false;
};

} // namespace ui
