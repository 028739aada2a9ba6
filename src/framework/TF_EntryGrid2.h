#pragma once

#include "db/Query.h"
#include "framework/FilterBuilder.h"
#include "framework/ListingReport.h"
#include "framework/TF_Global_Form.h"
#include "ui/DBGrid.h"

#include <QPointer>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

// The base of the browse screens: a toolbar over a list of one main query. On show it reads the
// user's rights, sets the record buttons by them and opens the main query. It orders the list by
// a clicked column title, filters it through the filter builder, prints it as a listing and
// refreshes one cached record from the database.
//
// A derived browse sets MainTable at creation (and calls SetMaintableFiltro when filtering
// works on another query), gives B_Novo a handler by overriding B_NovoClick, overrides
// B_AlteraClick and B_ExcluiClick, and sets Grid (or cxGridTV, cxGridBandTV) before printing.
class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QPointer<db::Query> MainTableFiltro;
    QPointer<ui::DBGrid> Grid;
    QPointer<ui::DBGrid> cxGridTV;
    QPointer<ui::DBGrid> cxGridBandTV;
    QPointer<db::Query> MainTable;

    void SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    // Reads the current record of MainTable again from the database, found by its unique key
    // column, and leaves it in the cache as unchanged. A key no longer stored changes nothing.
    void AtualizaValueFields(const QString& pChaveUnica);
    // Runs the filter builder unseen with an extra condition; reopens when the statement changed.
    // While it carries a criterion the user typed, the list runs read-only with the filter's
    // time limit (framework::FilterGuard); a filtered list that cannot open (a criterion that
    // tried to change data, ran out of time) is told and the browse is put back as it was.
    void AplicaFiltro(const QString& Condicao);
    // The listing written to a PDF file, the browse never shown: the list opens as showing the
    // browse opens it, then prints. Throws when nothing was written (no records).
    void writeListing(const QString& pdfFile);
    // What "Exportar CSV…" writes, to a file, the browse never shown: the list opens as showing
    // the browse opens it. Throws when the file could not be written.
    void writeCsv(const QString& csvFile);
    // Title-click ordering with the ascending/descending toggle (for the grids' titleClicked).
    void OnCliqueTitulo(ui::DBGrid& grid, int column);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    // Print asked by the user (button, menu, Ctrl+P): B_PrintClick, and a list with nothing to
    // print says so.
    void printAsked();
    void B_SairClick() override;

    // Who composes the filter and who lists the grid: the filter dialog and the listings
    // unless another is given (a test's). A browse given no filter builder filters nothing.
    void setFilterBuilder(framework::FilterBuilder::Factory make);
    void setListingReport(framework::ListingReport::Factory make);

protected:
    // The print button starts disabled; a browse that prints its list enables it.
    void enablePrinting();
    // Menu items of a derived browse follow the record buttons' states (any may be null).
    void enableLikeButtons(QAction* novo, QAction* altera, QAction* exclui) const;

    // "Exportar CSV…": what the printed grid (Grid, else cxGridTV, else cxGridBandTV) shows,
    // to a file the user picks. Browses with a menu of their own add it there.
    QAction* addCsvExportItem(QMenu* menu, const QString& objectName);

    // Rights, record buttons and menu items, then the main query opened; a browse adds its
    // own steps through the two hooks, which run in this order whatever it overrides.
    void FormShow();
    // Before the main query opens: what must be read first (a statement run while the list is
    // still coming would first read all of it).
    virtual void beforeListOpens() {}
    // Once the main query is open.
    virtual void listOpened() {}

    bool formKeyPress(QKeyEvent& event) override;
    void formShown() override;
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    ui::DBGrid* printedGrid() const;
    void filter(const QString& condicao, bool oculto);
};
