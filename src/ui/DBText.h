#pragma once

#include <QLabel>

namespace db {
class Query;
}

namespace ui {

class FieldLink;

// Read-only text of a field, in its display format.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    void bind(db::Query& query, const QString& fieldName);

private:
    void refresh();
    FieldLink* m_link;
};

} // namespace ui
