/*
 * Lists the exchanges of the integration log, shows the documents of the current row and publishes
 * pending keys again. B_FiltraClick is where the list is read: showing the form, the filter
 * button, a change of language and the end of a republication all pass through it. A move of the
 * current row leads to showDocuments, which fetches the texts through a second query, Q_Documento.
 * The names from stateNames go into the list's statement and are compared again when pending rows
 * are picked, so both uses must agree.
 */
#include "groups/TF_Grupo_Integracao.h"

#include "db/Connection.h"
#include "framework/CsvExport.h"
#include "framework/UserRestrictions.h"
#include "groups/Controls.h"
#include "groups/GridListing.h"
#include "groups/GroupRoutines.h"
#include "groups/PeriodFilter.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>

namespace {

using integration::PendingRepublisher;

// The states offered by the filter, in the order of ExchangeFilter::State.
const char* const kStates[] = {QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Todas"),
                               QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Pendentes"),
                               QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Resolvidas"),
                               QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Enviadas"),
                               QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Esgotadas")};

// The list's columns; the grid shows their titles translated under this class.
struct Column {
    const char* field;
    const char* title;
    int width;
};
const Column kColumns[] = {
    {"TIMESTAMP_LOG", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Data e hora"), 150},
    {"USUARIO", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Usuário"), 90},
    {"NOME_RECURSO", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Recurso"), 90},
    {"IDENTIFICADOR", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Operação"), 90},
    {"CHAVE", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Chave"), 80},
    {"SITUACAO", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Situação"), 180},
    {"ESTADO", QT_TRANSLATE_NOOP("TF_Grupo_Integracao", "Estado"), 90},
};

// Unwrapped lines in a fixed-pitch font keep the indentation of a document readable; a box meant
// for prose turns wrapping back on after the call.
QPlainTextEdit* document(const char* name, QWidget* parent)
{
    auto* memo = groups::control<QPlainTextEdit>(name, parent);
    memo->setReadOnly(true);   // still selectable and copyable
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return memo;
}

// Adding the content to the box's layout makes the box its parent, whatever parent it was created
// with, so the caller places the box and not the content.
QGroupBox* framed(const char* name, QWidget* content, QWidget* parent)
{
    auto* box = groups::control<QGroupBox>(name, parent);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(4, 4, 4, 4);
    inside->addWidget(content);
    return box;
}

QString text(db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asString(); }

} // namespace

struct TF_Grupo_Integracao::Ui {
    QToolButton* B_Republica;
    QToolButton* B_Imprime;
    QToolButton* B_Exporta;
    QToolButton* B_Sair;
    QLabel* L_Estado;
    QComboBox* CB_Estado;
    std::unique_ptr<groups::PeriodFilter> period;
    QLabel* L_Chave;
    QLineEdit* E_Chave;
    QPushButton* B_Filtra;
    ui::DBGrid* DBGrid1;
    QGroupBox* GB_Envio;
    QPlainTextEdit* M_Envio;
    QGroupBox* GB_Retorno;
    QPlainTextEdit* M_Retorno;
    QGroupBox* GB_Resultado;
    QPlainTextEdit* M_Resultado;
};

// The right to republish is read once, when the form is created, and later changes to the user's
// restrictions do not reach an open form. It is set before the constructor's body runs because
// createToolBar enables the button by it.
TF_Grupo_Integracao::TF_Grupo_Integracao(db::Connection& connection, QWidget* parent)
    : TF_Global_Form(parent), Q_Log(connection, this), m_ui(std::make_unique<Ui>()), m_connection(connection),
      Q_Documento(connection, this),
      m_mayRepublish(!framework::UserRestrictions::read(connection).NO_Update)
{
    setObjectName(QStringLiteral("F_Grupo_Integracao"));
    setSizeable(true);
    Q_Log.setObjectName(QStringLiteral("Q_Log"));
    createToolBar();
    createFilters();
    createList();
    createDocuments();
    resize(980, 640);
    translateTexts([this] { retranslateUi(); });
}

TF_Grupo_Integracao::~TF_Grupo_Integracao() = default;

void TF_Grupo_Integracao::retranslateUi()
{
    setWindowTitle(tr("Integração"));
    m_ui->B_Republica->setText(tr("&Republicar"));
    m_ui->B_Republica->setToolTip(m_mayRepublish ? tr("Publica de novo as chaves pendentes escolhidas")
                                                 : tr("Usuário de consulta: não pode republicar."));
    m_ui->B_Imprime->setText(tr("&Imprime"));
    m_ui->B_Exporta->setText(tr("Exportar CSV…"));
    m_ui->B_Sair->setText(tr("&Sair"));
    m_ui->L_Estado->setText(tr("Estado"));
    // The items are renamed in place and not refilled, so the chosen state survives a change of
    // language.
    for (int i = 0; i < m_ui->CB_Estado->count(); ++i)
        m_ui->CB_Estado->setItemText(i, tr(kStates[i]));
    m_ui->period->retranslate();
    m_ui->L_Chave->setText(tr("Chave"));
    m_ui->B_Filtra->setText(tr("&Filtrar"));
    m_ui->GB_Envio->setTitle(tr("Documento enviado"));
    m_ui->GB_Retorno->setTitle(tr("Resposta"));
    m_ui->GB_Resultado->setTitle(tr("Resultado da republicação"));
    showColumns();
    // The states are named by the list's statement.
    if (Q_Log.isActive())
        B_FiltraClick();
}

void TF_Grupo_Integracao::createToolBar()
{
    m_ui->B_Republica = addToolButton(QStringLiteral("B_Republica"), {}, {}, [this] { B_RepublicaClick(); }, 90);
    makeBoldNavy(m_ui->B_Republica);
    // The tooltip set in retranslateUi tells the user why the button is off.
    m_ui->B_Republica->setEnabled(m_mayRepublish);
    m_ui->B_Imprime = addToolButton(QStringLiteral("B_Imprime"), {}, {}, [this] { B_ImprimeClick(); });
    m_ui->B_Exporta = addToolButton(QStringLiteral("B_Exporta"), {}, {},
                                    [this] { framework::exportCsv(*m_ui->DBGrid1, windowTitle()); }, 100);
    addToolSeparator();
    m_ui->B_Sair = addToolButton(QStringLiteral("B_Sair"), {}, {}, [this] { B_SairClick(); });
}

void TF_Grupo_Integracao::createFilters()
{
    m_ui->L_Estado = groups::control<QLabel>("L_Estado", this);
    m_ui->CB_Estado = groups::control<QComboBox>("CB_Estado", this);
    // The source texts only fill the places until retranslateUi replaces them by index. A combo
    // box makes its first item current, so the form opens on "Todas".
    for (const char* estado : kStates)
        m_ui->CB_Estado->addItem(QString::fromUtf8(estado));
    // The period is given a date seven days back: opened on the 10th, that is the 3rd.
    m_ui->period = std::make_unique<groups::PeriodFilter>(*this, QDate::currentDate().addDays(-7));
    m_ui->L_Chave = groups::control<QLabel>("L_Chave", this);
    m_ui->E_Chave = groups::control<QLineEdit>("E_Chave", this);
    m_ui->E_Chave->setFixedWidth(120);
    m_ui->B_Filtra = groups::control<QPushButton>("B_Filtra", this);
    connect(m_ui->B_Filtra, &QPushButton::clicked, this, ui::guarded(this, [this] { B_FiltraClick(); }));
    const auto [check, from, until, to] = m_ui->period->controls();
    auto* row = groups::controlRow({m_ui->L_Estado, m_ui->CB_Estado, check, from, until, to, m_ui->L_Chave,
                                    m_ui->E_Chave, m_ui->B_Filtra});
    row->setContentsMargins(8, 4, 8, 4);
    clientLayout()->addLayout(row);
}

void TF_Grupo_Integracao::createList()
{
    m_ui->DBGrid1 = groups::control<ui::DBGrid>("DBGrid1", this);
    m_ui->DBGrid1->bind(Q_Log);
    // Ctrl and Shift add rows to the selection, as in the host's grids.
    m_ui->DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // This follows the current row and not the selection: with several rows selected, the
    // documents shown are those of the one row the query stands on.
    connect(&Q_Log, &db::Query::currentChanged, this, ui::guarded(this, [this] { showDocuments(); }));
}

void TF_Grupo_Integracao::createDocuments()
{
    m_ui->M_Envio = document("M_Envio", this);
    m_ui->M_Retorno = document("M_Retorno", this);
    m_ui->M_Resultado = document("M_Resultado", this);
    m_ui->M_Resultado->setLineWrapMode(QPlainTextEdit::WidgetWidth);   // lines of prose, not documents
    m_ui->GB_Envio = framed("GB_Envio", m_ui->M_Envio, this);
    m_ui->GB_Retorno = framed("GB_Retorno", m_ui->M_Retorno, this);
    m_ui->GB_Resultado = framed("GB_Resultado", m_ui->M_Resultado, this);
    auto* documentos = new QSplitter(Qt::Horizontal, this);
    documentos->addWidget(m_ui->GB_Envio);
    documentos->addWidget(m_ui->GB_Retorno);
    // The splitters become the parents of what is added to them, the inner splitter included, so
    // only this outer one goes into the form's layout.
    auto* tela = new QSplitter(Qt::Vertical, this);
    tela->addWidget(m_ui->DBGrid1);
    tela->addWidget(documentos);
    tela->addWidget(m_ui->GB_Resultado);
    tela->setStretchFactor(0, 3);
    tela->setStretchFactor(1, 3);
    tela->setStretchFactor(2, 1);
    clientLayout()->addWidget(tela, 1);
}

void TF_Grupo_Integracao::showColumns()
{
    std::vector<ui::GridColumn> colunas;
    for (const Column& c : kColumns) {
        colunas.push_back(ui::column(c.field, QString::fromUtf8(c.title), c.width));
        colunas.back().titleContext = staticMetaObject.className();
    }
    m_ui->DBGrid1->setColumns(std::move(colunas));
}

void TF_Grupo_Integracao::formShown() { B_FiltraClick(); }

groups::ExchangeFilter TF_Grupo_Integracao::filter() const
{
    groups::ExchangeFilter f;
    // The index is cast straight to the enum, which works only while kStates keeps the enum's
    // order: "Pendentes" is index 1 and so must be the state of value 1. A state added to one has
    // to be added to the other at the same place.
    f.state = static_cast<groups::ExchangeFilter::State>(m_ui->CB_Estado->currentIndex());
    f.from = m_ui->period->from();
    f.to = m_ui->period->to();
    f.key = m_ui->E_Chave->text().trimmed();
    return f;
}

// Translated anew at each call, so the names follow the language. Rows already read carry the
// names of their own reading, which is why retranslateUi reads an open list again; otherwise
// chosenPendingKeys would compare names of two languages and find nothing pending.
groups::StateNames TF_Grupo_Integracao::stateNames() const
{
    return {tr("pendente"), tr("resolvida"), tr("enviada"), tr("esgotada")};
}

void TF_Grupo_Integracao::B_FiltraClick()
{
    groups::selectExchanges(Q_Log, filter(), stateNames());
    Q_Log.open();
    // Called here as well as on a change of row, so that a read without results also empties the
    // document boxes.
    showDocuments();
}

// Both boxes are cleared before the row is looked at, so a closed or empty list leaves no text of
// an earlier row behind. The list supplies just the id of the exchange; Q_Documento is opened for
// that one id and closed again at the end.
void TF_Grupo_Integracao::showDocuments()
{
    m_ui->M_Envio->clear();
    m_ui->M_Retorno->clear();
    if (!Q_Log.isActive() || Q_Log.isEmpty())
        return;
    groups::selectDocuments(Q_Documento, Q_Log.fieldByName(QStringLiteral("ID_INTEGRACAO_LOG")).asFloat());
    Q_Documento.open();
    m_ui->M_Envio->setPlainText(groups::readableDocument(text(Q_Documento, "JSON_ENVIO")));
    QStringList resposta;
    // An empty text is skipped and a repeated one is shown once: if both fields come out as the
    // same text, the box holds it a single time, and if they differ, a blank line separates them.
    for (const char* campo : {"JSON_RETORNO", "MENSAGEM_RETORNO"})
        if (const QString t = groups::readableDocument(text(Q_Documento, campo)); !t.isEmpty() && !resposta.contains(t))
            resposta << t;
    m_ui->M_Retorno->setPlainText(resposta.join(QStringLiteral("\n\n")));
    Q_Documento.close();
}

// Gathers the keys of the selected rows whose state allows another publication. An empty result
// means that nothing was selected or that no selected row qualifies; the caller treats both alike.
// Keys are not made unique here, so two selected rows of one key give it twice.
std::vector<PendingRepublisher::Key> TF_Grupo_Integracao::chosenPendingKeys()
{
    // Values are read by row number, without moving the current row. The grid's row is used as the
    // query's row, so the grid must show the rows in the query's own order.
    const auto at = [this](int row, const char* field) {
        return Q_Log.valueAt(row, Q_Log.fieldByName(QString::fromLatin1(field)).index()).toString();
    };
    const groups::StateNames estados = stateNames();
    std::vector<PendingRepublisher::Key> keys;
    // The state is judged by its displayed name. An exhausted exchange counts as pending here, so
    // "pendente" and "esgotada" are taken, while "resolvida" and "enviada" are passed over.
    for (const QModelIndex& linha : m_ui->DBGrid1->selectionModel()->selectedRows())
        if (const QString estado = at(linha.row(), "ESTADO"); estado == estados.pending || estado == estados.exhausted)
            keys.push_back({at(linha.row(), "NOME_RECURSO"), at(linha.row(), "IDENTIFICADOR"), at(linha.row(), "CHAVE")});
    return keys;
}

void TF_Grupo_Integracao::B_RepublicaClick()
{
    // The button is disabled for such a user, but the method is public and can be called without
    // it. No return follows, so the code relies on refuse to leave the method.
    if (!m_mayRepublish)
        ui::refuse(tr("Usuário de consulta: não pode republicar."));
    const std::vector<PendingRepublisher::Key> keys = chosenPendingKeys();
    // An empty key list stands for all pending keys, hence the question first; answering no ends
    // here with nothing published. With three rows chosen and one of them pending, no question is
    // asked and that one key is used.
    if (keys.empty() && !ui::confirm(windowTitle(), tr("Nenhuma linha escolhida está pendente. "
                                                       "Republicar todas as chaves pendentes?")))
        return;
    PendingRepublisher republisher(m_connection, groups::serviceLink(m_connection));
    republisher.restrictTo(keys);
    republisher.setExchangeWait(groups::waitAside());
    m_ui->M_Resultado->clear();
    // Remembered before the run, because the list is read again at the end and its current row is
    // then lost.
    const QVariant chosen = Q_Log.fieldByName(QStringLiteral("ID_INTEGRACAO_LOG")).value();
    bool interrompida = false;
    std::vector<PendingRepublisher::Outcome> outcomes;
    {
        // The progress object lives for this block only, so it is gone before the summary is
        // written and the list read again.
        ui::Progress progress(tr("Republicando chaves pendentes…"));
        // The assignment is also the answer: once advance returns false, interrompida becomes
        // true, which stops the run and is kept for the closing message.
        republisher.stopWhen([&] { return interrompida = !progress.advance(); });
        // Each line is added as its outcome arrives, so the results so far stay visible after an
        // interruption.
        outcomes = republisher.run([this](const auto& o) { m_ui->M_Resultado->appendPlainText(o.line()); });
    }
    const auto publicadas = std::count_if(outcomes.begin(), outcomes.end(),
                                          [](const auto& o) { return o.result == PendingRepublisher::Result::Published; });
    // Whatever was not published makes up the second figure: of 5 outcomes with 3 published,
    // summary receives 2.
    m_ui->M_Resultado->appendPlainText(PendingRepublisher::summary(outcomes, int(outcomes.size() - publicadas)));
    if (interrompida)
        m_ui->M_Resultado->appendPlainText(tr("Republicação interrompida pelo usuário."));
    // The list read again, the exchange the user chose still the current one.
    B_FiltraClick();
    // The exchange may no longer meet the filters, for instance when "Pendentes" is chosen and it
    // has left that state. Then there is no row to return to, and the result of locate is not
    // used.
    Q_Log.locate(QStringLiteral("ID_INTEGRACAO_LOG"), chosen);
}

void TF_Grupo_Integracao::B_ImprimeClick() { groups::listGrid(*m_ui->DBGrid1, windowTitle()); }
