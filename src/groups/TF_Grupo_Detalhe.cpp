#include "groups/TF_Grupo_Detalhe.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountsTab.h"
#include "groups/ConsumptionTabs.h"
#include "groups/Controls.h"
#include "groups/GroupRoutines.h"
#include "groups/SuppliersTab.h"
#include "groups/TransfersTab.h"
#include "groups/UsersTab.h"
#include "integration/ServiceLink.h"
#include "integration/TGrupo.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "settings/ModuleSettings.h"
#include "ui/DBCheckBox.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <stdexcept>

TF_Grupo_Detalhe* F_Grupo_Detalhe = nullptr;

TF_Grupo_Detalhe::TF_Grupo_Detalhe(db::Query& grupo, QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhe Grupo"));
    resize(800, 600);

    clientLayout()->addWidget(createHeader(grupo));
    clientLayout()->addWidget(createProfitMargin(grupo));
    clientLayout()->addWidget(createStatusRow(grupo));
    createTabs(grupo);
    clientLayout()->addWidget(PageControl1, 1);
}

QWidget* TF_Grupo_Detalhe::createHeader(db::Query& grupo)
{
    auto* panel = groups::control<QWidget>("Panel1", this);
    auto* grid = new QGridLayout(panel);
    DBEdit1 = groups::fieldEdit("DBEdit1", grupo, "CODIGO_FAMILIA", 60, panel);
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    b_Familia = groups::lookupButton("b_Familia", panel);
    groups::connectLookup(*DBEdit1, *b_Familia, *this, [this] { b_FamiliaClick(); });
    DBText1 = groups::fieldText("DBText1", grupo, "NOME_FAMILIA", panel);
    DBEdit2 = groups::fieldEdit("DBEdit2", grupo, "CODIGO_GRUPO", 60, panel);
    DBEdit3 = groups::fieldEdit("DBEdit3", grupo, "NOME_GRUPO", 360, panel);
    DBComboBox1 = groups::control<ui::DBComboBox>("DBComboBox1", panel);
    DBComboBox1->setValues({QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terca"),
                            QStringLiteral("Quarta"), QStringLiteral("Quinta"), QStringLiteral("Sexta"),
                            QStringLiteral("Sabado")});
    DBComboBox1->bind(grupo, QStringLiteral("SEMANA_COMPRA"));

    grid->addWidget(groups::label(QStringLiteral("Família"), panel), 0, 0);
    grid->addLayout(groups::controlRow({DBEdit1, b_Familia, DBText1}), 0, 1);
    grid->addWidget(groups::label(QStringLiteral("Grupo"), panel), 1, 0);
    grid->addLayout(groups::controlRow({DBEdit2}), 1, 1);
    grid->addWidget(groups::label(QStringLiteral("Descrição"), panel), 2, 0);
    grid->addLayout(groups::controlRow({DBEdit3}), 2, 1);
    grid->addWidget(groups::label(QStringLiteral("Semana"), panel), 3, 0);
    grid->addLayout(groups::controlRow({DBComboBox1}), 3, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* TF_Grupo_Detalhe::createProfitMargin(db::Query& grupo)
{
    pnlMargemLucro = groups::control<QWidget>("pnlMargemLucro", this);
    DBEdit7 = groups::fieldEdit("DBEdit7", grupo, "MARGEM_LUCRO", 80, pnlMargemLucro);
    auto* row = groups::controlRow({groups::label(QStringLiteral("Margem de Lucro"), pnlMargemLucro), DBEdit7,
                       groups::label(QStringLiteral("%"), pnlMargemLucro)});
    pnlMargemLucro->setLayout(row);
    return pnlMargemLucro;
}

QWidget* TF_Grupo_Detalhe::createStatusRow(db::Query& grupo)
{
    auto* panel = groups::control<QWidget>("Panel3", this);
    DBCheckBox1 = groups::fieldCheckBox("DBCheckBox1", QStringLiteral("Ativo"), grupo, "ATIVO", panel);
    DBCheckBox2 = groups::fieldCheckBox("DBCheckBox2", QStringLiteral("Gerar Solicitação de compra automática"), grupo,
                        "GERA_SOLICITACAO_AUTOMATICA", panel);
    lblMargem = groups::control<QLabel>("lblMargem", panel);
    lblMargem->setText(QStringLiteral("Margem"));
    DBEdit9 = groups::fieldEdit("DBEdit9", grupo, "MARGEM", 80, panel);
    lblMargemPercentual = groups::control<QLabel>("lblMargemPercentual", panel);
    lblMargemPercentual->setText(QStringLiteral("%"));

    GroupBox1 = groups::control<QGroupBox>("GroupBox1", panel);
    GroupBox1->setTitle(QStringLiteral("Índice Tolerância para Fechamento da Recepção Física"));
    DBEdit4 = groups::fieldEdit("DBEdit4", grupo, "INDICE_TOLERANCIA", 80, GroupBox1);
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    GroupBox1->setLayout(groups::controlRow({groups::label(QStringLiteral("Quantidade"), GroupBox1), DBEdit4,
                                groups::label(QStringLiteral("%"), GroupBox1)}));

    auto* row = new QHBoxLayout(panel);
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(DBCheckBox1);
    marcas->addWidget(DBCheckBox2);
    marcas->addLayout(groups::controlRow({lblMargem, DBEdit9, lblMargemPercentual}));
    row->addLayout(marcas);
    row->addWidget(GroupBox1);
    row->addStretch();
    return panel;
}

void TF_Grupo_Detalhe::createTabs(db::Query& grupo)
{
    PageControl1 = groups::control<QTabWidget>("PageControl1", this);
    TabSheet3 = groups::control<QWidget>("TabSheet3", PageControl1);
    auto* contabilidade = new QVBoxLayout(TabSheet3);
    contabilidade->addWidget(createStockAccount(grupo));
    Panel5 = groups::control<QWidget>("Panel5", TabSheet3);
    accountsTab = new groups::AccountsTab(*this, grupo.connection(), *Panel5);
    contabilidade->addWidget(Panel5, 1);
    DBCheckBox3 = groups::fieldCheckBox("DBCheckBox3", QStringLiteral("Gerar Custo Venda Produto"), grupo,
                        "UTILIZA_CUSTO_VENDA_PRODUTO", TabSheet3);
    contabilidade->addWidget(DBCheckBox3);
    contabilidade->addStretch();
    PageControl1->addTab(TabSheet3, QStringLiteral("Contabilidade"));

    const std::pair<QWidget**, const char*> abas[] = {
        {&TabSheet4, "TabSheet4"}, {&TabSheet5, "TabSheet5"}, {&TabSheet2, "TabSheet2"},
        {&TabSheet1, "TabSheet1"}, {&TabSheet6, "TabSheet6"}};
    const char* legendas[] = {"Consumo", "Consumo", "Fornecedores", "Usuários", "Transferência"};
    for (size_t i = 0; i < std::size(abas); ++i) {
        *abas[i].first = groups::control<QWidget>(abas[i].second, PageControl1);
        PageControl1->addTab(*abas[i].first, QString::fromUtf8(legendas[i]));
    }
    consumptionTabs = new groups::ConsumptionTabs(*this, grupo, *PageControl1, *TabSheet4, *TabSheet5);
    suppliersTab = new groups::SuppliersTab(*this, grupo.connection(), *TabSheet2);
    usersTab = new groups::UsersTab(*this, grupo.connection(), *TabSheet1);
    transfersTab = new groups::TransfersTab(*this, grupo.connection(), *TabSheet6);
}

QWidget* TF_Grupo_Detalhe::createStockAccount(db::Query& grupo)
{
    Panel6 = groups::control<QWidget>("Panel6", TabSheet3);
    auto* grid = new QGridLayout(Panel6);
    grid->setContentsMargins(0, 0, 0, 0);
    DBEdit5 = groups::fieldEdit("DBEdit5", grupo, "NUMERO_CONTA", 100, Panel6);
    DBEdit5->onExit = [this] { DBEdit5Exit(); };
    DBEdit5->onLookup = [this] { SpeedButton2Click(); };
    SpeedButton2 = groups::lookupButton("SpeedButton2", Panel6);
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded(this, [this] { SpeedButton2Click(); }));
    DBText3 = groups::fieldText("DBText3", grupo, "CONTA_DESCRICAO", Panel6);
    DBEdit8 = groups::fieldEdit("DBEdit8", grupo, "CODIGO_HISTORICO", 100, Panel6);
    DBEdit8->onExit = [this] { DBEdit8Exit(); };
    DBEdit8->onLookup = [this] { b_historicoClick(); };
    b_historico = groups::lookupButton("b_historico", Panel6);
    connect(b_historico, &QToolButton::clicked, this, ui::guarded(this, [this] { b_historicoClick(); }));
    DBText4 = groups::fieldText("DBText4", grupo, "DESCRICAO_HISTORICO", Panel6);

    grid->addWidget(groups::label(QStringLiteral("Conta Estoque"), Panel6), 0, 0);
    grid->addLayout(groups::controlRow({DBEdit5, SpeedButton2, DBText3}), 0, 1);
    grid->addWidget(groups::label(QStringLiteral("Histórico"), Panel6), 1, 0);
    grid->addLayout(groups::controlRow({DBEdit8, b_historico, DBText4}), 1, 1);
    grid->setColumnStretch(1, 1);
    return Panel6;
}

db::Field& TF_Grupo_Detalhe::field(const char* nome) const
{
    return MainTable->fieldByName(QString::fromLatin1(nome));
}

bool TF_Grupo_Detalhe::editing() const
{
    return MainTable && (MainTable->state() == db::Query::State::Insert || MainTable->state() == db::Query::State::Edit);
}

void TF_Grupo_Detalhe::FormShow()
{
    FirstTabField = DBEdit1;
    PageControl1->setCurrentWidget(TabSheet3);
    TF_DetailGrid2::FormShow();
    transfersTab->reopen();
    usersTab->reopen();
    suppliersTab->reopen();
    consumptionTabs->reopen();

    // The family of a stored group stays; so does the way its sales cost is kept.
    const bool alterando = MainTable && MainTable->state() == db::Query::State::Edit;
    DBCheckBox3->setEnabled(!alterando);
    DBEdit1->setReadOnly(alterando);
    b_Familia->setEnabled(!alterando);
    consumptionTabs->firstPass();

    const bool agricola = RetornaRamoAtividade(RetornaEmpresaAtual()) == QLatin1String("AGRI");
    for (QWidget* w : std::initializer_list<QWidget*>{lblMargem, DBEdit9, lblMargemPercentual})
        w->setVisible(agricola);

    accountsTab->reopen();
    const bool contaUnica = groups::configEquals(QStringLiteral("utiliza_grupo_contas"), 0);
    Panel6->setVisible(contaUnica);
    Panel5->setVisible(!contaUnica);

    const bool planoUnificado = groups::configEquals(QStringLiteral("plano_contas_unificado"), 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), !planoUnificado);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet5), planoUnificado);
    consumptionTabs->secondPass(planoUnificado);

    db::Query pdv(MainTable->connection());
    pdv.setSql({QStringLiteral(" SELECT 1 FROM VALNA_PDV.PARAMETRO_EMPRESA ")});
    pdv.open();
    pnlMargemLucro->setVisible(!pdv.isEmpty());

    OnCommit = [this](bool exclusao) { publish(exclusao); };
    AfterTransaction = [this](bool, const std::exception* falha) { endPublication(falha); };
}

TF_Grupo_Detalhe::~TF_Grupo_Detalhe() = default;

void TF_Grupo_Detalhe::closeEvent(QCloseEvent* event)
{
    TF_DetailGrid2::closeEvent(event);
    ui::guard(this, [this] { consumptionTabs->postAccount(); });
    // A close the user called off keeps the showing as it was.
    if (!event->isAccepted())
        return;
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
}

void TF_Grupo_Detalhe::b_FamiliaClick()
{
    DBEdit1->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ CODIGO_FAMILIA \"Código\", NOME \"Família\" from VALNA_MAT.FAMILIA"),
        1, 2, 1, pgWordSearch));
}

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

void TF_Grupo_Detalhe::SpeedButton2Click()
{
    DBEdit5->setFocus(Qt::OtherFocusReason);
    DBEdit5->setFromLookup(F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ CONTA \"Conta\", DESCRICAO \"Descrição\", CLASSIFICACAO \"Classificação\" "
                       "from VALNA_FIS.CONTA_CONTABIL "
                       "where valna_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0"),
        1, 2, 1, pgWordSearch));
}

void TF_Grupo_Detalhe::DBEdit5Exit()
{
    field("CONTA_DESCRICAO").setValue(BuscaValor(QStringLiteral("Valna_Fis.Conta_Contabil"), QStringLiteral("Descricao"),
                                                 QStringLiteral("Conta"), field("NUMERO_CONTA").value()));
}

void TF_Grupo_Detalhe::b_historicoClick()
{
    DBEdit8->setFocus(Qt::OtherFocusReason);
    DBEdit8->setFromLookup(F_PesquisaGlobal2->Open(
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

void TF_Grupo_Detalhe::DBEdit4Exit()
{
    if (!editing() || field("INDICE_TOLERANCIA").asFloat() <= 100)
        return;
    ui::refuse(QStringLiteral("O valor digitado não pode ser maior que 100%"), DBEdit4, ui::Icon::Warning);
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
        m_publication = std::make_unique<integration::TGrupo>(
            dataBase, integration::ServiceLink::shared(dataBase.params(), settings::rolePassword()));
        const QString retorno = m_publication->Post_Grupo(runtime::valueText(field("codigo_familia").value()),
                                                         runtime::valueText(field("codigo_grupo").value()),
                                                         Tipo_Operacao, QStringLiteral("N"));
        if (retorno != QLatin1String("OK"))
            throw std::runtime_error(retorno.toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QStringLiteral("Erro ao comunicar com o WebHooks ") + QLatin1Char('\r') + ui::errorText(e)).toStdString());
    }
}

// The service accepted the group inside a save that has now ended. Stored: nothing more is due
// until the next change. Undone: the service holds a change the database does not, which the
// log records as pending; the flag stays, so that another try publishes again.
void TF_Grupo_Detalhe::endPublication(const std::exception* falha)
{
    const std::unique_ptr<integration::TGrupo> publicacao = std::move(m_publication);
    if (!publicacao || !publicacao->deliveryPending())
        return;
    if (falha) {
        publicacao->reportNotStored(ui::errorText(*falha));
        return;
    }
    publicacao->confirmStored();
    EnviaWebHooks = QStringLiteral("N");
}
