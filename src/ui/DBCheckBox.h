#pragma once

#include <QCheckBox>
#include <functional>

namespace db {
class Query;
}

namespace ui {

class FieldLink;

// A check box bound to a flag field: checked writes "1", unchecked "0" (other values can be set).
// The click handler runs after the field was written.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    void bind(db::Query& query, const QString& fieldName);
    void setValues(const QString& checked, const QString& unchecked);

    std::function<void()> onClick;

private:
    void refresh();

    FieldLink* m_link;
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
};

} // namespace ui
