#pragma once

#include "groups/ListTab.h"

#include <QObject>
#include <QString>
#include <memory>

class QRadioButton;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace ui {
class ChoiceGroup;
class DBEdit;
class DBText;
class Form;
}

namespace groups {

// How a consumption tab offers what may be charged: one code kept on the group, several (the
// rows of a list), or all of them.
enum class ConsumptionMode { Single, Several, All };

// What tells the two consumption tabs apart.
struct ConsumptionTabDescriptor {
    const char* choices[3] = {};      // the choices' object names, in the order of the modes
    const char* singleCaption = nullptr;   // the caption of the single code's choice
    bool startsSingle = false;     // the single code is chosen before the first showing
    const char* codeEdit = nullptr;
    const char* codeButton = nullptr;
    const char* codeText = nullptr;
    QString codeLookup{};          // the search offering the single code
    const char* rowsWarning = nullptr;     // why the single code is refused while the group has rows
    ListTabDescriptor list{};
};

// One "Consumo" tab of the group detail form: the three choices above the group's single code,
// and the list of several codes below. The choices change the group's record only while it is
// being inserted or changed.
class ConsumptionTab : public QObject {
    Q_OBJECT
public:
    // group is the detail form's main table; list is what the tab lists; rows tells whether the
    // group has consumption rows (read again on asking).
    ConsumptionTab(ui::Form& form, db::Query& group, db::Query& list, db::Query& rows, QWidget& page,
                   ConsumptionTabDescriptor descriptor);
    ~ConsumptionTab() override;

    // Selects (running its steps when it was not selected) or deselects a choice.
    void setSelected(ConsumptionMode mode, bool selected);
    // Selects the choice and runs its steps once more.
    void selectAgain(ConsumptionMode mode);
    bool isChecked(ConsumptionMode mode) const;

    ui::DBGrid& grid() const { return m_list->grid(); }
    ListTab& list() const { return *m_list; }
    ui::DBEdit& codeEdit() const { return *m_codeEdit; }
    QToolButton& codeButton() const { return *m_codeButton; }

private:
    QWidget* createCodeRow(QWidget& top, const ConsumptionTabDescriptor& d);
    QRadioButton* choice(ConsumptionMode mode) const { return m_choice[static_cast<int>(mode)]; }

    // The choices' steps.
    void chooseSingle();
    void chooseSeveral();
    void chooseAll();
    // Whether the group has consumption rows; warns when it has.
    bool hasRows();
    void enableList(bool several);
    void clearCode();
    void setAllowAll(int value);
    void lookUpCode();
    void codeExit();

    db::Query& m_group;
    db::Query& m_rows;
    const QString m_codeLookup;
    const char* m_rowsWarning;
    const char* m_context;
    ui::ChoiceGroup* m_choices;
    QRadioButton* m_choice[3];
    ui::DBEdit* m_codeEdit;
    QToolButton* m_codeButton;
    ui::DBText* m_codeText;
    std::unique_ptr<ListTab> m_list;
};

} // namespace groups
