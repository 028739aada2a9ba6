#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QRadioButton;
class QWidget;

namespace ui {

// Mutually exclusive radio buttons whose steps run once each time a button becomes selected,
// whether the user clicks it or the form selects it. Selecting the selected button runs
// nothing, deselecting runs nothing, and selectAgain() runs the steps of a selected button once
// more. The user's clicks run inside the guard; the form's own selections let errors through
// to the caller.
class ChoiceGroup : public QObject {
    Q_OBJECT
public:
    explicit ChoiceGroup(QWidget& owner);

    // A new button of the group, a child of parent.
    QRadioButton* add(const char* objectName, const QString& caption, QWidget& parent, std::function<void()> steps);

    // Selects (running its steps when it was not selected) or deselects the button.
    void setSelected(QRadioButton* button, bool selected);
    // Selects the button and runs its steps, selected before or not.
    void selectAgain(QRadioButton* button);
    // Selects the button without running its steps, as a form's design does.
    void setInitial(QRadioButton* button);

private:
    struct Choice {
        QRadioButton* button;
        std::function<void()> steps;
    };
    const Choice& choice(QRadioButton* button) const;
    void select(QRadioButton* button);
    void clicked(QRadioButton* button);

    QWidget& m_owner;
    std::vector<Choice> m_choices;
    QRadioButton* m_selected = nullptr;
};

} // namespace ui
