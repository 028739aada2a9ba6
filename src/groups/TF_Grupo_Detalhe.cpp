/*
 * Edits one product group: the header, status and account controls are bound to fields of the
 * browse's query, and tab objects manage the lists that belong to the group. The controls are
 * built at the first showing; prepareShow adapts them to the record's state and the configuration.
 * Leaving a code field looks up its description and writes it into the query. On saving, publish
 * sends the group to the integration service, and endPublication settles that publication once the
 * transaction has ended. Tipo_Operacao and EnviaWebHooks help decide whether publish sends
 * anything.
 */
#include "groups/TF_Grupo_Detalhe.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountsTab.h"
#include "groups/ConsumptionTabs.h"
#include "groups/Controls.h"
#include "groups/GroupKey.h"
#include "groups/GroupRoutines.h"
#include "groups/HistoryTable.h"
#include "groups/SuppliersTab.h"
#include "groups/TF_Grupo_Historico.h"
#include "groups/TransfersTab.h"
#include "groups/UsersTab.h"
#include "integration/OutboxWatch.h"
#include "integration/TGrupo.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBCheckBox.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"
#include "ui/Captions.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <stdexcept>

TF_Grupo_Detalhe* F_Grupo_Detalhe = nullptr;

// Exists from the first showing on, so code that may run earlier has to test m_ui. The captions
// are looked up under the form's class name, because that is the context in which QT_TR_NOOP files
// the texts marked in its methods.
struct TF_Grupo_Detalhe::Ui {
    // Header.
    ui::DBEdit* DBEdit1;
    QToolButton* b_Familia;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit3;
    ui::DBComboBox* DBComboBox1;
    QWidget* pnlMargemLucro;
    ui::DBEdit* DBEdit7;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBCheckBox* DBCheckBox2;
    QLabel* lblMargem;
    ui::DBEdit* DBEdit9;
    QLabel* lblMargemPercentual;
    QGroupBox* GroupBox1;
    ui::DBEdit* DBEdit4;
    // Tabs.
    QTabWidget* PageControl1;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QWidget* TabSheet2;
    QWidget* TabSheet1;
    QWidget* TabSheet6;
    QWidget* Panel6;
    ui::DBEdit* DBEdit5;
    QToolButton* SpeedButton2;
    ui::DBText* DBText3;
    ui::DBEdit* DBEdit8;
    QToolButton* b_historico;
    ui::DBText* DBText4;
    QWidget* Panel5;
    ui::DBCheckBox* DBCheckBox3;
    // The lists of the tabs.
    groups::AccountsTab* accountsTab;
    groups::ConsumptionTabs* consumptionTabs;
    groups::SuppliersTab* suppliersTab;
    groups::UsersTab* usersTab;
    groups::TransfersTab* transfersTab;
    // The fixed texts of the controls.
    ui::Captions captions{TF_Grupo_Detalhe::staticMetaObject.className()};
};

// Builds only the toolbar button; the rest waits for createControls. The query is held by
// reference and must outlive the form.
TF_Grupo_Detalhe::TF_Grupo_Detalhe(db::Query& grupo, QWidget* parent)
    : TF_DetailGrid2(parent), m_grupo(grupo)
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe"));
    resize(800, 600);
    addToolSeparator();
    m_historicoAlteracoes = addToolButton(QStringLiteral("b_HistoricoAlteracoes"), {}, {},
                                          [this] { b_HistoricoAlteracoesClick(); }, 90);
    makeBoldNavy(m_historicoAlteracoes);
    translateTexts([this] { retranslateUi(); });
}

void TF_Grupo_Detalhe::retranslateUi()
{
    setWindowTitle(tr("Detalhe Grupo"));
    m_historicoAlteracoes->setText(tr("&Histórico"));
    m_historicoAlteracoes->setToolTip(tr("Quem alterou o grupo, o quê e quando"));
    // The texts can be translated before the first showing, when there are no controls yet.
    if (m_ui)
        m_ui->captions.apply();
}

TF_Grupo_Detalhe::~TF_Grupo_Detalhe() = default;

void TF_Grupo_Detalhe::setVisible(bool visible)
{
    // prepareShow uses m_ui without testing it, so the controls have to exist before the base
    // class shows the form.
    if (visible)
        createControls();
    TF_DetailGrid2::setVisible(visible);
}

// Runs its body once: later showings find m_ui set and keep the same controls. m_ui is created
// first because the methods below store their controls in it, and PageControl1 can be placed only
// after createTabs has made it.
void TF_Grupo_Detalhe::createControls()
{
    if (m_ui)
        return;
    m_ui = std::make_unique<Ui>();
    clientLayout()->addWidget(createHeader(m_grupo));
    clientLayout()->addWidget(createProfitMargin(m_grupo));
    clientLayout()->addWidget(createStatusRow(m_grupo));
    createTabs(m_grupo);
    clientLayout()->addWidget(m_ui->PageControl1, 1);
}

QWidget* TF_Grupo_Detalhe::createHeader(db::Query& grupo)
{
    auto* panel = groups::control<QWidget>("Panel1", this);
    auto* grid = new QGridLayout(panel);
    m_ui->DBEdit1 = groups::fieldEdit("DBEdit1", grupo, "CODIGO_FAMILIA", 60, panel);
    m_ui->DBEdit1->onExit = [this] { DBEdit1Exit(); };
    m_ui->b_Familia = groups::lookupButton("b_Familia", panel);
    groups::connectLookup(*m_ui->DBEdit1, *m_ui->b_Familia, *this, [this] { b_FamiliaClick(); });
    m_ui->DBText1 = groups::fieldText("DBText1", grupo, "NOME_FAMILIA", panel);
    m_ui->DBEdit2 = groups::fieldEdit("DBEdit2", grupo, "CODIGO_GRUPO", 60, panel);
    m_ui->DBEdit3 = groups::fieldEdit("DBEdit3", grupo, "NOME_GRUPO", 360, panel);
    m_ui->DBComboBox1 = groups::control<ui::DBComboBox>("DBComboBox1", panel);
    // The day is stored as its Portuguese name, which the list shows in the interface language.
    m_ui->DBComboBox1->setValues({QT_TR_NOOP("Domingo"), QT_TR_NOOP("Segunda"), QT_TR_NOOP("Terca"),
                                  QT_TR_NOOP("Quarta"), QT_TR_NOOP("Quinta"), QT_TR_NOOP("Sexta"),
                                  QT_TR_NOOP("Sabado")},
                                 staticMetaObject.className());
    m_ui->DBComboBox1->bind(grupo, QStringLiteral("SEMANA_COMPRA"));

    grid->addWidget(m_ui->captions.label(QT_TR_NOOP("Família"), panel), 0, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit1, m_ui->b_Familia, m_ui->DBText1}), 0, 1);
    grid->addWidget(m_ui->captions.label(QT_TR_NOOP("Grupo"), panel), 1, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit2}), 1, 1);
    grid->addWidget(m_ui->captions.label(QT_TR_NOOP("Descrição"), panel), 2, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit3}), 2, 1);
    grid->addWidget(m_ui->captions.label(QT_TR_NOOP("Semana"), panel), 3, 0);
    grid->addLayout(groups::controlRow({m_ui->DBComboBox1}), 3, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

// The field here is MARGEM_LUCRO, not the MARGEM of createStatusRow, and the two are shown on
// separate conditions: this panel when VALNA_PDV.PARAMETRO_EMPRESA has a row, the other when the
// current company's line of business is AGRI.
QWidget* TF_Grupo_Detalhe::createProfitMargin(db::Query& grupo)
{
    m_ui->pnlMargemLucro = groups::control<QWidget>("pnlMargemLucro", this);
    m_ui->DBEdit7 = groups::fieldEdit("DBEdit7", grupo, "MARGEM_LUCRO", 80, m_ui->pnlMargemLucro);
    QWidget* painel = m_ui->pnlMargemLucro;
    painel->setLayout(groups::controlRow({m_ui->captions.label(QT_TR_NOOP("Margem de Lucro"), painel), m_ui->DBEdit7,
                                          groups::label(QStringLiteral("%"), painel)}));
    return painel;
}

QWidget* TF_Grupo_Detalhe::createStatusRow(db::Query& grupo)
{
    auto* panel = groups::control<QWidget>("Panel3", this);
    m_ui->DBCheckBox1 = groups::fieldCheckBox("DBCheckBox1", {}, grupo, "ATIVO", panel);
    m_ui->captions.text(m_ui->DBCheckBox1, QT_TR_NOOP("Ativo"));
    m_ui->DBCheckBox2 = groups::fieldCheckBox("DBCheckBox2", {}, grupo, "GERA_SOLICITACAO_AUTOMATICA", panel);
    m_ui->captions.text(m_ui->DBCheckBox2, QT_TR_NOOP("Gerar Solicitação de compra automática"));
    // Label, field and percent sign are kept apart in m_ui because prepareShow shows or hides the
    // three together.
    m_ui->lblMargem = groups::control<QLabel>("lblMargem", panel);
    m_ui->captions.text(m_ui->lblMargem, QT_TR_NOOP("Margem"));
    m_ui->DBEdit9 = groups::fieldEdit("DBEdit9", grupo, "MARGEM", 80, panel);
    m_ui->lblMargemPercentual = groups::control<QLabel>("lblMargemPercentual", panel);
    m_ui->lblMargemPercentual->setText(QStringLiteral("%"));

    m_ui->GroupBox1 = groups::control<QGroupBox>("GroupBox1", panel);
    m_ui->captions.title(m_ui->GroupBox1, QT_TR_NOOP("Índice Tolerância para Fechamento da Recepção Física"));
    m_ui->DBEdit4 = groups::fieldEdit("DBEdit4", grupo, "INDICE_TOLERANCIA", 80, m_ui->GroupBox1);
    m_ui->DBEdit4->onExit = [this] { DBEdit4Exit(); };
    QGroupBox* caixa = m_ui->GroupBox1;
    caixa->setLayout(groups::controlRow({m_ui->captions.label(QT_TR_NOOP("Quantidade"), caixa), m_ui->DBEdit4,
                                         groups::label(QStringLiteral("%"), caixa)}));

    auto* row = new QHBoxLayout(panel);
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(m_ui->DBCheckBox1);
    marcas->addWidget(m_ui->DBCheckBox2);
    marcas->addLayout(groups::controlRow({m_ui->lblMargem, m_ui->DBEdit9, m_ui->lblMargemPercentual}));
    row->addLayout(marcas);
    row->addWidget(m_ui->GroupBox1);
    row->addStretch();
    return panel;
}

// Contabilidade is built first, with the stock account row and the accounts list in the same
// sheet; prepareShow leaves one of the two visible. The other tab objects come last, since
// ConsumptionTabs needs the page control and both of its sheets.
void TF_Grupo_Detalhe::createTabs(db::Query& grupo)
{
    m_ui->PageControl1 = groups::control<QTabWidget>("PageControl1", this);
    m_ui->TabSheet3 = groups::control<QWidget>("TabSheet3", m_ui->PageControl1);
    auto* contabilidade = new QVBoxLayout(m_ui->TabSheet3);
    contabilidade->addWidget(createStockAccount(grupo));
    m_ui->Panel5 = groups::control<QWidget>("Panel5", m_ui->TabSheet3);
    m_ui->accountsTab = new groups::AccountsTab(*this, grupo.connection(), *m_ui->Panel5);
    contabilidade->addWidget(m_ui->Panel5, 1);
    m_ui->DBCheckBox3 = groups::fieldCheckBox("DBCheckBox3", {}, grupo, "UTILIZA_CUSTO_VENDA_PRODUTO", m_ui->TabSheet3);
    m_ui->captions.text(m_ui->DBCheckBox3, QT_TR_NOOP("Gerar Custo Venda Produto"));
    contabilidade->addWidget(m_ui->DBCheckBox3);
    contabilidade->addStretch();
    m_ui->PageControl1->addTab(m_ui->TabSheet3, QString());
    m_ui->captions.tab(m_ui->PageControl1, m_ui->TabSheet3, QT_TR_NOOP("Contabilidade"));

    // Each entry holds the address of a Ui member, so the loop both creates the sheet and stores
    // it. legendas runs parallel: entry i titles sheet i, and a sheet inserted in one list needs
    // its title at the same place in the other.
    const std::pair<QWidget**, const char*> abas[] = {
        {&m_ui->TabSheet4, "TabSheet4"}, {&m_ui->TabSheet5, "TabSheet5"}, {&m_ui->TabSheet2, "TabSheet2"},
        {&m_ui->TabSheet1, "TabSheet1"}, {&m_ui->TabSheet6, "TabSheet6"}};
    // Two tabs share the title Consumo because prepareShow shows either TabSheet4 or TabSheet5,
    // never both.
    const char* legendas[] = {QT_TR_NOOP("Consumo"), QT_TR_NOOP("Consumo"), QT_TR_NOOP("Fornecedores"),
                              QT_TR_NOOP("Usuários"), QT_TR_NOOP("Transferência")};
    for (size_t i = 0; i < std::size(abas); ++i) {
        *abas[i].first = groups::control<QWidget>(abas[i].second, m_ui->PageControl1);
        m_ui->PageControl1->addTab(*abas[i].first, QString());
        m_ui->captions.tab(m_ui->PageControl1, *abas[i].first, legendas[i]);
    }
    m_ui->consumptionTabs = new groups::ConsumptionTabs(*this, grupo, *m_ui->PageControl1, *m_ui->TabSheet4, *m_ui->TabSheet5);
    m_ui->suppliersTab = new groups::SuppliersTab(*this, grupo.connection(), *m_ui->TabSheet2);
    m_ui->usersTab = new groups::UsersTab(*this, grupo.connection(), *m_ui->TabSheet1);
    m_ui->transfersTab = new groups::TransfersTab(*this, grupo.connection(), *m_ui->TabSheet6);
}

// DBEdit5 edits the account number as typed; the browse turns it into the account id when the
// group is posted. A lookup called from a field and one from the button beside it end in the same
// handler.
QWidget* TF_Grupo_Detalhe::createStockAccount(db::Query& grupo)
{
    m_ui->Panel6 = groups::control<QWidget>("Panel6", m_ui->TabSheet3);
    auto* grid = new QGridLayout(m_ui->Panel6);
    grid->setContentsMargins(0, 0, 0, 0);
    m_ui->DBEdit5 = groups::fieldEdit("DBEdit5", grupo, "NUMERO_CONTA", 100, m_ui->Panel6);
    m_ui->DBEdit5->onExit = [this] { DBEdit5Exit(); };
    m_ui->DBEdit5->onLookup = [this] { SpeedButton2Click(); };
    m_ui->SpeedButton2 = groups::lookupButton("SpeedButton2", m_ui->Panel6);
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this, ui::guarded(this, [this] { SpeedButton2Click(); }));
    m_ui->DBText3 = groups::fieldText("DBText3", grupo, "CONTA_DESCRICAO", m_ui->Panel6);
    m_ui->DBEdit8 = groups::fieldEdit("DBEdit8", grupo, "CODIGO_HISTORICO", 100, m_ui->Panel6);
    m_ui->DBEdit8->onExit = [this] { DBEdit8Exit(); };
    m_ui->DBEdit8->onLookup = [this] { b_historicoClick(); };
    m_ui->b_historico = groups::lookupButton("b_historico", m_ui->Panel6);
    connect(m_ui->b_historico, &QToolButton::clicked, this, ui::guarded(this, [this] { b_historicoClick(); }));
    m_ui->DBText4 = groups::fieldText("DBText4", grupo, "DESCRICAO_HISTORICO", m_ui->Panel6);

    grid->addWidget(m_ui->captions.label(QT_TR_NOOP("Conta Estoque"), m_ui->Panel6), 0, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit5, m_ui->SpeedButton2, m_ui->DBText3}), 0, 1);
    grid->addWidget(m_ui->captions.label(QT_TR_NOOP("Histórico"), m_ui->Panel6), 1, 0);
    grid->addLayout(groups::controlRow({m_ui->DBEdit8, m_ui->b_historico, m_ui->DBText4}), 1, 1);
    grid->setColumnStretch(1, 1);
    return m_ui->Panel6;
}

// MainTable must be set: the pointer is not tested here, unlike in editing.
db::Field& TF_Grupo_Detalhe::field(const char* nome) const
{
    return MainTable->fieldByName(QString::fromLatin1(nome));
}

bool TF_Grupo_Detalhe::editing() const
{
    return MainTable && (MainTable->state() == db::Query::State::Insert || MainTable->state() == db::Query::State::Edit);
}

// Sets the form up for the record MainTable stands on: a new group leaves the family and the sales
// cost box open, an edited one locks them. consumptionTabs goes through reopen, firstPass and
// secondPass in that order, the last one after the kind of account chart is known.
void TF_Grupo_Detalhe::prepareShow()
{
    FirstTabField = m_ui->DBEdit1;
    m_ui->PageControl1->setCurrentWidget(m_ui->TabSheet3);
    m_ui->transfersTab->reopen();
    m_ui->usersTab->reopen();
    m_ui->suppliersTab->reopen();
    m_ui->consumptionTabs->reopen();

    // The family of a stored group stays; so does the way its sales cost is kept.
    const bool alterando = MainTable && MainTable->state() == db::Query::State::Edit;
    m_ui->DBCheckBox3->setEnabled(!alterando);
    m_ui->DBEdit1->setReadOnly(alterando);
    m_ui->b_Familia->setEnabled(!alterando);
    m_ui->consumptionTabs->firstPass();

    const bool agricola = RetornaRamoAtividade(RetornaEmpresaAtual()) == QLatin1String("AGRI");
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->lblMargem, m_ui->DBEdit9, m_ui->lblMargemPercentual})
        w->setVisible(agricola);

    m_ui->accountsTab->reopen();
    // With utiliza_grupo_contas at 0 the group has one stock account, typed in Panel6; otherwise
    // the list in Panel5 takes its place. The two are never shown together.
    const bool contaUnica = groups::configEquals(QStringLiteral("utiliza_grupo_contas"), 0);
    m_ui->Panel6->setVisible(contaUnica);
    m_ui->Panel5->setVisible(!contaUnica);

    const bool planoUnificado = groups::configEquals(QStringLiteral("plano_contas_unificado"), 1);
    // The tab is found by its sheet rather than by a fixed number, so reordering the tabs in
    // createTabs does not break this. Value 1 of plano_contas_unificado shows TabSheet5, otherwise
    // TabSheet4 is shown.
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TabSheet4), !planoUnificado);
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TabSheet5), planoUnificado);
    m_ui->consumptionTabs->secondPass(planoUnificado);

    // Only the presence of a row counts: the select reads no column, and an empty table hides the
    // profit margin.
    db::Query pdv(MainTable->connection());
    pdv.setSql({QStringLiteral(" SELECT 1 FROM VALNA_PDV.PARAMETRO_EMPRESA ")});
    pdv.open();
    m_ui->pnlMargemLucro->setVisible(!pdv.isEmpty());

    m_historicoAlteracoes->setVisible(groups::HistoryTable::available(MainTable->connection()));
    // A group being inserted has no stored record yet, hence no history to open.
    m_historicoAlteracoes->setEnabled(MainTable->state() != db::Query::State::Insert);

    // The first handler belongs to the save itself and may throw; the second is told how the
    // transaction ended, a null falha meaning that the group was stored.
    OnCommit = [this](bool exclusao) { publish(exclusao); };
    AfterTransaction = [this](bool, const std::exception* falha) { endPublication(falha); };
}


// The consumption row is posted first, then the base class decides on the close, and only an
// accepted close resets the two flags. If the user stays, they keep their values and a later save
// can still publish.
void TF_Grupo_Detalhe::closeEvent(QCloseEvent* event)
{
    // A consumption row its checks refuse stays as typed, and the form open.
    if (m_ui && !ui::guard(this, [this] { m_ui->consumptionTabs->postAccount(); })) {
        event->ignore();
        return;
    }
    TF_DetailGrid2::closeEvent(event);
    // A close the user called off keeps the showing as it was.
    if (!event->isAccepted())
        return;
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
}

void TF_Grupo_Detalhe::b_FamiliaClick()
{
    m_ui->DBEdit1->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ CODIGO_FAMILIA \"Código\", NOME \"Família\" from VALNA_MAT.FAMILIA"),
        1, 2, 1, pgWordSearch));
}

// Writes the family's name beside the code; a code not found gives a null and so an empty name.
// For a new group it then proposes the next code: with 14 as the highest in the family, 15. Each
// run during an insert writes the proposal again, over a code typed meanwhile.
void TF_Grupo_Detalhe::DBEdit1Exit()
{
    field("NOME_FAMILIA").setValue(BuscaValor(QStringLiteral("Valna_Mat.Familia"), QStringLiteral("Nome"),
                                              QStringLiteral("Codigo_Familia"), field("CODIGO_FAMILIA").value()));
    if (MainTable->state() != db::Query::State::Insert)
        return;
    // Only a proposal: nothing reserves the code until the group is stored.
    const QVariant proximo = groups::nextGroupCode(
        MainTable->connection(),
        {QStringLiteral("select /*PRG # 1672*/ max(codigo_grupo) + 1 \"Sequencial\" from valna_mat.grupo "
                        "where codigo_familia = :familia")},
        field("CODIGO_FAMILIA").value());
    // A family without groups gets 0: the user types the first code.
    field("CODIGO_GRUPO").setAsFloat(proximo.toDouble());
}

// Offers only accounts without child accounts, the same last-level rule the browse applies when
// the group is posted. The user can still type another number, and it is refused only then.
void TF_Grupo_Detalhe::SpeedButton2Click()
{
    m_ui->DBEdit5->setFocus(Qt::OtherFocusReason);
    m_ui->DBEdit5->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ CONTA \"Conta\", DESCRICAO \"Descrição\", CLASSIFICACAO \"Classificação\" "
                       "from VALNA_FIS.CONTA_CONTABIL "
                       "where valna_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0"),
        1, 2, 1, pgWordSearch));
}

// Fills in the description only. The account's level is not checked here: that waits for the post.
void TF_Grupo_Detalhe::DBEdit5Exit()
{
    field("CONTA_DESCRICAO").setValue(BuscaValor(QStringLiteral("Valna_Fis.Conta_Contabil"), QStringLiteral("Descricao"),
                                                 QStringLiteral("Conta"), field("NUMERO_CONTA").value()));
}

void TF_Grupo_Detalhe::b_historicoClick()
{
    m_ui->DBEdit8->setFocus(Qt::OtherFocusReason);
    m_ui->DBEdit8->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ codigo_historico \"Código\", descricao \"Descrição\" "
                       "from VALNA_FIS.historico"),
        1, 2, 1, pgWordSearch));
}

void TF_Grupo_Detalhe::DBEdit8Exit()
{
    field("descricao_historico").setValue(BuscaValor(QStringLiteral("valna_fis.historico"), QStringLiteral("descricao"),
                                                     QStringLiteral("codigo_historico"),
                                                     field("codigo_historico").value()));
}

// 100 passes and 100.5 is refused. Without the editing test, leaving the field of a record that is
// only being viewed could raise the refusal too.
void TF_Grupo_Detalhe::DBEdit4Exit()
{
    if (!editing() || field("INDICE_TOLERANCIA").asFloat() <= 100)
        return;
    ui::refuse(tr("O valor digitado não pode ser maior que 100%"), m_ui->DBEdit4, ui::Icon::Warning);
}

void TF_Grupo_Detalhe::b_HistoricoAlteracoesClick()
{
    TF_Grupo_Historico historico(MainTable->connection(), groups::groupOf(*MainTable), this);
    ui::current().runModal(historico);
}

void TF_Grupo_Detalhe::publish(bool exclusao)
{
    if (exclusao || !RecursoIntegracaoHabilitado(QStringLiteral("BrevimarWebhooks"), QStringLiteral("Grupos")))
        return;
    if (Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("U"))
        return;
    if (EnviaWebHooks != QLatin1String("S"))
        return;
    try {
        db::Connection& dataBase = MainTable->connection();
        // Kept in a member because its fate is settled later, by endPublication, when the outcome
        // of the transaction is known.
        m_publication = std::make_unique<integration::TGrupo>(dataBase, groups::serviceLink(dataBase));
        m_publication->setExchangeWait(groups::waitAside());
        const QString retorno = m_publication->Post_Grupo(runtime::valueText(field("codigo_familia").value()),
                                                         runtime::valueText(field("codigo_grupo").value()),
                                                         Tipo_Operacao, QStringLiteral("N"));
        using Outcome = integration::TGrupo::Outcome;
        // Published, Off and Queued all let the save go on; with another outcome the returned text
        // becomes the error.
        if (const Outcome fim = m_publication->outcome();
            fim != Outcome::Published && fim != Outcome::Off && fim != Outcome::Queued)
            throw core::Error(retorno);
    } catch (const std::exception& e) {
        // The caller gets a core::Error with a heading and, on the next line, the cause.
        throw core::Error(tr("Erro ao comunicar com o WebHooks ") + QLatin1Char('\r') + core::errorText(e));
    }
}

// The service accepted the group inside a save that has now ended. Stored: nothing more is due
// until the next change. Undone: the service holds a change the database does not, which the
// log records as pending; the flag stays, so that another try publishes again. A document
// queued by a stored save is delivered from now on, aside: the deliverers are woken for it.
void TF_Grupo_Detalhe::endPublication(const std::exception* falha)
{
    // Moved out at once, so that m_publication is empty on every way out and the next save cannot
    // meet an old publication.
    const std::unique_ptr<integration::TGrupo> publicacao = std::move(m_publication);
    // A queued document of a stored save is settled here, before deliveryPending is asked. After a
    // failed save the same outcome falls through to the checks below.
    if (publicacao && !falha && publicacao->outcome() == integration::TGrupo::Outcome::Queued) {
        EnviaWebHooks = QStringLiteral("N");
        integration::OutboxWatch::nudgeAll();
        return;
    }
    if (!publicacao || !publicacao->deliveryPending())
        return;
    if (falha) {
        publicacao->reportNotStored(core::errorText(*falha));
        return;
    }
    // Reached only for a stored save whose delivery was still pending. With EnviaWebHooks back at
    // N, another save sends nothing unless the flag has been set to S anew.
    publicacao->confirmStored();
    EnviaWebHooks = QStringLiteral("N");
}
