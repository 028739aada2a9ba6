/*
 * Runs a browse screen: the constructor builds the toolbar and popup menu, FormShow applies the
 * rights and opens the list, and the other methods order, filter, print, export or refresh it.
 * FormShow saves the starting statement in SQL_INICIAL_Filtro, which filter() hands to the builder
 * and AtualizaValueFields wraps, so it has to run before either. filter() also remembers the last
 * criterion, order and extra condition, which seed the next filter and go back to their old values
 * when the filtered list fails to open.
 */
#include "framework/TF_EntryGrid2.h"

#include "core/Error.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/ColumnOrdering.h"
#include "framework/CsvExport.h"
#include "framework/FilterGuard.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/UserRestrictions.h"
#include "report/Output.h"
#include "runtime/Services.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

namespace {

constexpr int kButtonWidth = 67;

// The parameters of the query as they stand.
std::vector<framework::FilterBuilder::Parameter> parameters(db::Query& query)
{
    std::vector<framework::FilterBuilder::Parameter> out;
    for (int i = 0; i < query.paramCount(); ++i) {
        const db::Param& p = query.param(i);
        out.push_back({p.value(), p.name(), p.dataType()});
    }
    return out;
}

// The query opened on a statement and the values of its parameters.
void reopen(db::Query& query, const QString& sql, const std::vector<framework::FilterBuilder::Parameter>& params)
{
    query.setSqlText(sql);
    for (const framework::FilterBuilder::Parameter& p : params) {
        db::Param& param = query.paramByName(p.name);
        param.setDataType(p.dataType);
        param.setValue(p.value);
    }
    query.open();
}

// The modify statement of the main table's update object, put back however the refresh ends.
class ModifySqlKept {
public:
    // Copies the statement on construction, so it has to be created before modifySql is changed;
    // the destructor puts it back after a normal end, an early return or an exception. The update
    // object is held by reference and must outlive this one.
    explicit ModifySqlKept(db::UpdateSql& update) : m_update(update), m_saved(update.modifySql) {}
    ~ModifySqlKept() { m_update.modifySql = m_saved; }
    ModifySqlKept(const ModifySqlKept&) = delete;
    ModifySqlKept& operator=(const ModifySqlKept&) = delete;

private:
    db::UpdateSql& m_update;
    QStringList m_saved;
};

} // namespace

struct TF_EntryGrid2::Ui {
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* ExportarCSV1;
    QAction* Sair1;
    QAction* Permisses1;

    // Used until setFilterBuilder or setListingReport gives another. filter() does nothing when
    // the filter builder is empty, while B_PrintClick needs a listing factory to be there.
    framework::FilterBuilder::Factory filterBuilder = &TF_FiltroGlobal::builder;
    framework::ListingReport::Factory listingReport = &framework::ListingReport::create;
};

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form(parent), m_ui(std::make_unique<Ui>())
{
    setSizeable(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto button = [this](const char* name, std::function<void()> handler) {
        QToolButton* b = addToolButton(QString::fromLatin1(name), {}, {}, std::move(handler), kButtonWidth);
        makeBoldNavy(b);
        return b;
    };
    Ui& u = *m_ui;
    u.B_Novo = button("B_Novo", [this] { B_NovoClick(); });
    u.B_Altera = button("B_Altera", [this] { B_AlteraClick(); });
    u.B_Exclui = button("B_Exclui", [this] { B_ExcluiClick(); });
    addToolSeparator();
    u.B_Filtro = button("B_Filtro", [this] { B_FiltroClick(); });
    u.B_Print = button("B_Print", [this] { printAsked(); });
    u.B_Print->setEnabled(false);
    addToolSeparator();
    u.B_Sair = button("B_Sair", [this] { B_SairClick(); });

    // Each item runs its button's handler, also when the button is disabled: the rights hold
    // through the items' own enabled state.
    u.PopupMenu1 = new QMenu(this);
    u.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    u.Novo1 = addMenuItem(u.PopupMenu1, QStringLiteral("Novo1"), {}, {QKeySequence(Qt::Key_Insert)},
                          [this] { B_NovoClick(); });
    u.Altera1 = addMenuItem(u.PopupMenu1, QStringLiteral("Altera1"), {},
                            {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
                            [this] { B_AlteraClick(); });
    u.Exclui1 = addMenuItem(u.PopupMenu1, QStringLiteral("Exclui1"), {},
                            {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { B_ExcluiClick(); });
    u.PopupMenu1->addSeparator();
    u.Filtro1 = addMenuItem(u.PopupMenu1, QStringLiteral("Filtro1"), {},
                            {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { B_FiltroClick(); });
    u.Imprime1 = addMenuItem(u.PopupMenu1, QStringLiteral("Imprime1"), {},
                             {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { printAsked(); });
    u.ExportarCSV1 = addCsvExportItem(u.PopupMenu1, QStringLiteral("ExportarCSV1"));
    u.PopupMenu1->addSeparator();
    u.Sair1 = addMenuItem(u.PopupMenu1, QStringLiteral("Sair1"), {}, {QKeySequence(Qt::ALT | Qt::Key_F4)},
                          [this] { B_SairClick(); });
    u.PopupMenu1->addSeparator();
    u.Permisses1 = addMenuItem(u.PopupMenu1, QStringLiteral("Permisses1"), {}, {}, [] {});
    setPopupMenu(this, u.PopupMenu1);
    // Comes last because retranslateUi() writes through the button and action pointers set above.
    translateTexts([this] { retranslateUi(); });
}

void TF_EntryGrid2::retranslateUi()
{
    // One row ties a button to its menu item, so both get the same caption. QT_TR_NOOP only marks
    // the texts for the translation tools; tr() in the loop looks them up in the active language.
    const struct {
        QToolButton* button;
        QAction* item;
        const char* caption;
        const char* hint;
    } actions[] = {
        {m_ui->B_Novo, m_ui->Novo1, QT_TR_NOOP("&Novo"), QT_TR_NOOP("Cria um novo registro")},
        {m_ui->B_Altera, m_ui->Altera1, QT_TR_NOOP("&Altera"), QT_TR_NOOP("Altera o registro corrente")},
        {m_ui->B_Exclui, m_ui->Exclui1, QT_TR_NOOP("&Exclui"), QT_TR_NOOP("Exclui o registro corrente")},
        {m_ui->B_Filtro, m_ui->Filtro1, QT_TR_NOOP("&Filtro"), QT_TR_NOOP("Filtra os dados")},
        {m_ui->B_Print, m_ui->Imprime1, QT_TR_NOOP("&Imprime"), QT_TR_NOOP("Imprime relatório de conferência")},
        {m_ui->B_Sair, m_ui->Sair1, QT_TR_NOOP("&Sair"), QT_TR_NOOP("Fechar a tela")},
    };
    for (const auto& a : actions) {
        a.button->setText(tr(a.caption));
        a.button->setToolTip(tr(a.hint));
        a.item->setText(tr(a.caption));
    }
    // Replaces the caption the loop has just set when the user lacks the update right. Without
    // this line a change of language would bring the editing caption back.
    m_ui->B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    m_ui->ExportarCSV1->setText(tr("Exportar CSV…"));
    m_ui->Permisses1->setText(tr("Permissões"));
}

void TF_EntryGrid2::enablePrinting() { m_ui->B_Print->setEnabled(true); }

void TF_EntryGrid2::enableLikeButtons(QAction* novo, QAction* altera, QAction* exclui) const
{
    // FormShow disables B_Novo and B_Exclui by the rights but only renames B_Altera, so with
    // NO_Update alone set it leaves all three items enabled.
    const std::pair<QAction*, QToolButton*> pairs[] = {
        {novo, m_ui->B_Novo}, {altera, m_ui->B_Altera}, {exclui, m_ui->B_Exclui}};
    for (const auto& [item, button] : pairs)
        if (item)
            item->setEnabled(button->isEnabled());
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // MainTable is a QPointer, so a query already destroyed reads as null here and is left alone.
    if (MainTable)
        MainTable->close();
}

void TF_EntryGrid2::formShown() { FormShow(); }

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    // Each filter starts from this statement and not from the filtered one, so criteria replace
    // one another instead of piling up.
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    // The form paints before the database work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (!MainTable)
        return;
    // The rights are read over the main query's connection, ahead of beforeListOpens() and the
    // opening, so both hooks find the NO_ flags and the buttons already set.
    const framework::UserRestrictions rights = framework::UserRestrictions::read(MainTable->connection());
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    m_ui->B_Novo->setEnabled(!NO_Insert);
    m_ui->B_Exclui->setEnabled(!NO_Delete);
    m_ui->B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    enableLikeButtons(m_ui->Novo1, m_ui->Altera1, m_ui->Exclui1);
    beforeListOpens();
    MainTable->open();
    listOpened();
}

void TF_EntryGrid2::B_SairClick() { close(); }

bool TF_EntryGrid2::formKeyPress(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    selectNextControl();
    return true;
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DBGrid& grid, int column)
{
    db::Query* query = grid.query();
    if (!query)
        return;
    const QString fieldName = grid.fieldName(column);
    framework::reopenOrdered(*query, framework::orderToggling(query->sqlText(), fieldName));
    // The browse that filters this query remembers the ordering for its filter builder.
    for (QObject* o = query->parent(); o; o = o->parent())
        if (auto* browse = qobject_cast<TF_EntryGrid2*>(o)) {
            if (browse->MainTableFiltro == query)
                browse->ULTIMO_ORDER_BY_Filtro = db::quotedIdentifier(fieldName);
            // Only the nearest browse up the parent chain counts, even when it filters another
            // query.
            break;
        }
}

// Passes the stored extra condition again, so that filtering from the dialog keeps what
// AplicaFiltro added.
void TF_EntryGrid2::B_FiltroClick() { filter(ULTIMA_CONDICAO_EXTRA, false); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { filter(Condicao, true); }

void TF_EntryGrid2::filter(const QString& condicao, bool oculto)
{
    if (!MainTableFiltro || !m_ui->filterBuilder)
        return;
    db::Query& query = *MainTableFiltro;
    const QString current = query.sqlText();

    std::unique_ptr<framework::FilterBuilder> builder = m_ui->filterBuilder(this);
    builder->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    builder->MemoWhere = ULTIMO_CRITERIO_Filtro;
    builder->CONDICAO_EXTRA = condicao;
    builder->ListFieldOrderSelect = framework::FilterBuilder::fromCommaText(ULTIMO_ORDER_BY_Filtro);
    // A cancelled dialog gives back the query's own text, and a hidden filter that fails its check
    // throws SilentAbort from here; in both cases nothing remembered has changed yet.
    const QString sql = builder->Filtro(query, oculto);
    const std::vector<framework::FilterBuilder::Parameter> params = builder->ParametersValues;
    const QString criterio = builder->MemoWhere;
    const QString ordem = framework::FilterBuilder::commaText(builder->ListFieldOrderSelect);
    const QString condicaoFinal = builder->CONDICAO_EXTRA;
    builder.reset();

    // Nothing is stored on this path, so cancelling the dialog also drops the criterion and order
    // edited in it.
    if (sql.compare(current, Qt::CaseInsensitive) == 0)
        return;
    // A list that carries a criterion the user typed may only select rows; one without (the
    // criterion cleared) runs as any other.
    const bool guardedBefore = query.isReadOnly();
    framework::FilterGuard::apply(query, !criterio.trimmed().isEmpty());
    // What the browse had, put back when the filtered list cannot open.
    const std::vector<framework::FilterBuilder::Parameter> before = parameters(query);
    const QString criterioBefore = ULTIMO_CRITERIO_Filtro, ordemBefore = ULTIMO_ORDER_BY_Filtro,
                  condicaoBefore = ULTIMA_CONDICAO_EXTRA;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // Only a hidden filter brings a condition of its own; the dialog ran with the stored one,
    // which therefore stays.
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = condicaoFinal;

    ui::WaitCursor wait;
    try {
        reopen(query, sql, params);
    } catch (const std::exception& e) {
        // The remembered values and the guard go back first, then the old statement with its old
        // parameter values, so that the list and what the next filter starts from agree again.
        ULTIMO_CRITERIO_Filtro = criterioBefore;
        ULTIMO_ORDER_BY_Filtro = ordemBefore;
        ULTIMA_CONDICAO_EXTRA = condicaoBefore;
        framework::FilterGuard::apply(query, guardedBefore);
        try {
            reopen(query, current, before);
        } catch (const std::exception&) {
            // The failure to tell is the filter's.
        }
        // A refusal by the guard is told here and leaves as SilentAbort in place of the original
        // exception; other failures go on to the caller unchanged.
        if (const std::optional<QString> refusal = framework::FilterGuard::refusal(e)) {
            ui::error(tr("Erro"), *refusal);
            throw ui::SilentAbort();
        }
        throw;
    }
}

ui::DBGrid* TF_EntryGrid2::printedGrid() const
{
    return Grid ? Grid.data() : cxGridTV ? cxGridTV.data() : cxGridBandTV.data();
}

QAction* TF_EntryGrid2::addCsvExportItem(QMenu* menu, const QString& objectName)
{
    return addMenuItem(menu, objectName, tr("Exportar CSV…"), {}, [this] {
        if (ui::DBGrid* grid = printedGrid())
            framework::exportCsv(*grid, windowTitle());
    });
}

void TF_EntryGrid2::B_PrintClick()
{
    using Source = framework::ListingReport::Source;
    ui::DBGrid* grid = printedGrid();
    if (!grid)
        return;
    // Has to test in the same order as printedGrid(), or a browse with two grids set would list
    // one of them as the kind of the other.
    const Source source = Grid ? Source::Grid : cxGridTV ? Source::TableView : Source::BandedView;
    m_ui->listingReport(source)->list(*grid, windowTitle());
}

void TF_EntryGrid2::printAsked()
{
    // Only the empty listing is turned into a message; other exceptions go on. writeListing calls
    // B_PrintClick directly, so there the exception reaches whoever asked for the file.
    try {
        B_PrintClick();
    } catch (const framework::NothingToList& e) {
        ui::information(windowTitle(), e.message());
    }
}

void TF_EntryGrid2::setFilterBuilder(framework::FilterBuilder::Factory make) { m_ui->filterBuilder = std::move(make); }

void TF_EntryGrid2::setListingReport(framework::ListingReport::Factory make) { m_ui->listingReport = std::move(make); }

void TF_EntryGrid2::writeListing(const QString& pdfFile)
{
    FormShow();
    // Declared before the services that point to it, so it is destroyed after them.
    report::PdfFileOutput file(pdfFile);
    const runtime::Services printing({.printer = &file});
    B_PrintClick();
}

void TF_EntryGrid2::writeCsv(const QString& csvFile)
{
    FormShow();
    // The menu item does nothing without a grid; here the caller expects a file, so a missing grid
    // is an error.
    ui::DBGrid* grid = printedGrid();
    if (!grid)
        throw core::Error(tr("A tela não tem lista para exportar."));
    framework::writeCsvFile(*grid, csvFile);
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable)
        return;
    db::Query& table = *MainTable;
    db::UpdateSql* update = table.updateObject();
    if (!update)
        throw core::Error(tr("A consulta não tem instruções de atualização."));
    ModifySqlKept kept(*update);

    db::Query fresh(table.connection());
    // The starting statement becomes a subquery whose key column is compared with one added
    // parameter. As the filtered statement is not used, a record that no longer meets the current
    // filter is still found.
    fresh.setSql({QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"),
                  QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")});
    for (int i = 0; i < fresh.paramCount(); ++i) {
        db::Param& p = fresh.param(i);
        // The added parameter comes last; those before it belong to the starting statement and
        // take the values at the same positions in MainTable. With two parameters there, positions
        // 0 and 1 are copied and position 2 gets the key of the current record.
        if (p.name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const db::Field& key = table.fieldByName(pChaveUnica);
            p.setDataType(key.dataType());
            p.setValue(key.value());
        } else if (i < table.paramCount()) {
            p.setDataType(table.param(i).dataType());
            p.setValue(table.param(i).value());
        }
    }
    fresh.open();
    if (fresh.isEmpty())
        return;

    // The harmless statement lets the apply step settle the fresh values as the record's own.
    update->modifySql = {QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")};
    table.edit();
    // Fields are matched by position, not by name, so both queries must give their columns in the
    // same order. The smaller count keeps the index within both: with 12 and 10 fields, 0 to 9 are
    // copied.
    const int fields = std::min(fresh.fieldCount(), table.fieldCount());
    for (int i = 0; i < fields; ++i)
        table.field(i).setValue(fresh.field(i).value());
    table.post();
    // Has to run while the harmless statement is in place; the real one returns only when the
    // method ends and kept is destroyed.
    table.applyUpdates();
    table.commitUpdates();
}
