/*
 * Runs a caller's SELECT inside an outer one and narrows or reorders it by editing the statement's
 * lines and opening it again. The lines live in Query, where two marker lines split them into the
 * wrapped statement, the search condition and the ordering. A search replaces what lies between
 * the markers and a title click what follows the second, so each keeps the other's part. prepare()
 * lays down the markers and fills the field list, so it has to run before either.
 */
#include "framework/WordSearchDialog.h"

#include "core/Error.h"
#include "db/Dialect.h"
#include "ui/DBGrid.h"
#include "ui/Ui.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <stdexcept>

namespace framework {

const QString WordSearchDialog::kWordParam = QStringLiteral("PALAVRA_PESQUISA");

struct WordSearchDialog::Ui {
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_Localiza = nullptr;
    QAction* Localizar1 = nullptr;
};

WordSearchDialog::WordSearchDialog(db::Connection& conn, QWidget* parent,
                                   const QStringList& operators)
    : SearchDialog(conn, parent), m_ui(std::make_unique<Ui>())
{
    m_row = new QHBoxLayout;
    m_row->setSpacing(6);
    panelLayout()->addLayout(m_row);

    m_ui->ComboBox1 = new QComboBox(searchPanel());
    m_ui->ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_ui->ComboBox1->setMinimumWidth(150);
    m_ui->ComboBox2 = new QComboBox(searchPanel());
    m_ui->ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Each item carries its operator; the words are shown in the interface language.
    for (const QString& op : operators)
        m_ui->ComboBox2->addItem(op, op);
    m_ui->Word_Search = new QLineEdit(searchPanel());
    m_ui->Word_Search->setObjectName(QStringLiteral("Word_Search"));
    m_row->addWidget(m_ui->ComboBox1);
    m_row->addWidget(m_ui->ComboBox2);
    m_row->addWidget(m_ui->Word_Search, 1);

    auto* cases = new QHBoxLayout;
    m_ui->RadioMaiuscula = new QRadioButton(searchPanel());
    m_ui->RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    m_ui->RadioMaiuscula->setChecked(true);
    m_ui->RadioMinuscula = new QRadioButton(searchPanel());
    m_ui->RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    m_ui->RadioIdentico = new QRadioButton(searchPanel());
    m_ui->RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    cases->addWidget(m_ui->RadioMaiuscula);
    cases->addWidget(m_ui->RadioMinuscula);
    cases->addWidget(m_ui->RadioIdentico);
    cases->addStretch(1);
    panelLayout()->addLayout(cases);
    translateTexts([this] { retranslateUi(); });
}

// Defined here because deleting m_ui needs the complete Ui, which the header only declares.
WordSearchDialog::~WordSearchDialog() = default;

void WordSearchDialog::retranslateUi()
{
    m_ui->RadioMaiuscula->setText(tr("&Maiúsculas"));
    m_ui->RadioMinuscula->setText(tr("Mi&núsculas"));
    m_ui->RadioIdentico->setText(tr("&Idêntico"));
    // The translation starts from the item's data, not its present text, which may already be in
    // another language; applySearch() reads the same data, so the shown word does not reach
    // Predicado().
    for (int i = 0; i < m_ui->ComboBox2->count(); ++i)
        m_ui->ComboBox2->setItemText(i, tr(m_ui->ComboBox2->itemData(i).toString().toUtf8().constData()));
    if (m_ui->B_Localiza) {
        m_ui->B_Localiza->setText(tr("&Localizar"));
        m_ui->B_Localiza->setToolTip(tr("Localiza um registro"));
        searchItem()->setText(tr("&Localizar"));
        m_ui->Localizar1->setText(tr("Localizar"));
    }
}

void WordSearchDialog::addLocateButton()
{
    QToolButton* b = m_ui->B_Localiza = addToolButton(QStringLiteral("B_Localiza"), {}, {}, [this] { search(); });
    makeBoldNavy(b);
    b->setEnabled(false);
    connect(m_ui->Word_Search, &QLineEdit::textChanged, b,
            [b](const QString& text) { b->setEnabled(!text.isEmpty()); });
    m_ui->Localizar1 = addMenuItem(panelMenu(), QStringLiteral("Localizar1"), {}, ui::enterKeys(),
                                   [this] { searchAndGoToGrid(); });
    setPopupMenu(m_ui->Word_Search, panelMenu());
    WordSearchDialog::retranslateUi();
}

void WordSearchDialog::setLocateButtonVisible(bool on) { setToolButtonVisible(m_ui->B_Localiza, on); }

QComboBox* WordSearchDialog::fieldList() const { return m_ui->ComboBox1; }
QLineEdit* WordSearchDialog::wordEdit() const { return m_ui->Word_Search; }

namespace {

// The operators that are words (shown in the interface language), with what surrounds the
// searched word; the comparisons stand for themselves.
struct WordOperator {
    const char* name;
    const char* before;
    const char* after;
};
const WordOperator kWordOperators[] = {
    {QT_TRANSLATE_NOOP("framework::WordSearchDialog", "Contendo"), "%", "%"},
    {QT_TRANSLATE_NOOP("framework::WordSearchDialog", "Iniciado"), "", "%"},
    {QT_TRANSLATE_NOOP("framework::WordSearchDialog", "Finalizado"), "%", ""},
};

} // namespace

// Trims the word and wraps it as the operator asks: Contendo with " abc " gives the condition LIKE
// :PALAVRA_PESQUISA and the value %abc%, Iniciado gives abc%, and >= gives >= :PALAVRA_PESQUISA
// with plain abc. An operator in neither list, the empty one of a combo box with no selection
// included, throws.
WordSearchDialog::Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor)
{
    const QString word = valor.trimmed();
    const QString param = QLatin1Char(':') + kWordParam;
    for (const WordOperator& w : kWordOperators)
        if (operador == QLatin1String(w.name))
            return {QStringLiteral("LIKE ") + param, QLatin1String(w.before) + word + QLatin1String(w.after)};
    static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    if (comparisons.contains(operador))
        return {operador + QLatin1Char(' ') + param, word};
    throw core::Error(tr("Operador de pesquisa desconhecido: %1").arg(operador));
}

// Both default positions count from 1, so 0 selects nothing and 3 picks the item at index 2.
// Outside pgWordSearch they are not used: the panel is hidden, the field list stays empty and the
// focus goes to the grid.
void WordSearchDialog::prepare(const QString& sql, int defaultField, int defaultOperator,
                               pgStyle style, const QString& orderField, const Binder& bind)
{
    Query.close();
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << sql.split(QLatin1Char('\n'));
    // Without these two lines in this order applySearch() and DBGrid1TitleClick() could not tell
    // their parts of the statement apart. The first ordering goes below the second marker, so a
    // title click replaces it.
    lines << QStringLiteral(")") << kWhereMarker << kOrderByMarker;
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + db::quotedIdentifier(orderField.trimmed());
    Query.setSql(lines);
    if (bind)
        bind(Query);
    Query.open();

    const bool words = style == pgWordSearch;
    searchPanel()->setVisible(words);
    setSearchButtonVisible(words);
    searchItem()->setEnabled(words);
    m_ui->ComboBox1->clear();
    if (words) {
        for (int i = 0; i < Query.fieldCount(); ++i)
            m_ui->ComboBox1->addItem(Query.field(i).displayLabel(), Query.field(i).fieldName());
        m_ui->ComboBox1->setCurrentIndex(defaultField - 1);
        m_ui->ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    m_focusOnShow = words ? static_cast<QWidget*>(m_ui->Word_Search) : grid();
}

// Works on a copy of the lines and sets them only after Predicado() has accepted the operator, so
// an unknown one leaves the statement as it was.
void WordSearchDialog::applySearch(const QStringList& moreConditions)
{
    ui::WaitCursor wait;
    QStringList lines = Query.sql();
    qsizetype where = lastLineHolding(lines, kWhereMarker);
    const qsizetype orderBy = lastLineHolding(lines, kOrderByMarker);
    if (where >= 0 && orderBy > where)
        lines.remove(where, orderBy - where);
    if (where < 0)
        where = orderBy >= 0 ? orderBy : lines.size();

    const QString field = db::quotedIdentifier(m_ui->ComboBox1->currentData().toString());
    QString column = field;
    QString word = m_ui->Word_Search->text();
    if (m_ui->RadioMaiuscula->isChecked()) {
        column = QStringLiteral("Upper(%1)").arg(field);
        word = word.toUpper();
    } else if (m_ui->RadioMinuscula->isChecked()) {
        column = QStringLiteral("Lower(%1)").arg(field);
        word = word.toLower();
    }
    const Predicate p = Predicado(m_ui->ComboBox2->currentData().toString(), word);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, QStringLiteral("WHERE ") + column + QLatin1Char(' ') + p.condition);
    // These lines go in unchanged and in the caller's order, so each must bring its own AND or OR.
    for (qsizetype i = 0; i < moreConditions.size(); ++i)
        lines.insert(where + 2 + i, moreConditions[i]);
    Query.setSql(lines);
    // The parameter belongs to the new statement, so its value is given after setSql() and before
    // open().
    Query.paramByName(kWordParam).setAsString(p.value);
    Query.open();
}

void WordSearchDialog::DBGrid1TitleClick(int, const QString& fieldName)
{
    ui::WaitCursor wait;
    QStringList lines = Query.sql();
    const qsizetype orderBy = lastLineHolding(lines, kOrderByMarker);
    // Cuts the old ordering from its marker on, so repeated clicks do not pile up ORDER BY lines.
    if (orderBy >= 0)
        lines.resize(orderBy);
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + db::quotedIdentifier(fieldName);
    Query.setSql(lines);
    Query.open();
}

void WordSearchDialog::showEvent(QShowEvent* event)
{
    SearchDialog::showEvent(event);
    // Null until prepare() has chosen a target; the base class goes first so that this focus is
    // the last one set.
    if (m_focusOnShow)
        m_focusOnShow->setFocus(Qt::OtherFocusReason);
}

} // namespace framework
