#pragma once

#include <QComboBox>
#include <functional>
#include <vector>

namespace db {
class Query;
}

namespace ui {

class FieldLink;

// A fixed list of values bound to a field, each shown by its caption in the interface
// language: choosing an item writes its value into the field, then the change handler runs. A
// value not in the list shows no item.
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    struct Item {
        QString value;         // as stored
        const char* caption;   // source text, translated in the context given with the items
    };

    explicit DBComboBox(QWidget* parent = nullptr);

    void bind(db::Query& query, const QString& fieldName);
    void setItems(const char* context, std::vector<Item> items);

    std::function<void()> onChange;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showCaptions();

    FieldLink* m_link;
    const char* m_context = nullptr;
    std::vector<Item> m_items;
};

} // namespace ui
