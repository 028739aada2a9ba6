#pragma once

#include <QComboBox>
#include <functional>

namespace db {
class Query;
}

namespace ui {

class FieldLink;

// A fixed list of values bound to a field: choosing an item writes its text into the field,
// then the change handler runs. A value not in the list shows no item.
class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void bind(db::Query& query, const QString& fieldName);
    void setValues(const QStringList& values);

    std::function<void()> onChange;

private:
    void refresh();

    FieldLink* m_link;
};

} // namespace ui
