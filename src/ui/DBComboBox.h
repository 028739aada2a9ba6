#pragma once

#include <QComboBox>
#include <functional>

namespace db {
class Query;
}

namespace ui {

class FieldLink;

// A fixed list of values bound to a field: choosing an item writes its value into the field,
// then the change handler runs. A value not in the list shows no item.
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void bind(db::Query& query, const QString& fieldName);
    // The values, each item showing its value; with a translation context, the value's
    // translation under it, in the active language (the values marked with QT_TRANSLATE_NOOP,
    // or QT_TR_NOOP in the class the context names).
    void setValues(const QStringList& values, const char* context = nullptr);

    std::function<void()> onChange;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void retranslate();

    FieldLink* m_link;
    const char* m_context = nullptr;
};

} // namespace ui
