#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace ui {

// The fixed texts of a form's controls, kept as written (in Portuguese) with the context their
// translations are found under, so that the form's retranslateUi sets them all again in the
// active language. Mark each text with QT_TR_NOOP (QT_TRANSLATE_NOOP outside a class with
// translations) so that lupdate finds it under the same context. A control destroyed before
// the form is skipped. Parts of a form that are not forms themselves (a list tab) give the
// widget they live on: the captions then follow its language changes by themselves.
class Captions : public QObject {
    Q_OBJECT
public:
    explicit Captions(const char* context, QWidget* follow = nullptr);

    // A new label with the text.
    QLabel* label(const char* source, QWidget* parent);
    void text(QLabel* target, const char* source);
    void text(QAbstractButton* target, const char* source);
    void text(QAction* target, const char* source);
    void title(QGroupBox* target, const char* source);
    void tab(QTabWidget* tabs, QWidget* page, const char* source);
    void toolTip(QWidget* target, const char* source);
    void windowTitle(QWidget* window, const char* source);
    // Any other setter of a translated text.
    void add(QObject* target, QByteArray source, std::function<void(const QString&)> set);

    // Sets every text in the active language.
    void apply() const;
    // The translation of a text of this context.
    QString translate(const char* source) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QObject> target;
        QByteArray source;
        std::function<void(const QString&)> set;
    };
    const char* m_context;
    std::vector<Entry> m_entries;
};

} // namespace ui
