/*
 * Builds the window common to the lookup dialogs and runs it as a modal question that yields one
 * value. The constructor wires everything to the query's opened signal and to the two buttons; an
 * edition adds its panel contents, search and DBGrid1TitleClick. Menu items, keys and double
 * clicks press the buttons instead of closing the dialog themselves, so there is one way to accept
 * and one to cancel. runLookup then reads the chosen column from the query's current row and
 * closes the query.
 */
#include "framework/SearchDialog.h"

#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace framework {

// Both markers are SQL comments, so a statement still runs when they are left in it.
// FilterStatement::compose writes the ordering marker in front of its order by, so changing the
// text affects the statements it builds.
const QString SearchDialog::kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString SearchDialog::kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

namespace {

// The column titles the module's lookups give the columns of their statements (the aliases),
// shown in the interface language; any other column shows its name.
const char* const kColumnTitles[] = {
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Código"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Descrição"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Família"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Conta"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Conta Contábil"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Classificação"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Tipo"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Razão Social"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Nome Fantasia"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "CNPJ"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Usuário"),
    QT_TRANSLATE_NOOP("framework::SearchDialog", "Funcionário"),
};

// The comparison is exact, including case and accents, so an alias must be spelled as in the table
// to be translated. The table holds UTF-8 source texts, which are both the alias to match and the
// key for tr.
QString columnTitle(const QString& column)
{
    for (const char* title : kColumnTitles)
        if (column == QString::fromUtf8(title))
            return SearchDialog::tr(title);
    return column;
}

} // namespace

// Searching backwards makes the outermost, last marker win when an inner part of the statement
// carries one as well. The marker may share its line with other text.
qsizetype lastLineHolding(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

// Plain pointers that own nothing: the panel, the grid and the menus are children of the dialog
// and are deleted with it, not with this struct.
struct SearchDialog::Ui {
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    ui::DBGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
};

SearchDialog::SearchDialog(db::Connection& conn, QWidget* parent)
    : TF_Global_Form(parent), Query(conn, this), m_ui(std::make_unique<Ui>())
{
    Query.setObjectName(QStringLiteral("Query"));
    resize(640, 420);
    setSizeable(true);

    m_ui->B_OK = addToolButton(QStringLiteral("B_OK"), {}, {}, [this] { accept(); });
    m_ui->B_Cancela = addToolButton(QStringLiteral("B_Cancela"), {}, {},
                              [this] { reject(); });
    m_ui->B_Tabela = addToolButton(QStringLiteral("B_Tabela"), {}, {}, [] {});
    makeBoldNavy(m_ui->B_OK);
    makeBoldNavy(m_ui->B_Cancela);
    setToolButtonVisible(m_ui->B_Tabela, false);

    m_ui->Panel1 = new QWidget(this);
    m_ui->Panel1->setObjectName(QStringLiteral("Panel1"));
    m_panelLayout = new QVBoxLayout(m_ui->Panel1);
    m_panelLayout->setContentsMargins(4, 4, 4, 4);
    clientLayout()->addWidget(m_ui->Panel1);

    // The fields are labelled with their titles before the grid, bound after, reads them (the
    // field list of the word search shows the labels too). A lookup shows for one statement
    // only, and the language does not change meanwhile.
    connect(&Query, &db::Query::opened, this, [this] {
        for (int i = 0; i < Query.fieldCount(); ++i)
            Query.field(i).setDisplayLabel(columnTitle(Query.field(i).fieldName()));
    });
    m_ui->DBGrid1 = new ui::DBGrid(this);
    m_ui->DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_ui->DBGrid1->bind(Query);
    QFont bold = m_ui->DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    m_ui->DBGrid1->horizontalHeader()->setFont(bold);
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Qt calls the slots of a signal in the order they were connected. Connected after the
    // labelling and after bind, this one measures the columns once the titles are in place; moved
    // up, it would size them for the old contents.
    connect(&Query, &db::Query::opened, this, [this] { m_ui->DBGrid1->resizeColumnsToContents(); });
    // The stretch factor gives the grid the spare room, while the panel added above without one
    // keeps to the size it needs.
    clientLayout()->addWidget(m_ui->DBGrid1, 1);
    connect(m_ui->DBGrid1, &ui::DBGrid::titleClicked, this, [this](int column, const QString& name) {
        ui::guard(this, [&] { DBGrid1TitleClick(column, name); });
    });
    // click does nothing on a disabled button, so disabling B_OK also blocks the double click, the
    // Enter item and clickOk.
    connect(m_ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { m_ui->B_OK->click(); });

    m_ui->PopupMenu1 = new QMenu(this);
    m_ui->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_ui->Pesquisar1 = addMenuItem(m_ui->PopupMenu1, QStringLiteral("Pesquisar1"), {},
                             {QKeySequence(Qt::Key_F3)}, [this] { search(); });
    m_ui->PopupMenu1->addSeparator();
    m_ui->OK1 = addMenuItem(m_ui->PopupMenu1, QStringLiteral("OK1"), {}, ui::enterKeys(),
                      [this] { m_ui->B_OK->click(); });
    m_ui->Cancela1 = addMenuItem(m_ui->PopupMenu1, QStringLiteral("Cancela1"), {},
                           {QKeySequence(Qt::Key_Escape)}, [this] { m_ui->B_Cancela->click(); });
    setPopupMenu(this, m_ui->PopupMenu1);
    setPopupMenu(m_ui->DBGrid1, m_ui->PopupMenu1);

    m_ui->PopupMenu2 = new QMenu(this);
    m_ui->PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Has to stay behind the creation of the widgets, because retranslateUi writes to the buttons
    // and menu items through m_ui.
    translateTexts([this] { retranslateUi(); });
}

// Defined here because the unique_ptr can delete Ui only where the struct is complete; in the
// header it is merely declared.
SearchDialog::~SearchDialog() = default;

void SearchDialog::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    m_ui->B_OK->setText(tr("&OK"));
    m_ui->B_Cancela->setText(tr("&Cancela"));
    m_ui->B_Tabela->setText(tr("&Tabela"));
    m_ui->Pesquisar1->setText(tr("&Pesquisar"));
    m_ui->OK1->setText(tr("OK"));
    m_ui->Cancela1->setText(tr("Cancela"));
}

void SearchDialog::clickOk() { m_ui->B_OK->click(); }
QWidget* SearchDialog::searchPanel() const { return m_ui->Panel1; }
QMenu* SearchDialog::panelMenu() const { return m_ui->PopupMenu2; }
QAction* SearchDialog::searchItem() const { return m_ui->Pesquisar1; }
ui::DBGrid* SearchDialog::grid() const { return m_ui->DBGrid1; }

// The caller counts columns from 1 and the query from 0, so 1 reads field(0). A closed or empty
// query, 0, or a number above the field count gives a null value.
QVariant SearchDialog::currentValue(int resultField)
{
    if (!Query.isActive() || Query.isEmpty() || resultField < 1 || resultField > Query.fieldCount())
        return {};
    return Query.field(resultField - 1).value();
}

QVariant SearchDialog::runLookup(int resultField)
{
    // The returned value is built before this object is destroyed, so the row is read while the
    // query is still open. The destructor also closes the query after a cancel or an exception.
    struct CloseAfter {
        db::Query& q;
        ~CloseAfter() { q.close(); }
    } closeAfter{Query};
    // Cancelling gives the same null as accepting without a row or on a null field, so callers
    // cannot tell these apart.
    if (ui::current().runModal(*this) != QDialog::Accepted)
        return {};
    return currentValue(resultField);
}

// The focus moves only after the search has returned, so that the next Enter accepts a row; if
// search throws, it stays where it was.
void SearchDialog::searchAndGoToGrid()
{
    search();
    m_ui->DBGrid1->setFocus(Qt::OtherFocusReason);
}

} // namespace framework
