#include "ui/ChoiceGroup.h"

#include "ui/Guard.h"

#include <QRadioButton>
#include <stdexcept>

namespace ui {

ChoiceGroup::ChoiceGroup(QWidget& owner) : QObject(&owner), m_owner(owner) {}

QRadioButton* ChoiceGroup::add(const char* objectName, const QString& caption, QWidget& parent,
                               std::function<void()> steps)
{
    auto* button = new QRadioButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Exclusivity is kept here: the group's buttons need not share a parent, and none of them
    // may be left selected when the form deselects it.
    button->setAutoExclusive(false);
    m_choices.push_back({button, std::move(steps)});
    connect(button, &QRadioButton::clicked, this, [this, button] { clicked(button); });
    return button;
}

const ChoiceGroup::Choice& ChoiceGroup::choice(QRadioButton* button) const
{
    for (const Choice& c : m_choices)
        if (c.button == button)
            return c;
    throw std::logic_error("radio button outside its group");
}

void ChoiceGroup::select(QRadioButton* button)
{
    for (const Choice& c : m_choices)
        c.button->setChecked(c.button == button);
    m_selected = button;
}

void ChoiceGroup::setSelected(QRadioButton* button, bool selected)
{
    if (!selected) {
        button->setChecked(false);
        if (m_selected == button)
            m_selected = nullptr;
        return;
    }
    if (m_selected == button)
        return;
    select(button);
    choice(button).steps();
}

void ChoiceGroup::selectAgain(QRadioButton* button)
{
    select(button);
    choice(button).steps();
}

void ChoiceGroup::setInitial(QRadioButton* button) { select(button); }

// A click on the selected button leaves it selected and runs nothing.
void ChoiceGroup::clicked(QRadioButton* button)
{
    if (m_selected == button) {
        button->setChecked(true);
        return;
    }
    select(button);
    guard(&m_owner, choice(button).steps);
}

} // namespace ui
