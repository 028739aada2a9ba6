#pragma once

#include <QGroupBox>
#include <QVariant>
#include <vector>

class QListWidget;
class QPushButton;

namespace groups {

// A titled list of items the user ticks, with buttons that tick all, none, or the others.
class CheckList : public QGroupBox {
    Q_OBJECT
public:
    // name ends the object names of the list and of its buttons.
    CheckList(const QString& name, QWidget* parent);

    void clear();
    void add(const QString& text, const QVariant& key);
    // The keys of the ticked items, in the list's order.
    std::vector<QVariant> checkedKeys() const;
    QListWidget& list() const { return *m_list; }
    // The buttons' captions.
    void retranslate();

private:
    void setAll(bool (*mark)(bool));

    QListWidget* m_list;
    QPushButton* m_all;
    QPushButton* m_none;
    QPushButton* m_invert;
};

} // namespace groups
