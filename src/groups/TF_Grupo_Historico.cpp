/*
 * Shows the recorded saves of one group in a grid and reads them again when the filters are
 * applied. The constructor builds the toolbar, the filter row and the grid, and the first read
 * waits until the form is shown. B_FiltraClick turns the controls into a HistoryFilter, has
 * selectHistory prepare Q_Historico with it and opens the query the grid is bound to. Printing and
 * the CSV export both start from that grid and the window title.
 */
#include "groups/TF_Grupo_Historico.h"

#include "framework/CsvExport.h"
#include "groups/Controls.h"
#include "groups/GridListing.h"
#include "groups/PeriodFilter.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

struct Column {
    const char* field;
    const char* title;
    int width;
};
// The titles are only marked here and stay in the source language. The first argument of each mark
// must equal the class name, because showColumns passes that name as the translation context.
const Column kColumns[] = {
    {"DATA_HORA", QT_TRANSLATE_NOOP("TF_Grupo_Historico", "Data e hora"), 140},
    {"USUARIO", QT_TRANSLATE_NOOP("TF_Grupo_Historico", "Usuário"), 100},
    {"ID_GRAVACAO", QT_TRANSLATE_NOOP("TF_Grupo_Historico", "Gravação"), 70},
    {"PROGRAMA", QT_TRANSLATE_NOOP("TF_Grupo_Historico", "Programa"), 100},
    {"ALTERACAO", QT_TRANSLATE_NOOP("TF_Grupo_Historico", "Alteração"), 520},
};

} // namespace

struct TF_Grupo_Historico::Ui {
    QToolButton* B_Imprime;
    QToolButton* B_Exporta;
    QToolButton* B_Sair;
    std::unique_ptr<groups::PeriodFilter> period;
    QLabel* L_Usuario;
    QLineEdit* E_Usuario;
    QCheckBox* CK_Excluidos;
    QPushButton* B_Filtra;
    ui::DBGrid* DBGrid1;
};

// The group pair is copied into the form, so the window stays on the group it was opened for.
TF_Grupo_Historico::TF_Grupo_Historico(db::Connection& connection, const groups::GroupPair& group, QWidget* parent)
    : TF_Global_Form(parent), Q_Historico(connection, this), m_ui(std::make_unique<Ui>()), m_group(group)
{
    setObjectName(QStringLiteral("F_Grupo_Historico"));
    setSizeable(true);
    Q_Historico.setObjectName(QStringLiteral("Q_Historico"));
    createToolBar();
    createFilters();
    createList();
    resize(900, 560);
    // Has to follow the three create calls: retranslateUi writes to the controls they make, and
    // those pointers are null until then.
    translateTexts([this] { retranslateUi(); });
}

TF_Grupo_Historico::~TF_Grupo_Historico() = default;

// Until the list has been opened once, this changes texts only; afterwards it also reads the list
// again.
void TF_Grupo_Historico::retranslateUi()
{
    setWindowTitle(tr("Histórico do grupo %1/%2")
                       .arg(runtime::valueText(m_group.codigoFamilia), runtime::valueText(m_group.codigoGrupo)));
    m_ui->B_Imprime->setText(tr("&Imprime"));
    m_ui->B_Exporta->setText(tr("Exportar CSV…"));
    m_ui->B_Sair->setText(tr("&Sair"));
    m_ui->period->retranslate();
    m_ui->L_Usuario->setText(tr("Usuário"));
    m_ui->CK_Excluidos->setText(tr("Mostrar grupos excluídos com esta chave"));
    m_ui->B_Filtra->setText(tr("&Filtrar"));
    showColumns();
    // The changes are told in the interface language by the list's statement.
    if (Q_Historico.isActive())
        B_FiltraClick();
}

void TF_Grupo_Historico::createToolBar()
{
    m_ui->B_Imprime = addToolButton(QStringLiteral("B_Imprime"), {}, {}, [this] { B_ImprimeClick(); });
    m_ui->B_Exporta = addToolButton(QStringLiteral("B_Exporta"), {}, {},
                                    [this] { framework::exportCsv(*m_ui->DBGrid1, windowTitle()); }, 100);
    addToolSeparator();
    m_ui->B_Sair = addToolButton(QStringLiteral("B_Sair"), {}, {}, [this] { B_SairClick(); });
}

void TF_Grupo_Historico::createFilters()
{
    // The period is given a date one month back. QDate keeps to the length of the month, so a form
    // opened on 31 March gets the last day of February.
    m_ui->period = std::make_unique<groups::PeriodFilter>(*this, QDate::currentDate().addMonths(-1));
    m_ui->L_Usuario = groups::control<QLabel>("L_Usuario", this);
    m_ui->E_Usuario = groups::control<QLineEdit>("E_Usuario", this);
    m_ui->E_Usuario->setFixedWidth(120);
    m_ui->CK_Excluidos = groups::control<QCheckBox>("CK_Excluidos", this);
    m_ui->B_Filtra = groups::control<QPushButton>("B_Filtra", this);
    connect(m_ui->B_Filtra, &QPushButton::clicked, this, ui::guarded(this, [this] { B_FiltraClick(); }));
    const auto [check, from, until, to] = m_ui->period->controls();
    auto* row = groups::controlRow({check, from, until, to, m_ui->L_Usuario, m_ui->E_Usuario,
                                       m_ui->CK_Excluidos, m_ui->B_Filtra});
    row->setContentsMargins(8, 4, 8, 4);
    clientLayout()->addLayout(row);
}

void TF_Grupo_Historico::createList()
{
    m_ui->DBGrid1 = groups::control<ui::DBGrid>("DBGrid1", this);
    m_ui->DBGrid1->bind(Q_Historico);
    // The text of the change is the last column, so it takes whatever width the others leave.
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    clientLayout()->addWidget(m_ui->DBGrid1, 1);
}

void TF_Grupo_Historico::showColumns()
{
    std::vector<ui::GridColumn> colunas;
    for (const Column& c : kColumns) {
        colunas.push_back(ui::column(c.field, QString::fromUtf8(c.title), c.width));
        // The title went in as source text; the context is what lets the grid find its translation
        // under this class.
        colunas.back().titleContext = staticMetaObject.className();
    }
    m_ui->DBGrid1->setColumns(std::move(colunas));
}

void TF_Grupo_Historico::formShown() { B_FiltraClick(); }

// Reads the controls as they stand at the call, so a reread caused by a change of language also
// picks up filters typed since the last one. The user name is trimmed, so a field of blanks counts
// as empty.
groups::HistoryFilter TF_Grupo_Historico::filter() const
{
    return {.group = m_group, .from = m_ui->period->from(), .to = m_ui->period->to(),
            .user = m_ui->E_Usuario->text().trimmed(), .deletedGroups = m_ui->CK_Excluidos->isChecked()};
}

void TF_Grupo_Historico::B_FiltraClick()
{
    groups::selectHistory(Q_Historico, filter());
    Q_Historico.open();
}

void TF_Grupo_Historico::B_ImprimeClick() { groups::listGrid(*m_ui->DBGrid1, windowTitle()); }
