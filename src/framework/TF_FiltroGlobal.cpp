/*
 * Lets the user build a selection criterion and an ordering, and tries the resulting statement on
 * the database before giving it back. A browse works through DialogBuilder, which makes a dialog
 * for each call, loads the earlier criterion, order and condition, calls Filtro() and copies the
 * results back. Filtro() fills the field lists from the query, then either shows the dialog or,
 * when hidden, goes straight to composeAndCheck(), which both ways share. The operator buttons
 * only append text to MemoWhere, so the criterion on screen is the one that gets composed.
 */
#include "framework/TF_FiltroGlobal.h"
#include "core/Error.h"

#include "db/Dialect.h"
#include "framework/FilterGuard.h"
#include "framework/FilterStatement.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The comparison buttons: each asks a value and appends the field, the operator and the value.
struct Comparison {
    const char* name;
    // Used twice: as the button's text and as the SQL operator that createCriterionTab() passes to
    // compare(). It is therefore not marked for translation.
    const char* caption;
    const char* hint;
    const char* prompt;
};

constexpr Comparison kComparisons[] = {
    {"B_Igual", "=", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Igual"), QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Valor igual a")},
    {"B_Diferente", "<>", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Diferente"), QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Diferente de")},
    {"B_Menor", "<", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Menor"), QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Menor que")},
    {"B_MenorIgual", "<=", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Menor ou Igual"), QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Menor ou igual a")},
    {"B_Maior", ">", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Maior"), QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Maior que")},
    {"B_MaiorIgual", ">=", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Maior ou Igual"), QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Maior ou igual a")},
};

// The like buttons: the typed text with "%" before and/or after it.
struct Pattern {
    const char* name;
    const char* caption;
    const char* before;
    const char* after;
};

constexpr Pattern kPatterns[] = {
    {"B_Iniciado", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Iniciado por"), "", "%"},
    {"B_Contendo", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Contendo"), "%", "%"},
    {"B_Finalizado", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Finalizado por"), "%", ""},
};

// The buttons that append a fixed text.
struct Connective {
    const char* name;
    const char* caption;
    const char* hint;
    // Carries its own blanks, since append() adds none between the pieces.
    const char* text;
};

constexpr Connective kConnectives[] = {
    {"B_E", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "E"), "", " AND "},
    {"B_OU", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "OU"), "", " OR "},
    {"B_AbreParenteses", "(", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Abre Parênteses"), " ( "},
    {"B_FechaParenteses", ")", QT_TRANSLATE_NOOP("TF_FiltroGlobal", "Fecha Parênteses"), " ) "},
};

// Marks a descending entry in the chosen list. addOrder() adds it, removeOrder() cuts it off and
// Filtro() looks for it, so all three depend on the same spelling: NOME chosen as descending is
// held as "NOME desc".
const QString kDesc = QStringLiteral(" desc");

QListWidget* fieldList(QWidget* parent, const char* name, bool sorted)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // The available fields are sorted, so one that is given back finds its place; the chosen list
    // is not, because its sequence is the order of precedence.
    list->setSortingEnabled(sorted);
    return list;
}

QPushButton* button(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // In a dialog, Qt would otherwise let Enter press one of these buttons and change the
    // criterion or the order.
    b->setAutoDefault(false);
    return b;
}

std::optional<QString> ask(const QString& caption)
{
    return ui::current().input(caption, QString(), QString());
}

// The builder the browses drive, over a dialog created for the call.
class DialogBuilder : public framework::FilterBuilder {
public:
    explicit DialogBuilder(QWidget* owner) : m_owner(owner) {}

    QString Filtro(db::Query& MainTable, bool Oculto) override
    {
        // The dialog lives only for this call, so its state is loaded before Filtro() and copied
        // out after it. When a hidden filter fails its check, Filtro() throws and the builder's
        // own fields stay as the browse set them. After a cancel the edited texts do come back,
        // and the browse drops them because the statement is unchanged.
        TF_FiltroGlobal dialog(m_owner);
        dialog.SQL_MAINTABLE = SQL_MAINTABLE;
        dialog.CONDICAO_EXTRA = CONDICAO_EXTRA;
        dialog.setCriterion(MemoWhere);
        dialog.setChosenOrder(ListFieldOrderSelect);
        const QString sql = dialog.Filtro(MainTable, Oculto);
        MemoWhere = dialog.criterion();
        ListFieldOrderSelect = dialog.chosenOrder();
        CONDICAO_EXTRA = dialog.CONDICAO_EXTRA;
        ParametersValues = dialog.ParametersValues;
        return sql;
    }

private:
    QWidget* m_owner;
};

} // namespace

struct TF_FiltroGlobal::Ui {
    QTabWidget* PageControl1;
    QLabel* camposWhere;
    QListWidget* ListFieldWhere;
    QGroupBox* operadores;
    QLabel* criterio;
    QPlainTextEdit* MemoWhere;
    QPushButton* B_Limpar;
    QPushButton* B_Restaurar;
    QLabel* camposOrder;
    QListWidget* ListFieldOrder;
    QLabel* classificarPor;
    QListWidget* ListFieldOrderSelect;
    QPushButton* B_Adiciona;
    QPushButton* B_Remove;
    QCheckBox* ckDesc;
};

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TFilter(parent), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    m_ui->PageControl1 = new QTabWidget(this);
    m_ui->PageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_ui->PageControl1->addTab(createCriterionTab(), {});
    m_ui->PageControl1->addTab(createOrderTab(), {});
    clientLayout()->addWidget(m_ui->PageControl1);
    resize(600, 400);
    translateTexts([this] { retranslateUi(); });
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

void TF_FiltroGlobal::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    m_ui->PageControl1->setTabText(0, tr("Critério de Seleção"));
    m_ui->PageControl1->setTabText(1, tr("Classificação"));
    m_ui->camposWhere->setText(tr("Campos disponíveis"));
    m_ui->camposOrder->setText(tr("Campos disponíveis"));
    m_ui->operadores->setTitle(tr("Operadores"));
    m_ui->criterio->setText(tr("Critério"));
    m_ui->classificarPor->setText(tr("Classificar por"));
    m_ui->B_Limpar->setText(tr("&Limpar"));
    m_ui->B_Restaurar->setText(tr("&Restaurar"));
    m_ui->B_Adiciona->setText(tr("&Adiciona >>"));
    m_ui->B_Remove->setText(tr("<< &Remove"));
    m_ui->ckDesc->setText(tr("Decrescente"));
    // The operator buttons, found by their names in the tables they were made from.
    const auto operatorButton = [this](const char* name) {
        // An unknown name gives null and the result is used directly, so each table row needs a
        // button created under the same name in createCriterionTab().
        return m_ui->operadores->findChild<QPushButton*>(QString::fromLatin1(name));
    };
    for (const Comparison& c : kComparisons) {
        operatorButton(c.name)->setText(QString::fromLatin1(c.caption));
        operatorButton(c.name)->setToolTip(tr(c.hint));
    }
    for (const Pattern& p : kPatterns)
        operatorButton(p.name)->setText(tr(p.caption));
    operatorButton("B_Periodo")->setText(tr("Período"));
    for (const Connective& c : kConnectives) {
        operatorButton(c.name)->setText(tr(c.caption));
        operatorButton(c.name)->setToolTip(tr(c.hint));
    }
}

QWidget* TF_FiltroGlobal::createCriterionTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    m_ui->camposWhere = new QLabel(page);
    grid->addWidget(m_ui->camposWhere, 0, 0);
    m_ui->ListFieldWhere = fieldList(page, "ListFieldWhere", true);
    grid->addWidget(m_ui->ListFieldWhere, 1, 0);

    auto* operators = m_ui->operadores = new QGroupBox(page);
    auto* ops = new QGridLayout(operators);
    int n = 0;
    auto place = [&](QPushButton* b) {
        // Fills two columns row by row, with n counting from 0. The sixth comparison (n = 5) lands
        // in row 2, column 1; the period button, after six comparisons and three patterns (n = 9),
        // in row 4, column 1.
        ops->addWidget(b, n / 2, n % 2);
        ++n;
    };
    for (const Comparison& c : kComparisons) {
        const QString op = QString::fromLatin1(c.caption);
        QPushButton* b = button(operators, QString::fromLatin1(c.name));
        place(b);
        // The lambda keeps only a pointer to the prompt, which is a string literal and stays
        // valid. It is translated at each click, in the language then active.
        connect(b, &QPushButton::clicked, this,
                ui::guarded(this, [this, prompt = c.prompt, op] { compare(tr(prompt), op); }));
    }
    for (const Pattern& p : kPatterns) {
        const QString before = QString::fromLatin1(p.before), after = QString::fromLatin1(p.after);
        QPushButton* b = button(operators, QString::fromLatin1(p.name));
        place(b);
        // pattern() throws when no field is selected, and an exception must not leave a Qt slot,
        // so the call goes through ui::guarded.
        connect(b, &QPushButton::clicked, this,
                ui::guarded(this, [this, caption = p.caption, before, after] { pattern(tr(caption), before, after); }));
    }
    QPushButton* periodo = button(operators, QStringLiteral("B_Periodo"));
    place(periodo);
    connect(periodo, &QPushButton::clicked, this, ui::guarded(this, [this] { period(); }));
    for (const Connective& c : kConnectives) {
        const QString text = QString::fromLatin1(c.text);
        QPushButton* b = button(operators, QString::fromLatin1(c.name));
        place(b);
        connect(b, &QPushButton::clicked, this, ui::guarded(this, [this, text] { append(text); }));
    }
    grid->addWidget(operators, 0, 1, 2, 1);

    auto* criterio = new QHBoxLayout;
    m_ui->criterio = new QLabel(page);
    criterio->addWidget(m_ui->criterio);
    criterio->addStretch();
    m_ui->B_Limpar = button(page, QStringLiteral("B_Limpar"));
    m_ui->B_Restaurar = button(page, QStringLiteral("B_Restaurar"));
    criterio->addWidget(m_ui->B_Limpar);
    criterio->addWidget(m_ui->B_Restaurar);
    connect(m_ui->B_Limpar, &QPushButton::clicked, this, [this] { m_ui->MemoWhere->clear(); });
    // MemoWhere is created only further down; the lambda reads the pointer at the click, not now.
    // StrWhere is the criterion as it stood when Filtro() started.
    connect(m_ui->B_Restaurar, &QPushButton::clicked, this, [this] { m_ui->MemoWhere->setPlainText(StrWhere); });
    grid->addLayout(criterio, 2, 0, 1, 2);
    m_ui->MemoWhere = new QPlainTextEdit(page);
    m_ui->MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    grid->addWidget(m_ui->MemoWhere, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* TF_FiltroGlobal::createOrderTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    m_ui->camposOrder = new QLabel(page);
    grid->addWidget(m_ui->camposOrder, 0, 0);
    m_ui->ListFieldOrder = fieldList(page, "ListFieldOrder", true);
    grid->addWidget(m_ui->ListFieldOrder, 1, 0);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    m_ui->B_Adiciona = button(page, QStringLiteral("B_Adiciona"));
    m_ui->B_Remove = button(page, QStringLiteral("B_Remove"));
    m_ui->ckDesc = new QCheckBox(page);
    m_ui->ckDesc->setObjectName(QStringLiteral("ckDesc"));
    middle->addWidget(m_ui->B_Adiciona);
    middle->addWidget(m_ui->B_Remove);
    middle->addWidget(m_ui->ckDesc);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);

    m_ui->classificarPor = new QLabel(page);
    grid->addWidget(m_ui->classificarPor, 0, 2);
    m_ui->ListFieldOrderSelect = fieldList(page, "ListFieldOrderSelect", false);
    grid->addWidget(m_ui->ListFieldOrderSelect, 1, 2);

    connect(m_ui->B_Adiciona, &QPushButton::clicked, this, [this] { addOrder(); });
    connect(m_ui->ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { addOrder(); });
    connect(m_ui->B_Remove, &QPushButton::clicked, this, [this] { removeOrder(); });
    connect(m_ui->ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { removeOrder(); });
    return page;
}

std::unique_ptr<framework::FilterBuilder> TF_FiltroGlobal::builder(QWidget* owner)
{
    return std::make_unique<DialogBuilder>(owner);
}

QString TF_FiltroGlobal::criterion() const { return m_ui->MemoWhere->toPlainText(); }

void TF_FiltroGlobal::setCriterion(const QString& text) { m_ui->MemoWhere->setPlainText(text); }

void TF_FiltroGlobal::setChosenOrder(const QStringList& items)
{
    m_ui->ListFieldOrderSelect->clear();
    m_ui->ListFieldOrderSelect->addItems(items);
}

QStringList TF_FiltroGlobal::chosenOrder() const
{
    QStringList items;
    for (int i = 0; i < m_ui->ListFieldOrderSelect->count(); ++i)
        items << m_ui->ListFieldOrderSelect->item(i)->text();
    return items;
}

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto)
{
    // The query and its parameter values are kept for composeAndCheck(), which binds them to the
    // test query, and for the browse, which binds them again when it reopens the list.
    MTable = &MainTable;
    ParametersCount = MainTable.paramCount();
    ParametersValues.clear();
    for (int i = 0; i < ParametersCount; ++i) {
        const db::Param& p = MainTable.param(i);
        ParametersValues.push_back({p.value(), p.name(), p.dataType()});
    }
    const QStringList chosen = chosenOrder();
    m_ui->ListFieldWhere->clear();
    m_ui->ListFieldOrder->clear();
    for (int i = 0; i < MainTable.fieldCount(); ++i) {
        const QString name = MainTable.field(i).fieldName();
        m_ui->ListFieldWhere->addItem(name);
        // A field already chosen, ascending or descending, is not offered again: with "NOME desc"
        // chosen, NOME is left out here and returns through removeOrder().
        if (!chosen.contains(name) && !chosen.contains(name + kDesc))
            m_ui->ListFieldOrder->addItem(name);
    }
    StrWhere = m_ui->MemoWhere->toPlainText();

    if (Oculto) {
        // In this mode there is no dialog to go back to for a correction. composeAndCheck() has
        // already told the error, so the call is given up without a second message.
        if (!composeAndCheck())
            throw ui::SilentAbort();
        return ResultCommand;
    }
    if (ui::current().runModal(*this) == QDialog::Accepted)
        return ResultCommand;
    // The unchanged statement is how a cancel is reported; the browse compares it with its current
    // text and does nothing.
    return MainTable.sqlText();
}

void TF_FiltroGlobal::B_OKClick()
{
    if (composeAndCheck())
        accept();
}

bool TF_FiltroGlobal::composeAndCheck()
{
    // The same input gives two statements: check is opened here only to see that the database
    // accepts it, and result is the one the list will run.
    const framework::FilterStatement s = framework::FilterStatement::compose(
        SQL_MAINTABLE, m_ui->MemoWhere->toPlainText(), CONDICAO_EXTRA, chosenOrder());
    try {
        // Caught below like other failures, so a call made before Filtro() has set the query ends
        // with an error message and false.
        if (!MTable)
            throw std::logic_error("Filtro sem consulta principal.");
        // One statement with bound parameters (a second one typed into the criterion is refused
        // there, never run), read-only with the filter's time limit: it selects, never writes.
        db::Query check(MTable->connection());
        framework::FilterGuard::apply(check);
        check.setSqlText(s.check);
        for (const framework::FilterBuilder::Parameter& p : ParametersValues)
            if (db::Param* param = check.findParam(p.name)) {
                param->setDataType(p.dataType);
                param->setValue(p.value);
            }
        check.open();
    } catch (const ui::SilentAbort&) {
        // Goes on with no message here; its handler has to stand ahead of the general one to get
        // the first chance.
        throw;
    } catch (const std::exception& e) {
        // A refusal by the guard has a text of its own; another failure, such as a syntax error
        // from the database, is shown with the hint to look at the criterion.
        const std::optional<QString> refusal = framework::FilterGuard::refusal(e);
        ui::error(tr("Erro"), refusal ? *refusal
                                      : tr("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")
                                            + core::errorText(e));
        return false;
    }
    // Set only once the check has opened, so a failed attempt leaves the previous result.
    ResultCommand = s.result;
    return true;
}

QString TF_FiltroGlobal::selectedField() const
{
    // An item can stay current after it is deselected, so both are tested. Without a selected
    // field the name is empty, which the callers check for.
    const QListWidgetItem* item = m_ui->ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

std::optional<QString> TF_FiltroGlobal::valueLiteral(const QString& field, const QString& typed) const
{
    const db::Field* f = MTable ? MTable->findField(field) : nullptr;
    const db::FieldType kind = f ? f->dataType() : db::FieldType::Unknown;
    // The field's type decides the form: text and dates go through their own literal functions and
    // the rest is taken as typed, so 10 on a numeric field stays 10. A name the query does not
    // know counts as Unknown and takes that last way.
    if (kind == db::FieldType::String)
        return framework::FilterStatement::textLiteral(typed);
    if (kind != db::FieldType::Date)
        return typed;
    // No value back means the user has already been told, so the callers just stop.
    std::optional<QString> date = framework::FilterStatement::dateLiteral(typed);
    if (!date)
        ui::error(tr("Erro"), tr("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
    return date;
}

void TF_FiltroGlobal::append(const QString& text) { setCriterion(criterion() + text); }

void TF_FiltroGlobal::compare(const QString& prompt, const QString& op)
{
    const QString value = ask(prompt).value_or(QString());
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::error(tr("Erro"), tr("Selecione um campo disponível!"));
        return;
    }
    if (value.isEmpty())
        return;
    // With field IDADE, operator >= and 18 typed on a numeric field, this appends the quoted name,
    // >= and 18, parted by blanks. The leading blank keeps the piece off whatever stands before
    // it.
    if (const std::optional<QString> literal = valueLiteral(field, value))
        append(QLatin1Char(' ') + db::quotedIdentifier(field) + QLatin1Char(' ') + op + QLatin1Char(' ') + *literal);
}

void TF_FiltroGlobal::pattern(const QString& prompt, const QString& before, const QString& after)
{
    const QString field = selectedField();
    if (field.isEmpty())
        throw core::Error(tr("Nenhum campo foi selecionado !"));
    const QString text = ask(prompt).value_or(QString());
    // Trimmed only for this test; blanks around a real answer are passed on as typed.
    if (text.trimmed().isEmpty())
        return;
    append(QLatin1Char(' ') + db::quotedIdentifier(field) + QStringLiteral(" like ")
           + framework::FilterStatement::patternLiteral(text, before, after));
}

void TF_FiltroGlobal::period()
{
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::error(tr("Erro"), tr("Selecione um campo disponível!"));
        return;
    }
    const QString first = ask(tr("Valor Inicial")).value_or(QString());
    const QString last = ask(tr("Valor Final")).value_or(QString());
    // The first value is settled before the second is looked at, so two bad dates give one
    // message, not two.
    const std::optional<QString> from = valueLiteral(field, first);
    if (!from)
        return;
    const std::optional<QString> to = valueLiteral(field, last);
    if (!to)
        return;
    // BETWEEN takes in both ends: 10 and 20 on a numeric field select 10, 20 and what lies
    // between. The AND here is part of it, not a connective like the one B_E appends.
    append(QLatin1Char(' ') + db::quotedIdentifier(field) + QStringLiteral(" BETWEEN ") + *from
           + QStringLiteral(" AND ") + *to);
}

void TF_FiltroGlobal::addOrder()
{
    QListWidgetItem* item = m_ui->ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    // Entries line up in the order they are added, and ckDesc counts only at that moment; to turn
    // the direction of a chosen field, it is removed and added again.
    m_ui->ListFieldOrderSelect->addItem(item->text() + (m_ui->ckDesc->isChecked() ? kDesc : QString()));
    // takeItem() hands the item over without deleting it, so it is deleted here, after its text
    // has been read.
    delete m_ui->ListFieldOrder->takeItem(m_ui->ListFieldOrder->row(item));
}

void TF_FiltroGlobal::removeOrder()
{
    QListWidgetItem* item = m_ui->ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    QString name = item->text();
    // Cuts five characters: "NOME desc" goes back as NOME, the name under which the field was
    // first listed.
    if (name.endsWith(kDesc))
        name.chop(kDesc.size());
    m_ui->ListFieldOrder->addItem(name);
    delete m_ui->ListFieldOrderSelect->takeItem(m_ui->ListFieldOrderSelect->row(item));
}
