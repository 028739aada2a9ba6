#include "framework/TF_EntryGrid2.h"

#include "core/Error.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/ColumnOrdering.h"
#include "framework/CsvExport.h"
#include "framework/FilterBuilder.h"
#include "framework/ListingReport.h"
#include "framework/UserRestrictions.h"
#include "report/Output.h"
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

// The modify statement of the main table's update object, put back however the refresh ends.
class ModifySqlKept {
public:
    explicit ModifySqlKept(db::UpdateSql& update) : m_update(update), m_saved(update.modifySql) {}
    ~ModifySqlKept() { m_update.modifySql = m_saved; }
    ModifySqlKept(const ModifySqlKept&) = delete;
    ModifySqlKept& operator=(const ModifySqlKept&) = delete;

private:
    db::UpdateSql& m_update;
    QStringList m_saved;
};

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form(parent)
{
    setSizeable(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto button = [this](const char* name, const char* caption, const char* hint,
                         std::function<void()> handler) {
        QToolButton* b = addToolButton(QString::fromLatin1(name), QString::fromUtf8(caption),
                                       QString::fromUtf8(hint), std::move(handler), kButtonWidth);
        makeBoldNavy(b);
        return b;
    };
    B_Novo = button("B_Novo", "&Novo", "Cria um novo registro", [this] { B_NovoClick(); });
    B_Altera = button("B_Altera", "&Altera", "Altera o registro corrente", [this] { B_AlteraClick(); });
    B_Exclui = button("B_Exclui", "&Exclui", "Exclui o registro corrente", [this] { B_ExcluiClick(); });
    ToolBar1->addSeparator();
    B_Filtro = button("B_Filtro", "&Filtro", "Filtra os dados", [this] { B_FiltroClick(); });
    B_Print = button("B_Print", "&Imprime", "Imprime relatório de conferência", [this] { B_PrintClick(); });
    B_Print->setEnabled(false);
    ToolBar1->addSeparator();
    B_Sair = button("B_Sair", "&Sair", "Fechar a tela", [this] { B_SairClick(); });

    // Each item runs its button's handler, also when the button is disabled: the rights hold
    // through the items' own enabled state.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                        {QKeySequence(Qt::Key_Insert)}, [this] { B_NovoClick(); });
    Altera1 = addMenuItem(PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                          {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
                          [this] { B_AlteraClick(); });
    Exclui1 = addMenuItem(PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { B_ExcluiClick(); });
    PopupMenu1->addSeparator();
    Filtro1 = addMenuItem(PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                          {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { B_FiltroClick(); });
    Imprime1 = addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                           {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { B_PrintClick(); });
    ExportarCSV1 = addCsvExportItem(PopupMenu1, QStringLiteral("ExportarCSV1"));
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                        {QKeySequence(Qt::ALT | Qt::Key_F4)}, [this] { B_SairClick(); });
    PopupMenu1->addSeparator();
    Permisses1 = addMenuItem(PopupMenu1, QStringLiteral("Permisses1"), QStringLiteral("Permissões"), {}, [] {});
    setPopupMenu(this, PopupMenu1);
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    if (MainTable)
        MainTable->close();
}

void TF_EntryGrid2::formShown() { FormShow(); }

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    // The form paints before the database work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (!MainTable)
        return;
    const framework::UserRestrictions rights = framework::UserRestrictions::read(MainTable->connection());
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Exclui->setEnabled(!NO_Delete);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    MainTable->open();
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
            break;
        }
}

void TF_EntryGrid2::B_FiltroClick() { filter(ULTIMA_CONDICAO_EXTRA, false); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { filter(Condicao, true); }

void TF_EntryGrid2::filter(const QString& condicao, bool oculto)
{
    if (!MainTableFiltro)
        return;
    db::Query& query = *MainTableFiltro;
    const QString current = query.sqlText();

    std::unique_ptr<framework::FilterBuilder> builder = framework::FilterBuilder::create(this);
    builder->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    builder->MemoWhere = ULTIMO_CRITERIO_Filtro;
    builder->CONDICAO_EXTRA = condicao;
    builder->ListFieldOrderSelect = framework::FilterBuilder::fromCommaText(ULTIMO_ORDER_BY_Filtro);
    const QString sql = builder->Filtro(query, oculto);
    const std::vector<framework::FilterBuilder::Parameter> params = builder->ParametersValues;
    const QString criterio = builder->MemoWhere;
    const QString ordem = framework::FilterBuilder::commaText(builder->ListFieldOrderSelect);
    const QString condicaoFinal = builder->CONDICAO_EXTRA;
    builder.reset();

    if (sql.compare(current, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = condicaoFinal;

    ui::WaitCursor wait;
    query.setSqlText(sql);
    for (const framework::FilterBuilder::Parameter& p : params) {
        db::Param& param = query.paramByName(p.name);
        param.setDataType(p.dataType);
        param.setValue(p.value);
    }
    query.open();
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
    const Source source = Grid ? Source::Grid : cxGridTV ? Source::TableView : Source::BandedView;
    std::unique_ptr<framework::ListingReport> report = framework::ListingReport::create(source);
    report->CriaRelatorio(*grid);
    report->setTitle(QStringLiteral("Listagem ") + windowTitle());
    report->preview();
}

void TF_EntryGrid2::writeListing(const QString& pdfFile)
{
    FormShow();
    report::PdfFileOutput file(pdfFile);
    B_PrintClick();
    if (file.pages() == 0)
        throw core::Error(tr("Não há registros para a listagem."));
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable)
        return;
    db::Query& table = *MainTable;
    db::UpdateSql* update = table.updateObject();
    if (!update)
        throw core::Error("A consulta não tem instruções de atualização.");
    ModifySqlKept kept(*update);

    db::Query fresh(table.connection());
    fresh.setSql({QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"),
                  QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")});
    for (int i = 0; i < fresh.paramCount(); ++i) {
        db::Param& p = fresh.param(i);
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
    const int fields = std::min(fresh.fieldCount(), table.fieldCount());
    for (int i = 0; i < fields; ++i)
        table.field(i).setValue(fresh.field(i).value());
    table.post();
    table.applyUpdates();
    table.commitUpdates();
}
