/*
 * Lists the recorded inconsistencies in a grid with a row count below it, and prints them. One
 * query feeds the grid, the count and the printout; its opened and closed signals keep the count
 * current. The constructor opens the list and fixes the company and period texts for the printout.
 * The factory hands such windows to the error dialog, which calls reopen() and goes on to
 * showModal() only when there are rows.
 */
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"

#include "db/DisplayFormat.h"
#include "db/Query.h"
#include "errors/GridFooter.h"
#include "errors/InconsistencyPrintout.h"
#include "report/Output.h"
#include "report/RowSource.h"
#include "ui/DBGrid.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

const Qt::Alignment kNumber = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

// Plain pointers: the grid and the footer are children of the window, and this struct only gives
// access to them.
struct TF_ProcessarContabilizacaoInconsistencia::Ui {
    QToolButton* B_Imprime;
    ui::DBGrid* cxGrid1;
    errors::GridFooter* cxGrid1Footer;
};

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    db::Connection& conn, errors::CompanyRoutines routines, QWidget* parent)
    : TF_Single_Form5(parent), m_ui(std::make_unique<Ui>()), m_routines(std::move(routines))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(860, 420);

    addToolSeparator();
    m_ui->B_Imprime = addToolButton(QStringLiteral("B_Imprime"), {}, {}, [this] { B_ImprimeClick(); });
    makeBoldNavy(m_ui->B_Imprime);

    Q_Inconsistencia = new db::Query(conn, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // DESCRICAO is the first 250 characters of the error, for the grid; the full DESCRICAO_ERRO
    // comes with i.* and is what the printout uses. Both names must stay in the result.
    Q_Inconsistencia->setSql({QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) DESCRICAO"),
                              QStringLiteral("  from VALNA_FIS.inconsistencia_contabilizacao i"),
                              QStringLiteral(" order by i.data, i.especie")});

    m_ui->cxGrid1 = new ui::DBGrid(this);
    m_ui->cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    m_ui->cxGrid1->bind(*Q_Inconsistencia);
    m_ui->cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The last column is DESCRICAO, which retranslateUi() gives no width; it takes the space left
    // over.
    m_ui->cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // Column 0 is CODIGO_EMPRESA in the order set by retranslateUi(), so the total sits under the
    // company.
    m_ui->cxGrid1Footer = new errors::GridFooter(*m_ui->cxGrid1, 0, Qt::AlignRight, this);
    m_ui->cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    m_ui->cxGrid1Footer->summary()->setObjectName(QStringLiteral("cxGrid1Total"));
    // Without spacing the footer touches the grid. Both are children of the same widget in one
    // vertical run, which the footer's alignment relies on.
    clientLayout()->setSpacing(0);
    clientLayout()->addWidget(m_ui->cxGrid1, 1);
    clientLayout()->addWidget(m_ui->cxGrid1Footer);
    // Connected before the first open, so that one is counted too.
    connect(Q_Inconsistencia, &db::Query::opened, this, [this] { countRows(); });
    connect(Q_Inconsistencia, &db::Query::closed, this, [this] { countRows(); });

    Q_Inconsistencia->open();

    // The parameter was moved from in the initialiser list, so m_routines must be used from here
    // on.
    sEmpresaContabil = m_routines.companyName(m_routines.currentCompany());
    const QString hoje = db::moduleLocale().toString(m_routines.serverDate().date(), QLocale::ShortFormat);
    // The period is a single day: the server's date stands as both first and last day.
    sPeriodoContabil = tr("%1 a %2", "period of the printout: first and last day").arg(hoje, hoje);
    translateTexts([this] { retranslateUi(); });
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    m_ui->B_Imprime->setText(tr("&Imprime"));
    m_ui->B_Imprime->setToolTip(tr("Imprimir o relatório"));
    // The widths were measured in a smaller font than ours: a date is never cut.
    const int date = m_ui->cxGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 14;
    // The names must match the query's columns, DESCRICAO included, which exists only through the
    // alias in the select.
    m_ui->cxGrid1->setColumns({ui::column("CODIGO_EMPRESA", tr("Empresa"), 76, kNumber),
                               ui::column("DATA", tr("Data"), std::max(74, date)),
                               ui::column("CHAVE", tr("Chave"), 69, kNumber),
                               ui::column("ESPECIE", tr("Espécie"), 126),
                               ui::column("DOCUMENTO", tr("Documento"), 146),
                               ui::column("DESCRICAO", tr("Descrição"))});
    // The total carries translated words, so it is written again with the new texts.
    countRows();
}

// The list closes as the window's children go; by then there is no footer to count into.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // m_ui is released before the base class deletes the child query. A closed signal sent at that
    // point would run countRows() on a footer pointer that no longer exists.
    Q_Inconsistencia->disconnect(this);
}

errors::InconsistencyReportFactory TF_ProcessarContabilizacaoInconsistencia::factory(db::Connection& conn,
                                                                            errors::CompanyRoutines routines)
{
    // The connection is held by reference and must outlive the factory and its windows. The
    // routines are kept in the lambda and copied into each window, so the factory can be called
    // again.
    return [&conn, routines = std::move(routines)] {
        return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(conn, routines);
    };
}

bool TF_ProcessarContabilizacaoInconsistencia::reopen()
{
    // Closing first makes the open run the select again, so rows written since the constructor's
    // open are seen. The two signals update the total on the way.
    Q_Inconsistencia->close();
    Q_Inconsistencia->open();
    return !Q_Inconsistencia->isEmpty();
}

void TF_ProcessarContabilizacaoInconsistencia::showModal() { ui::current().runModal(*this); }

void TF_ProcessarContabilizacaoInconsistencia::countRows()
{
    // The closed signal leads here too; a query that is not active counts as 0 rows and is not
    // asked for its count.
    const int rows = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    m_ui->cxGrid1Footer->summary()->setText(tr("Total:%1").arg(db::formatNumber(rows, QStringLiteral(",0"))));
}

// Straight to the printer the user picks; the list keeps its current row.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Printing reads its rows through the same query the grid shows, so the position is noted
    // first and set back afterwards.
    const int row = Q_Inconsistencia->recNo();
    report::QueryRows rows(*Q_Inconsistencia);
    // The printout gets the texts fixed in the constructor, so reopening the list does not change
    // its company or period.
    report::output().print(errors::inconsistencyPrintout(sEmpresaContabil, sPeriodoContabil,
                                                 report::loadedOnce(m_routines.companyLogo)),
                           rows);
    Q_Inconsistencia->setRecNo(row);
}
