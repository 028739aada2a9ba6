#pragma once

#include <QLineEdit>
#include <functional>

namespace db {
class Query;
}

namespace ui {

class FieldLink;

// A line edit bound to a field. When the focus leaves it, the typed text goes into the field
// and then the exit handler runs (inside the guard); a refused value or a failing handler keeps
// the focus here. F3 runs the lookup handler.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void bind(db::Query& query, const QString& fieldName);
    db::Query* query() const;

    void setUpperCase(bool on) { m_upperCase = on; }
    bool upperCase() const { return m_upperCase; }

    std::function<void()> onExit;
    std::function<void()> onLookup;

    // What leaving the field does, for callers that must check the focused field before acting
    // (a save): writes the text, runs the exit handler; throws when either refuses.
    void checkExit();
    // Writes the typed text into the field (refusing a bad number as leaving does), without
    // the exit handler: for a close that must not lose what was typed.
    void writePending() { writeText(); }
    // A value chosen in a lookup: stored in the field, then the exit handler runs as if the
    // user had left the field. Null changes nothing. Throws as checkExit().
    void setFromLookup(const QVariant& value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void writeText();

    FieldLink* m_link;
    QString m_shown;   // the field's text as last shown: typing is what differs from it
    bool m_upperCase = false;
    bool m_focused = false;
};

} // namespace ui
