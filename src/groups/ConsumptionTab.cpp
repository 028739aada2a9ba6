/*
 * Runs three choices for what a group may be charged with and keeps the group's record and the
 * controls in step with them. Each choice's step writes PERMITE_TODAS_CONTAS_CONSUMO, 1 for all
 * accounts and 0 otherwise, and opens or shuts the code row and the list. Going back to the single
 * code first reads the group's rows again and, if there are any, falls back to the choice of
 * several codes. The steps skip their field writes while the group is in Browse, so showing a
 * stored group does not alter it.
 */
#include "groups/ConsumptionTab.h"

#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controls.h"
#include "groups/GroupKey.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/Captions.h"
#include "ui/ChoiceGroup.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QRadioButton>
#include <QToolButton>

namespace groups {

ConsumptionTab::ConsumptionTab(ui::Form& form, db::Query& group, db::Query& list, db::Query& rows, QWidget& page,
                               ConsumptionTabDescriptor descriptor)
    : QObject(&form),
      m_group(group),
      m_rows(rows),
      m_codeLookup(descriptor.codeLookup),
      m_rowsWarning(descriptor.rowsWarning),
      m_context(descriptor.list.context)
{
    auto* top = new QWidget(&page);
    m_choices = new ui::ChoiceGroup(form);
    // The single code's caption is the describing tab's text; the other two are ours.
    auto* own = new ui::Captions(staticMetaObject.className(), &page);
    auto* described = new ui::Captions(descriptor.list.context, &page);
    // These arrays and descriptor.choices follow the order of ConsumptionMode, because choice()
    // casts the mode to an index into m_choice.
    ui::Captions* const texts[] = {described, own, own};
    const char* captions[] = {descriptor.singleCaption, QT_TR_NOOP("Diversos"), QT_TR_NOOP("Todas as Contas")};
    const std::function<void()> steps[] = {[this] { chooseSingle(); }, [this] { chooseSeveral(); },
                                           [this] { chooseAll(); }};
    auto* choices = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_choice[i] = m_choices->add(descriptor.choices[i], {}, *top, steps[i]);
        texts[i]->text(m_choice[i], captions[i]);
        choices->addWidget(m_choice[i]);
    }
    choices->addStretch();
    if (descriptor.startsSingle)
        m_choices->setInitial(choice(ConsumptionMode::Single));
    QWidget* code = createCodeRow(*top, descriptor);
    connect(m_codeButton, &QToolButton::clicked, this, ui::guarded(&form, [this] { lookUpCode(); }));

    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choices);
    layout->addWidget(code);

    // Moves the list part out of the descriptor, so it comes after the last read of it. The
    // choices' steps reach through m_list, so none of them may run before this line.
    m_list = std::make_unique<ListTab>(form, list, page, top, std::move(descriptor.list));
}

ConsumptionTab::~ConsumptionTab() = default;

// The single code: its edit, lookup button and the commitment's name.
QWidget* ConsumptionTab::createCodeRow(QWidget& top, const ConsumptionTabDescriptor& d)
{
    auto* panel = new QWidget(&top);
    m_codeEdit = fieldEdit(d.codeEdit, m_group, "CODIGO_EMPENHO", 100, panel);
    m_codeEdit->onExit = [this] { codeExit(); };
    m_codeButton = lookupButton(d.codeButton, panel);
    m_codeText = fieldText(d.codeText, m_group, "DESCRICAO", panel);
    QHBoxLayout* row = controlRow({m_codeEdit, m_codeButton, m_codeText});
    row->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(row);
    return panel;
}

void ConsumptionTab::setSelected(ConsumptionMode mode, bool selected) { m_choices->setSelected(choice(mode), selected); }

void ConsumptionTab::selectAgain(ConsumptionMode mode) { m_choices->selectAgain(choice(mode)); }

bool ConsumptionTab::isChecked(ConsumptionMode mode) const { return choice(mode)->isChecked(); }

// DESCRICAO holds the name that belongs to the code, so the two are emptied together.
void ConsumptionTab::clearCode()
{
    if (m_group.state() == db::Query::State::Browse)
        return;
    m_group.fieldByName(QStringLiteral("CODIGO_EMPENHO")).clear();
    m_group.fieldByName(QStringLiteral("DESCRICAO")).clear();
}

void ConsumptionTab::setAllowAll(int value)
{
    if (m_group.state() != db::Query::State::Browse)
        m_group.fieldByName(QStringLiteral("PERMITE_TODAS_CONTAS_CONSUMO")).setAsFloat(value);
}

// True means the single code is refused. The rows are read again first, so the answer is for the
// group's current key.
bool ConsumptionTab::hasRows()
{
    reopenForGroup(m_rows, m_group);
    if (m_rows.isEmpty())
        return false;
    // The warning was marked for translation by the class that describes the tab, so it is looked
    // up in that class's context; the closing sentence belongs to this class.
    ui::warning(tr("Atenção"), QCoreApplication::translate(m_context, m_rowsWarning) + QLatin1Char('\r')
                                 + tr("Processamento cancelado !"));
    return true;
}

void ConsumptionTab::enableList(bool several)
{
    m_list->enableButtons(several);
    m_list->enableMenu(several);
    m_codeEdit->setEnabled(!several);
    m_codeButton->setEnabled(!several);
}

// Not while the group has rows in its list.
void ConsumptionTab::chooseSingle()
{
    // The rows are checked unless the first two list buttons and the code edit are all enabled.
    // The steps do not leave that mix: enableList gives buttons and edit opposite states, and
    // chooseAll disables both.
    if (!(m_list->button(0).isEnabled() && m_list->button(1).isEnabled() && m_codeEdit->isEnabled())) {
        if (hasRows()) {
            // Selecting Several runs chooseSeveral, which enables the list and empties the single
            // code, so the tab ends as if "Diversos" had been clicked.
            setSelected(ConsumptionMode::Several, true);
            choice(ConsumptionMode::Several)->setFocus(Qt::OtherFocusReason);
        } else {
            enableList(false);
        }
    }
    setAllowAll(0);
}

void ConsumptionTab::chooseSeveral()
{
    enableList(true);
    clearCode();
    grid().setEnabled(true);
    setAllowAll(0);
}

void ConsumptionTab::chooseAll()
{
    setAllowAll(1);
    clearCode();
    m_codeEdit->setEnabled(false);
    m_codeButton->setEnabled(false);
    grid().setEnabled(false);
    m_list->enableButtons(false);
}

void ConsumptionTab::lookUpCode() { m_codeEdit->setFromLookup(F_PesquisaGlobal2->Open(m_codeLookup, 1, 2, 1, pgWordSearch)); }

void ConsumptionTab::codeExit()
{
    // The name is looked up from the code held in the record, not from the edit's text, so the
    // edit must have passed its value on before this runs.
    m_group.fieldByName(QStringLiteral("DESCRICAO"))
        .setValue(BuscaValor(QStringLiteral("Valna_Ger.Empenho"), QStringLiteral("Descricao"),
                             QStringLiteral("Codigo_Empenho"), m_group.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value()));
}

} // namespace groups
