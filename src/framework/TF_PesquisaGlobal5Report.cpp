#include "framework/TF_PesquisaGlobal5Report.h"

#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"
#include "ui/Ui.h"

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
    ActiveRowsDelegate(QObject* parent, std::function<bool(int)> inactive)
        : QStyledItemDelegate(parent), m_inactive(std::move(inactive)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_inactive(index.row()))
            option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    std::function<bool(int)> m_inactive;
};

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::Connection& conn, QWidget* parent)
    : framework::WordSearchDialog(conn, parent,
                                  {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                   QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                   QStringLiteral(">="), QStringLiteral("<>")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    ToolBar1->addSeparator();
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"),
                               [this] { search(); });
    makeBoldNavy(B_Localiza);
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    Pesquisar1->setText(tr("&Localizar"));
    Localizar1 = addMenuItem(PopupMenu2, QStringLiteral("Localizar1"), tr("Localizar"), ui::enterKeys(),
                             [this] { searchAndGoToGrid(); });
    setPopupMenu(Word_Search, PopupMenu2);

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    cbAtivos = new QCheckBox(tr("Ativos"), pnlAtivo);
    cbAtivos->setObjectName(QStringLiteral("cbAtivos"));
    cbInativos = new QCheckBox(tr("Inativos"), pnlAtivo);
    cbInativos->setObjectName(QStringLiteral("cbInativos"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(0, 0, 0, 0);
    ativo->addWidget(cbAtivos);
    ativo->addWidget(cbInativos);
    m_row->addWidget(pnlAtivo);
    for (QCheckBox* c : {cbAtivos, cbInativos})
        connect(c, &QCheckBox::clicked, this, ui::guarded(this, [this] { search(); }));

    QPalette focused = DBGrid1->palette();
    focused.setColor(QPalette::Highlight, QColor(10, 36, 106));
    focused.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(focused);
    DBGrid1->setItemDelegate(new ActiveRowsDelegate(DBGrid1, [this](int row) { return isInactiveRow(row); }));
    // With multiple selection a double click ticks the row it accepts.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (multiple() && Query.isActive() && index.isValid())
            ui::guard(this, [&] {
                Query.setRecNo(index.row());
                Query.edit();
                Query.fieldByName(kSel).setValue(1.0);
                Query.post();
            });
    });

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* buttons = new QHBoxLayout(pnlMultiplasSelecao);
    buttons->setContentsMargins(4, 0, 4, 4);
    const struct {
        QPushButton** button;
        const char* name;
        QString caption;
        QString hint;
        std::function<double(double)> mark;
    } selection[] = {{&B_SelecionaTodos, "B_SelecionaTodos", tr("Todos"), tr("Selecionar Todos"), [](double) { return 1.0; }},
                     {&B_DesmarcarTodos, "B_DesmarcarTodos", tr("Nenhum"), tr("Desmarcar Todos"), [](double) { return 0.0; }},
                     {&B_InverterSelecao, "B_InverterSelecao", tr("Inverter"), tr("Inverter Seleção"),
                      [](double v) { return std::fabs(v - 1); }}};
    for (const auto& s : selection) {
        auto* b = new QPushButton(s.caption, pnlMultiplasSelecao);
        b->setObjectName(QString::fromLatin1(s.name));
        b->setToolTip(s.hint);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, ui::guarded(this, [this, mark = s.mark] { markAll(mark); }));
        *s.button = b;
    }
    buttons->addStretch();
    clientLayout()->addWidget(pnlMultiplasSelecao);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    struct Reset {
        TF_PesquisaGlobal5Report& d;
        ~Reset()
        {
            d.parametrosPesquisa = {};
            d.Query.close();
        }
    } reset{*this};
    TParametrosPesquisa& p = parametrosPesquisa;
    pnlMultiplasSelecao->setVisible(multiple());
    if (p.nomeCampoAtivo.isEmpty() && p.SQL.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());

    prepare(p.SQL, p.DefaultField, p.DefaultOperator, p.Style, {});
    // The search offers the data columns only, the list shows SEL as a check column.
    for (int i = ComboBox1->count() - 1; i >= 0; --i) {
        const QString name = ComboBox1->itemText(i);
        if (name.compare(kSel, Qt::CaseInsensitive) == 0 || name.compare(p.nomeCampoAtivo, Qt::CaseInsensitive) == 0)
            ComboBox1->removeItem(i);
    }
    ComboBox1->setCurrentIndex(p.DefaultField - 1);
    const int offset = multiple() ? 1 : 0;
    std::vector<ui::GridColumn> columns;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        ui::GridColumn c;
        c.field = Query.field(i).fieldName();
        c.checkBox = multiple() && i == 0;
        c.readOnly = !c.checkBox;
        c.width = c.checkBox ? 40 : -1;
        columns.push_back(c);
    }
    DBGrid1->setColumns(std::move(columns));
    DBGrid1->setGridReadOnly(!multiple());
    DBGrid1->horizontalHeader()->setSectionResizeMode(Query.fieldCount() - offset > 3 ? QHeaderView::Interactive
                                                                                     : QHeaderView::Stretch);

    // The first search runs before the dialog shows: a single row is taken without showing it.
    cbAtivos->setChecked(true);
    cbInativos->setChecked(false);
    searchRows();
    if (Query.recordCount() == 1)
        return chosenValues();
    if (ui::current().runModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return chosenValues();
}

void TF_PesquisaGlobal5Report::search()
{
    if (!searchRows())
        return;
    if (Query.recordCount() == 1)
        B_OK->click();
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
    if (!pnlAtivo->isHidden()) {
        if (!cbAtivos->isChecked() && !cbInativos->isChecked()) {
            ui::information(tr("Informação"), tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
            return false;
        }
        if (cbAtivos->isChecked() != cbInativos->isChecked())
            active << QStringLiteral(" AND ") + ativo + (cbAtivos->isChecked() ? QStringLiteral(" = 1 ")
                                                                                : QStringLiteral(" = 0 "));
    }
    applySearch(active);
    return true;
}

void TF_PesquisaGlobal5Report::setSearchButtonVisible(bool on) { setToolButtonVisible(B_Localiza, on); }

QStringList TF_PesquisaGlobal5Report::chosenValues()
{
    const int column = parametrosPesquisa.ResultField - 1 + (multiple() ? 1 : 0);
    if (!Query.isActive() || Query.isEmpty() || column < 0 || column >= Query.fieldCount())
        return {};
    if (Query.state() != db::Query::State::Browse)
        Query.post();
    if (!multiple())
        return {runtime::valueText(Query.field(column).value())};
    const int rows = Query.recordCount();
    if (rows == 1)
        return {runtime::valueText(Query.valueAt(0, column))};
    const int sel = Query.fieldByName(kSel).index();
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
    if (Query.state() != db::Query::State::Browse)
        Query.post();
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
    if (ativo.isEmpty() || pnlAtivo->isHidden() || !Query.isActive())
        return false;
    auto& query = const_cast<db::Query&>(Query);
    const db::Field* f = query.findField(ativo);
    return f && runtime::valueText(query.valueAt(row, f->index())) != QLatin1String("1");
}
