#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace ui {

// The texts of the grid's own menus and dialogs as a file the host installs beside its
// executable says them. The file holds one section per language, in file order; each key is a
// text of the grid as the module writes it, each value what to show instead. Installed in the
// application, it answers the grid's texts (context "ui::DBGrid") like any other translator,
// before the module's own translations.
class GridTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Reads the section at languageIndex (0-based, in file order). False, changing nothing, when
    // the file cannot be read or has no such section.
    bool load(const QString& path, int languageIndex);

    bool isEmpty() const override { return m_texts.isEmpty(); }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QHash<QString, QString> m_texts;
};

} // namespace ui
