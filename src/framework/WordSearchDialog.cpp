#include "framework/WordSearchDialog.h"

#include "core/Error.h"
#include "db/Dialect.h"
#include "ui/DBGrid.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

namespace framework {

const QString WordSearchDialog::kWordParam = QStringLiteral("PALAVRA_PESQUISA");

WordSearchDialog::WordSearchDialog(db::Connection& conn, QWidget* parent,
                                   const QStringList& operators)
    : SearchDialog(conn, parent)
{
    m_row = new QHBoxLayout;
    m_row->setSpacing(6);
    panelLayout()->addLayout(m_row);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    m_row->addWidget(ComboBox1);
    m_row->addWidget(ComboBox2);
    m_row->addWidget(Word_Search, 1);

    auto* cases = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch(1);
    panelLayout()->addLayout(cases);
}

WordSearchDialog::Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor)
{
    const QString word = valor.trimmed();
    const QString param = QLatin1Char(':') + kWordParam;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + param, QLatin1Char('%') + word + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + param, word + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + param, QLatin1Char('%') + word};
    static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    if (comparisons.contains(operador))
        return {operador + QLatin1Char(' ') + param, word};
    throw core::Error(
        QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
}

void WordSearchDialog::prepare(const QString& sql, int defaultField, int defaultOperator,
                               pgStyle style, const QString& orderField, const Binder& bind)
{
    Query.close();
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << sql.split(QLatin1Char('\n'));
    lines << QStringLiteral(")") << kWhereMarker << kOrderByMarker;
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + db::quotedIdentifier(orderField.trimmed());
    Query.setSql(lines);
    if (bind)
        bind(Query);
    Query.open();

    const bool words = style == pgWordSearch;
    Panel1->setVisible(words);
    setSearchButtonVisible(words);
    Pesquisar1->setEnabled(words);
    ComboBox1->clear();
    if (words) {
        for (int i = 0; i < Query.fieldCount(); ++i)
            ComboBox1->addItem(Query.field(i).fieldName());
        ComboBox1->setCurrentIndex(defaultField - 1);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    m_focusOnShow = words ? static_cast<QWidget*>(Word_Search) : DBGrid1;
}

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

    const QString field = db::quotedIdentifier(ComboBox1->currentText());
    QString column = field;
    QString word = Word_Search->text();
    if (RadioMaiuscula->isChecked()) {
        column = QStringLiteral("Upper(%1)").arg(field);
        word = word.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        column = QStringLiteral("Lower(%1)").arg(field);
        word = word.toLower();
    }
    const Predicate p = Predicado(ComboBox2->currentText(), word);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, QStringLiteral("WHERE ") + column + QLatin1Char(' ') + p.condition);
    for (qsizetype i = 0; i < moreConditions.size(); ++i)
        lines.insert(where + 2 + i, moreConditions[i]);
    Query.setSql(lines);
    Query.paramByName(kWordParam).setAsString(p.value);
    Query.open();
}

void WordSearchDialog::DBGrid1TitleClick(int, const QString& fieldName)
{
    ui::WaitCursor wait;
    QStringList lines = Query.sql();
    const qsizetype orderBy = lastLineHolding(lines, kOrderByMarker);
    if (orderBy >= 0)
        lines.resize(orderBy);
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + db::quotedIdentifier(fieldName);
    Query.setSql(lines);
    Query.open();
}

void WordSearchDialog::showEvent(QShowEvent* event)
{
    SearchDialog::showEvent(event);
    if (m_focusOnShow)
        m_focusOnShow->setFocus(Qt::OtherFocusReason);
}

} // namespace framework
