/*
 * Runs a caller's statement in a word-search dialog and returns one column of the accepted row.
 * Open prepares the statement, takes ROWID out of the searchable fields and hands over to
 * runLookup. A search goes through applySearch, and a single hit is accepted without another
 * click.
 */
#include "framework/TF_PesquisaGlobal5.h"

#include "ui/DBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kRowId = QStringLiteral("ROWID");

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Connection& conn, QWidget* parent)
    : framework::WordSearchDialog(conn, parent,
                       {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                        QStringLiteral("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                        QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                        QStringLiteral("<>")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    addLocateButton();

    // Tied to the opened signal, so a new result set has its ROWID columns hidden too.
    connect(&Query, &db::Query::opened, this, [this] { hideRowIds(); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style, const QString& orderField)
{
    prepare(sql, defaultField, defaultOperator, style, orderField);
    // From the last item down, since a removal shifts the indexes of the items after it.
    for (int i = fieldList()->count() - 1; i >= 0; --i)
        if (fieldList()->itemData(i).toString().toUpper() == kRowId)
            fieldList()->removeItem(i);
    return runLookup(resultField);
}

void TF_PesquisaGlobal5::search()
{
    applySearch();
    if (Query.recordCount() == 1)
        clickOk();
    else if (!Query.isEmpty())
        Query.first();
}

void TF_PesquisaGlobal5::setSearchButtonVisible(bool on) { setLocateButtonVisible(on); }

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    framework::WordSearchDialog::showEvent(event);
    if (m_focusOnShow == wordEdit())
        wordEdit()->selectAll();
}

void TF_PesquisaGlobal5::hideRowIds()
{
    // The flag is set on each column, so one hidden for an earlier result shows again.
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        grid()->setColumnHidden(c, grid()->fieldName(c).toUpper() == kRowId);
}
