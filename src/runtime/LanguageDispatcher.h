#pragma once

#include <QObject>

namespace runtime {

// The active interface language of the module's screens: 1 Portuguese, 2 Spanish, 3 English.
// Screens with translation tables read it and follow languageChanged.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject* parent = nullptr) : QObject(parent) {}

    int activeLanguage() const { return m_active; }
    // A number outside 1..3 selects Portuguese.
    void setActiveLanguage(int language);

    // The language number a LANGUAGE parameter gives: 1 when it is absent or not a number.
    static int fromParameter(const QString& text);

signals:
    void languageChanged(int language);

private:
    int m_active = Portuguese;
};

} // namespace runtime
