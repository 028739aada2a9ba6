#include "framework/SearchDialog.h"

#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

namespace framework {

const QString SearchDialog::kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString SearchDialog::kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

qsizetype lastLineHolding(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

SearchDialog::SearchDialog(db::Connection& conn, QWidget* parent)
    : TF_Global_Form(parent), Query(conn, this)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    Query.setObjectName(QStringLiteral("Query"));
    resize(640, 420);
    setSizeable(true);

    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, [this] { accept(); });
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {},
                              [this] { reject(); });
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {}, [] {});
    makeBoldNavy(B_OK);
    makeBoldNavy(B_Cancela);
    setToolButtonVisible(B_Tabela, false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_panelLayout = new QVBoxLayout(Panel1);
    m_panelLayout->setContentsMargins(4, 4, 4, 4);
    clientLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->bind(Query);
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(&Query, &db::Query::opened, this, [this] { DBGrid1->resizeColumnsToContents(); });
    clientLayout()->addWidget(DBGrid1, 1);
    connect(DBGrid1, &ui::DBGrid::titleClicked, this, [this](int column, const QString& name) {
        ui::guard(this, [&] { DBGrid1TitleClick(column, name); });
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OK->click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                             {QKeySequence(Qt::Key_F3)}, [this] { search(); });
    PopupMenu1->addSeparator();
    OK1 = addMenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), ui::enterKeys(),
                      [this] { B_OK->click(); });
    Cancela1 = addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                           {QKeySequence(Qt::Key_Escape)}, [this] { B_Cancela->click(); });
    setPopupMenu(this, PopupMenu1);
    setPopupMenu(DBGrid1, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
}

QVariant SearchDialog::currentValue(int resultField)
{
    if (!Query.isActive() || Query.isEmpty() || resultField < 1 || resultField > Query.fieldCount())
        return {};
    return Query.field(resultField - 1).value();
}

QVariant SearchDialog::runLookup(int resultField)
{
    struct CloseAfter {
        db::Query& q;
        ~CloseAfter() { q.close(); }
    } closeAfter{Query};
    if (ui::current().runModal(*this) != QDialog::Accepted)
        return {};
    return currentValue(resultField);
}

void SearchDialog::searchAndGoToGrid()
{
    search();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

} // namespace framework
