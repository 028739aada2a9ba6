#include "framework/TF_PesquisaGlobal5.h"

#include "ui/DBGrid.h"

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
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"), [this] { search(); });
    makeBoldNavy(B_Localiza);
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });

    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1 = addMenuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                             ui::enterKeys(), [this] { searchAndGoToGrid(); });
    setPopupMenu(Word_Search, PopupMenu2);

    connect(&Query, &db::Query::opened, this, [this] { hideRowIds(); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style, const QString& orderField)
{
    prepare(sql, defaultField, defaultOperator, style, orderField);
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == kRowId)
            ComboBox1->removeItem(i);
    return runLookup(resultField);
}

void TF_PesquisaGlobal5::search()
{
    applySearch();
    if (Query.recordCount() == 1)
        B_OK->click();
    else if (!Query.isEmpty())
        Query.first();
}

void TF_PesquisaGlobal5::setSearchButtonVisible(bool on) { setToolButtonVisible(B_Localiza, on); }

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    framework::WordSearchDialog::showEvent(event);
    if (m_focusOnShow == Word_Search)
        Word_Search->selectAll();
}

void TF_PesquisaGlobal5::hideRowIds()
{
    for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, DBGrid1->fieldName(c).toUpper() == kRowId);
}
