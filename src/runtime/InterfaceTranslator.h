#pragma once

#include <QObject>
#include <QTranslator>

namespace runtime {

class LanguageDispatcher;

// Follows the dispatcher's active language with the application's translators: the module's
// own texts and Qt's (standard buttons, context menus of edits). Portuguese is the language the
// texts are written in, so it installs none. Installing or removing a translator makes Qt send
// every open window a language change, on which the forms set their texts again.
class InterfaceTranslator : public QObject {
    Q_OBJECT
public:
    explicit InterfaceTranslator(LanguageDispatcher& dispatcher, QObject* parent = nullptr);
    ~InterfaceTranslator() override;

    // The resource holding the compiled texts of a language ("es", "en"); empty for Portuguese.
    static QString resourceOf(int language);

private:
    void apply(int language);
    void removeAll();

    QTranslator m_module;
    QTranslator m_qt;
};

} // namespace runtime
