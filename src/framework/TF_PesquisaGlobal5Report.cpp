/*
 * Lets the user search a statement's rows and returns one column of the row or rows chosen. The
 * caller fills parametrosPesquisa and calls Open, which prepares the query, lays out the grid and
 * runs a first search before the dialog is shown. That first search and the later ones from the
 * dialog share searchRows, which adds the active filter. With multiple selection the ticks live in
 * the SEL field of the query's own rows: the grid, the double click and markAll write them, and
 * chosenValues reads them back.
 */
#include "framework/TF_PesquisaGlobal5Report.h"

#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"
#include "ui/Ui.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {

const QString kSel = QStringLiteral("SEL");

// Rows of inactive records in red while the active panel shows.
class ActiveRowsDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps no row state: it asks the callback at each paint, so the colours follow
    // the current result set.
    ActiveRowsDelegate(QObject* parent, std::function<bool(int)> inactive)
        : QStyledItemDelegate(parent), m_inactive(std::move(inactive)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the palette from the model; red set before it
        // could be overwritten. Only Text changes, so selected rows keep the HighlightedText
        // colour.
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_inactive(index.row()))
            option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    std::function<bool(int)> m_inactive;
};

} // namespace

struct TF_PesquisaGlobal5Report::Ui {
    QWidget* pnlAtivo;
    QCheckBox* cbAtivos;
    QCheckBox* cbInativos;
    QWidget* pnlMultiplasSelecao;
    QPushButton* B_SelecionaTodos;
    QPushButton* B_DesmarcarTodos;
    QPushButton* B_InverterSelecao;
};

namespace {

// The selection buttons: their untranslated caption and hint, and the mark each sets.
struct SelectionButton {
    const char* name;
    const char* caption;
    const char* hint;
    // Takes the row's present SEL value and returns the new one.
    double (*mark)(double);
};
// The order must match the button arrays in the constructor and in retranslateUi, which pair up
// with this table by index. Inverter uses |v - 1|, so 0 becomes 1 and 1 becomes 0.
const SelectionButton kSelection[] = {
    {"B_SelecionaTodos", QT_TRANSLATE_NOOP("TF_PesquisaGlobal5Report", "Todos"),
     QT_TRANSLATE_NOOP("TF_PesquisaGlobal5Report", "Selecionar Todos"), [](double) { return 1.0; }},
    {"B_DesmarcarTodos", QT_TRANSLATE_NOOP("TF_PesquisaGlobal5Report", "Nenhum"),
     QT_TRANSLATE_NOOP("TF_PesquisaGlobal5Report", "Desmarcar Todos"), [](double) { return 0.0; }},
    {"B_InverterSelecao", QT_TRANSLATE_NOOP("TF_PesquisaGlobal5Report", "Inverter"),
     QT_TRANSLATE_NOOP("TF_PesquisaGlobal5Report", "Inverter Seleção"), [](double v) { return std::fabs(v - 1); }}};

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::Connection& conn, QWidget* parent)
    : framework::WordSearchDialog(conn, parent,
                                  {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                   QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                   QStringLiteral(">="), QStringLiteral("<>")}),
      m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    addToolSeparator();
    addLocateButton();

    m_ui->pnlAtivo = new QWidget(searchPanel());
    m_ui->pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    m_ui->cbAtivos = new QCheckBox(m_ui->pnlAtivo);
    m_ui->cbAtivos->setObjectName(QStringLiteral("cbAtivos"));
    m_ui->cbInativos = new QCheckBox(m_ui->pnlAtivo);
    m_ui->cbInativos->setObjectName(QStringLiteral("cbInativos"));
    auto* ativo = new QHBoxLayout(m_ui->pnlAtivo);
    ativo->setContentsMargins(0, 0, 0, 0);
    ativo->addWidget(m_ui->cbAtivos);
    ativo->addWidget(m_ui->cbInativos);
    m_row->addWidget(m_ui->pnlAtivo);
    // clicked is sent for user clicks but not for setChecked, so Open can preset both boxes
    // without starting a search.
    for (QCheckBox* c : {m_ui->cbAtivos, m_ui->cbInativos})
        connect(c, &QCheckBox::clicked, this, ui::guarded(this, [this] { search(); }));

    // setColor without a colour group covers all groups, so the selected row looks the same when
    // the grid loses the focus.
    QPalette focused = grid()->palette();
    focused.setColor(QPalette::Highlight, QColor(10, 36, 106));
    focused.setColor(QPalette::HighlightedText, Qt::white);
    grid()->setPalette(focused);
    // The grid is made the delegate's parent because setItemDelegate takes no ownership.
    grid()->setItemDelegate(new ActiveRowsDelegate(grid(), [this](int row) { return isInactiveRow(row); }));
    // With multiple selection a double click ticks the row it accepts.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (multiple() && Query.isActive() && index.isValid())
            ui::guard(this, [&] {
                // The grid row serves unchanged as the record number, so the tick lands on the
                // clicked row and not on whichever was current.
                Query.setRecNo(index.row());
                Query.edit();
                Query.fieldByName(kSel).setValue(1.0);
                Query.post();
            });
    });

    m_ui->pnlMultiplasSelecao = new QWidget(this);
    m_ui->pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* buttons = new QHBoxLayout(m_ui->pnlMultiplasSelecao);
    buttons->setContentsMargins(4, 0, 4, 4);
    QPushButton** targets[] = {&m_ui->B_SelecionaTodos, &m_ui->B_DesmarcarTodos, &m_ui->B_InverterSelecao};
    for (int i = 0; i < 3; ++i) {
        const SelectionButton& s = kSelection[i];
        auto* b = new QPushButton(m_ui->pnlMultiplasSelecao);
        b->setObjectName(QString::fromLatin1(s.name));
        // Push buttons in a dialog are auto-default; without this, Enter could press one of them
        // and change the ticks.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, ui::guarded(this, [this, mark = s.mark] { markAll(mark); }));
        *targets[i] = b;
    }
    buttons->addStretch();
    clientLayout()->addWidget(m_ui->pnlMultiplasSelecao);
    translateTexts([this] { retranslateUi(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslateUi()
{
    m_ui->cbAtivos->setText(tr("Ativos"));
    m_ui->cbInativos->setText(tr("Inativos"));
    QPushButton* selection[] = {m_ui->B_SelecionaTodos, m_ui->B_DesmarcarTodos, m_ui->B_InverterSelecao};
    for (int i = 0; i < 3; ++i) {
        selection[i]->setText(tr(kSelection[i].caption));
        selection[i]->setToolTip(tr(kSelection[i].hint));
    }
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Runs on each way out of Open, exceptions included. A return value is built before the
    // destructor runs, so chosenValues still sees the open query and the caller's parameters.
    struct Reset {
        TF_PesquisaGlobal5Report& d;
        ~Reset()
        {
            d.parametrosPesquisa = {};
            d.Query.close();
        }
    } reset{*this};
    TParametrosPesquisa& p = parametrosPesquisa;
    m_ui->pnlMultiplasSelecao->setVisible(multiple());
    // A caller that names no flag column gets ATIVO as soon as that text occurs anywhere in the
    // statement, in upper or lower case. With the name left empty there is no panel, no filter and
    // no red rows.
    if (p.nomeCampoAtivo.isEmpty() && p.SQL.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    m_ui->pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());

    // Has to precede the loops below, which read the field list and the fields of the prepared
    // query.
    prepare(p.SQL, p.DefaultField, p.DefaultOperator, p.Style, {});
    // The search offers the data columns only, the list shows SEL as a check column.
    for (int i = fieldList()->count() - 1; i >= 0; --i) {
        const QString name = fieldList()->itemData(i).toString();
        if (name.compare(kSel, Qt::CaseInsensitive) == 0 || name.compare(p.nomeCampoAtivo, Qt::CaseInsensitive) == 0)
            fieldList()->removeItem(i);
    }
    // Set again after the removal, so DefaultField counts the remaining items. With SEL, CODIGO,
    // NOME and multiple selection, the default 2 gives index 1, which is NOME.
    fieldList()->setCurrentIndex(p.DefaultField - 1);
    const int offset = multiple() ? 1 : 0;
    std::vector<ui::GridColumn> columns;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        ui::GridColumn c;
        c.field = Query.field(i).fieldName();
        // Only the leading SEL column can be edited, and only with multiple selection; the data
        // columns stay read-only even when the grid is not.
        c.checkBox = multiple() && i == 0;
        c.readOnly = !c.checkBox;
        c.width = c.checkBox ? 40 : -1;
        columns.push_back(c);
    }
    grid()->setColumns(std::move(columns));
    grid()->setGridReadOnly(!multiple());
    // SEL is not counted: four fields with SEL leave three data columns, which stretch to fill the
    // grid, while a fourth data column makes the widths adjustable.
    grid()->horizontalHeader()->setSectionResizeMode(Query.fieldCount() - offset > 3 ? QHeaderView::Interactive
                                                                                     : QHeaderView::Stretch);

    // The first search runs before the dialog shows: a single row is taken without showing it.
    m_ui->cbAtivos->setChecked(true);
    // Each Open starts with active rows only, whatever was ticked the last time.
    m_ui->cbInativos->setChecked(false);
    // The result needs no test here: searchRows refuses only when both boxes are clear, and Ativos
    // has just been ticked.
    searchRows();
    if (Query.recordCount() == 1)
        return chosenValues();
    // Cancelling gives nullopt, which differs from the empty list returned when the user accepts
    // with no row ticked.
    if (ui::current().runModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return chosenValues();
}

void TF_PesquisaGlobal5Report::search()
{
    // After a refusal the list and the current row stay as they were.
    if (!searchRows())
        return;
    if (Query.recordCount() == 1)
        clickOk();
    else if (!Query.isEmpty())
        Query.first();
}

bool TF_PesquisaGlobal5Report::searchRows()
{
    // Without the search panel there is no word to search: the list stays as opened.
    if (parametrosPesquisa.Style != pgWordSearch)
        return true;
    const QString ativo = parametrosPesquisa.nomeCampoAtivo;
    QStringList active;
    // isHidden rather than isVisible: the first search runs before the dialog is on screen, when
    // no child is visible yet, while isHidden tells only whether Open hid the panel.
    if (!m_ui->pnlAtivo->isHidden()) {
        if (!m_ui->cbAtivos->isChecked() && !m_ui->cbInativos->isChecked()) {
            ui::information(tr("Informação"), tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
            return false;
        }
        // With one box ticked the condition reads, for example, " AND ATIVO = 1 ". With both
        // ticked no condition is added, so rows whose flag is null, which match neither = 1 nor =
        // 0, are listed too.
        if (m_ui->cbAtivos->isChecked() != m_ui->cbInativos->isChecked())
            active << QStringLiteral(" AND ") + ativo + (m_ui->cbAtivos->isChecked() ? QStringLiteral(" = 1 ")
                                                                                : QStringLiteral(" = 0 "));
    }
    applySearch(active);
    return true;
}

void TF_PesquisaGlobal5Report::setSearchButtonVisible(bool on) { setLocateButtonVisible(on); }

QStringList TF_PesquisaGlobal5Report::chosenValues()
{
    // Turns the 1-based ResultField into a field index that skips SEL: ResultField 1 gives 0 in a
    // plain search and 1 with multiple selection. An index outside the result ends in an empty
    // list.
    const int column = parametrosPesquisa.ResultField - 1 + (multiple() ? 1 : 0);
    if (!Query.isActive() || Query.isEmpty() || column < 0 || column >= Query.fieldCount())
        return {};
    // A row still in edit is posted before its SEL value is read.
    if (Query.state() != db::Query::State::Browse)
        Query.post();
    // Without multiple selection the current row is the choice.
    if (!multiple())
        return {runtime::valueText(Query.field(column).value())};
    const int rows = Query.recordCount();
    // A lone row counts as chosen even when it is not ticked, which is what lets Open and search
    // accept it directly.
    if (rows == 1)
        return {runtime::valueText(Query.valueAt(0, column))};
    const int sel = Query.fieldByName(kSel).index();
    // The values come in list order, one for each ticked row, with repeats kept.
    QStringList values;
    for (int row = 0; row < rows; ++row)
        if (Query.valueAt(row, sel).toDouble() == 1)
            values << runtime::valueText(Query.valueAt(row, column));
    return values;
}

void TF_PesquisaGlobal5Report::markAll(const std::function<double(double)>& mark)
{
    if (!Query.isActive() || Query.isEmpty())
        return;
    // A pending edit is finished first, because the loop moves through the records and opens an
    // edit on each.
    if (Query.state() != db::Query::State::Browse)
        Query.post();
    // The loop runs to the end of the query, so the position is noted here and set back
    // afterwards.
    const int current = Query.recNo();
    for (Query.first(); !Query.eof(); Query.next()) {
        Query.edit();
        db::Field& sel = Query.fieldByName(kSel);
        sel.setValue(mark(sel.asFloat()));
        Query.post();
    }
    Query.setRecNo(current);
}

bool TF_PesquisaGlobal5Report::isInactiveRow(int row) const
{
    const QString ativo = parametrosPesquisa.nomeCampoAtivo;
    if (ativo.isEmpty() || m_ui->pnlAtivo->isHidden() || !Query.isActive())
        return false;
    auto& query = const_cast<db::Query&>(Query);
    const db::Field* f = query.findField(ativo);
    // Any text other than "1" counts as inactive, but a flag column absent from the result colours
    // nothing.
    return f && runtime::valueText(query.valueAt(row, f->index())) != QLatin1String("1");
}
