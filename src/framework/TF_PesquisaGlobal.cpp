/*
 * Runs the caller's statement in a lookup dialog, narrows it by a typed word and reorders it on
 * title clicks. Open and search both set the wordsearch parameter and then reopen Query, so the
 * rows follow the text box and the radio buttons. A title click rewrites the SQL text itself,
 * carrying the parameter values over and putting the previous statement back if the new one fails.
 * Accepting copies the current row into Results, which GetResults reads afterwards.
 */
#include "framework/TF_PesquisaGlobal.h"

#include "db/Dialect.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct SavedParam {
    QString name;
    db::FieldType type;
    QVariant value;
};

std::vector<SavedParam> saveParams(db::Query& q)
{
    std::vector<SavedParam> saved;
    for (int i = 0; i < q.paramCount(); ++i)
        saved.push_back({q.param(i).name(), q.param(i).dataType(), q.param(i).value()});
    return saved;
}

// Matches by name, not position; a saved parameter that the present statement lacks is skipped.
void restoreParams(db::Query& q, const std::vector<SavedParam>& saved)
{
    for (const SavedParam& s : saved) {
        if (db::Param* p = q.findParam(s.name)) {
            p->setDataType(s.type);
            p->setValue(s.value);
        }
    }
}

// Removes a single line break, whether LF, CRLF or a lone CR: "B\r\n" becomes "B", but "B\n\n"
// keeps one "\n".
QString withoutFinalLineBreak(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

} // namespace

struct TF_PesquisaGlobal::Ui {
    QLabel* label;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QAction* Pesquisar2;
};

TF_PesquisaGlobal::TF_PesquisaGlobal(db::Connection& conn, QWidget* parent)
    : framework::SearchDialog(conn, parent), m_ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    m_ui->label = new QLabel(searchPanel());
    row->addWidget(m_ui->label);
    const auto radio = [this, row](const char* name) {
        auto* r = new QRadioButton(searchPanel());
        r->setObjectName(QString::fromLatin1(name));
        row->addWidget(r);
        return r;
    };
    m_ui->RadioButton1 = radio("RadioButton1");
    m_ui->RadioButton2 = radio("RadioButton2");
    m_ui->RadioButton3 = radio("RadioButton3");
    m_ui->RadioButton1->setChecked(true);
    row->addStretch(1);
    panelLayout()->addLayout(row);

    auto* searchRow = new QHBoxLayout;
    m_ui->Word_Search = new QLineEdit(searchPanel());
    m_ui->Word_Search->setObjectName(QStringLiteral("Word_Search"));
    m_ui->B_Pesquisa = new QPushButton(searchPanel());
    m_ui->B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Keeps the button from becoming the dialog's default on Enter; the Enter keys belong to the
    // menu action below, which also moves on to the grid.
    m_ui->B_Pesquisa->setAutoDefault(false);
    connect(m_ui->B_Pesquisa, &QPushButton::clicked, this, ui::guarded(this, [this] { search(); }));
    searchRow->addWidget(m_ui->Word_Search, 1);
    searchRow->addWidget(m_ui->B_Pesquisa);
    panelLayout()->addLayout(searchRow);

    m_ui->Pesquisar2 = addMenuItem(panelMenu(), QStringLiteral("Pesquisar2"), {}, ui::enterKeys(),
                                   [this] { searchAndGoToGrid(); });
    setPopupMenu(searchPanel(), panelMenu());
    // retranslateUi writes to the label, the buttons and the action, so it is registered once they
    // all exist.
    translateTexts([this] { retranslateUi(); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::retranslateUi()
{
    m_ui->label->setText(tr("Modo de Pesquisa:"));
    m_ui->RadioButton1->setText(tr("Conteúdo"));
    m_ui->RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    m_ui->RadioButton2->setText(tr("Iniciado por"));
    m_ui->RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    m_ui->RadioButton3->setText(tr("Finalizado por"));
    m_ui->RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    m_ui->B_Pesquisa->setText(tr("&Pesquisar"));
    m_ui->Pesquisar2->setText(tr("&Localizar"));
}

// The box is cleared before the parameter is built, so each opening starts with an empty word:
// "%%" in the content mode, "%" in the other two. The radio choice is kept from the previous use.
// Without WordSearch the parameter is not touched, and the statement opens as the caller left it.
QVariant TF_PesquisaGlobal::Open()
{
    searchItem()->setEnabled(WordSearch);
    m_ui->Word_Search->clear();
    searchPanel()->setVisible(WordSearch);
    if (WordSearch)
        setWordParam();
    reopen();
    return runLookup(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 2 reads Results[1]; 0 or an index past the last field gives a null value.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::accept()
{
    // Cleared first so that accepting on a closed or empty query leaves no values from an earlier
    // row. The copy is made before the base class ends the dialog.
    Results.clear();
    if (Query.isActive() && !Query.isEmpty())
        for (int i = 0; i < Query.fieldCount(); ++i)
            Results << Query.field(i).value();
    framework::SearchDialog::accept();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    framework::SearchDialog::showEvent(event);
    if (WordSearch)
        m_ui->Word_Search->setFocus(Qt::OtherFocusReason);
}

// The parameter from the search box: the word in upper case, wrapped for the chosen mode.
void TF_PesquisaGlobal::setWordParam()
{
    // Typing " ana " gives "%ANA%" for content, "ANA%" for the start and "%ANA" for the end.
    const QString word = m_ui->Word_Search->text().toUpper().trimmed();
    QString value = QLatin1Char('%') + word + QLatin1Char('%');
    if (m_ui->RadioButton2->isChecked())
        value = word + QLatin1Char('%');
    else if (m_ui->RadioButton3->isChecked())
        value = QLatin1Char('%') + word;
    Query.paramByName(QStringLiteral("wordsearch")).setAsString(value);
}

void TF_PesquisaGlobal::reopen()
{
    // Closing first makes the statement run again with the present parameter values.
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::search()
{
    setWordParam();
    reopen();
}

// Splits the statement into head, condition and order, then joins head and condition with an order
// on the clicked column.
void TF_PesquisaGlobal::DBGrid1TitleClick(int, const QString& fieldName)
{
    ui::WaitCursor wait;
    const QStringList previous = Query.sql();
    const QString text = Query.sqlText();
    const std::vector<SavedParam> params = saveParams(Query);

    const qsizetype where = text.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype orderBy = text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    // The head ends at the condition, or at the order when there is no condition, or else at the
    // end of the text. In "select * from T where A = 1 order by B" the head is "select * from T ",
    // the condition "A = 1 " and the old order "B"; the offsets 6 and 9 skip the keyword and one
    // separator.
    const qsizetype headEnd = where >= 0 ? where : orderBy >= 0 ? orderBy : text.size();
    QString condition;
    if (where >= 0) {
        const qsizetype from = where + 6;
        condition = orderBy > where ? text.mid(from, orderBy - from)
                                    : withoutFinalLineBreak(text.mid(from));
    }
    const QString oldOrder = orderBy >= 0 ? withoutFinalLineBreak(text.mid(orderBy + 9)) : QString();

    const QString field = db::quotedIdentifier(fieldName);
    QString statement = text.left(headEnd);
    if (!condition.trimmed().isEmpty())
        statement += QStringLiteral(" where ") + condition.trimmed();
    // The direction is remembered only in the SQL text. A second click on the same column finds
    // this exact ascending clause and switches to descending; a third no longer finds it and
    // returns to ascending. Changing the spelling or spacing here breaks that toggle.
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = text.contains(QStringLiteral(" order by ") + field + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (oldOrder != field)
        statement += QStringLiteral(" order by ") + field + direction;

    // The values go back after the new text is set and before the open that needs them.
    Query.setSql({statement});
    restoreParams(Query, params);
    try {
        reopen();
    } catch (const std::exception&) {
        ui::error(tr("Erro"), tr("Erro no filtro!"));
        // Restores text, then parameters, then rows, so the grid shows the earlier list again
        // before the abort leaves the method. If this reopening fails too, its own exception goes
        // out instead of the silent one.
        Query.setSql(previous);
        restoreParams(Query, params);
        reopen();
        throw ui::SilentAbort();
    }
}
