#include "groups/TF_Grupo_Detalhe.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/Controles.h"
#include "groups/GrupoConsumo.h"
#include "groups/GrupoContas.h"
#include "groups/GrupoFornecedores.h"
#include "groups/GrupoRotinas.h"
#include "groups/GrupoTransferencias.h"
#include "groups/GrupoUsuarios.h"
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

    clientLayout()->addWidget(criaCabecalho(grupo));
    clientLayout()->addWidget(criaMargemLucro(grupo));
    clientLayout()->addWidget(criaSituacao(grupo));
    criaAbas(grupo);
    clientLayout()->addWidget(PageControl1, 1);
}

QWidget* TF_Grupo_Detalhe::criaCabecalho(db::Query& grupo)
{
    auto* panel = Controle<QWidget>("Panel1", this);
    auto* grid = new QGridLayout(panel);
    DBEdit1 = EditCampo("DBEdit1", grupo, "CODIGO_FAMILIA", 60, panel);
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    b_Familia = BotaoPesquisa("b_Familia", panel);
    LigaPesquisa(*DBEdit1, *b_Familia, *this, [this] { b_FamiliaClick(); });
    DBText1 = TextoCampo("DBText1", grupo, "NOME_FAMILIA", panel);
    DBEdit2 = EditCampo("DBEdit2", grupo, "CODIGO_GRUPO", 60, panel);
    DBEdit3 = EditCampo("DBEdit3", grupo, "NOME_GRUPO", 360, panel);
    DBComboBox1 = Controle<ui::DBComboBox>("DBComboBox1", panel);
    DBComboBox1->setValues({QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terca"),
                            QStringLiteral("Quarta"), QStringLiteral("Quinta"), QStringLiteral("Sexta"),
                            QStringLiteral("Sabado")});
    DBComboBox1->bind(grupo, QStringLiteral("SEMANA_COMPRA"));

    grid->addWidget(Rotulo(QStringLiteral("Família"), panel), 0, 0);
    grid->addLayout(Linha({DBEdit1, b_Familia, DBText1}), 0, 1);
    grid->addWidget(Rotulo(QStringLiteral("Grupo"), panel), 1, 0);
    grid->addLayout(Linha({DBEdit2}), 1, 1);
    grid->addWidget(Rotulo(QStringLiteral("Descrição"), panel), 2, 0);
    grid->addLayout(Linha({DBEdit3}), 2, 1);
    grid->addWidget(Rotulo(QStringLiteral("Semana"), panel), 3, 0);
    grid->addLayout(Linha({DBComboBox1}), 3, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* TF_Grupo_Detalhe::criaMargemLucro(db::Query& grupo)
{
    pnlMargemLucro = Controle<QWidget>("pnlMargemLucro", this);
    DBEdit7 = EditCampo("DBEdit7", grupo, "MARGEM_LUCRO", 80, pnlMargemLucro);
    auto* row = Linha({Rotulo(QStringLiteral("Margem de Lucro"), pnlMargemLucro), DBEdit7,
                       Rotulo(QStringLiteral("%"), pnlMargemLucro)});
    pnlMargemLucro->setLayout(row);
    return pnlMargemLucro;
}

QWidget* TF_Grupo_Detalhe::criaSituacao(db::Query& grupo)
{
    auto* panel = Controle<QWidget>("Panel3", this);
    DBCheckBox1 = MarcaCampo("DBCheckBox1", QStringLiteral("Ativo"), grupo, "ATIVO", panel);
    DBCheckBox2 = MarcaCampo("DBCheckBox2", QStringLiteral("Gerar Solicitação de compra automática"), grupo,
                        "GERA_SOLICITACAO_AUTOMATICA", panel);
    lblMargem = Controle<QLabel>("lblMargem", panel);
    lblMargem->setText(QStringLiteral("Margem"));
    DBEdit9 = EditCampo("DBEdit9", grupo, "MARGEM", 80, panel);
    lblMargemPercentual = Controle<QLabel>("lblMargemPercentual", panel);
    lblMargemPercentual->setText(QStringLiteral("%"));

    GroupBox1 = Controle<QGroupBox>("GroupBox1", panel);
    GroupBox1->setTitle(QStringLiteral("Índice Tolerância para Fechamento da Recepção Física"));
    DBEdit4 = EditCampo("DBEdit4", grupo, "INDICE_TOLERANCIA", 80, GroupBox1);
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    GroupBox1->setLayout(Linha({Rotulo(QStringLiteral("Quantidade"), GroupBox1), DBEdit4,
                                Rotulo(QStringLiteral("%"), GroupBox1)}));

    auto* row = new QHBoxLayout(panel);
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(DBCheckBox1);
    marcas->addWidget(DBCheckBox2);
    marcas->addLayout(Linha({lblMargem, DBEdit9, lblMargemPercentual}));
    row->addLayout(marcas);
    row->addWidget(GroupBox1);
    row->addStretch();
    return panel;
}

void TF_Grupo_Detalhe::criaAbas(db::Query& grupo)
{
    PageControl1 = Controle<QTabWidget>("PageControl1", this);
    TabSheet3 = Controle<QWidget>("TabSheet3", PageControl1);
    auto* contabilidade = new QVBoxLayout(TabSheet3);
    contabilidade->addWidget(criaContaEstoque(grupo));
    Panel5 = Controle<QWidget>("Panel5", TabSheet3);
    Contas = new GrupoContas(*this, grupo.connection(), *Panel5);
    contabilidade->addWidget(Panel5, 1);
    DBCheckBox3 = MarcaCampo("DBCheckBox3", QStringLiteral("Gerar Custo Venda Produto"), grupo,
                        "UTILIZA_CUSTO_VENDA_PRODUTO", TabSheet3);
    contabilidade->addWidget(DBCheckBox3);
    contabilidade->addStretch();
    PageControl1->addTab(TabSheet3, QStringLiteral("Contabilidade"));

    const std::pair<QWidget**, const char*> abas[] = {
        {&TabSheet4, "TabSheet4"}, {&TabSheet5, "TabSheet5"}, {&TabSheet2, "TabSheet2"},
        {&TabSheet1, "TabSheet1"}, {&TabSheet6, "TabSheet6"}};
    const char* legendas[] = {"Consumo", "Consumo", "Fornecedores", "Usuários", "Transferência"};
    for (size_t i = 0; i < std::size(abas); ++i) {
        *abas[i].first = Controle<QWidget>(abas[i].second, PageControl1);
        PageControl1->addTab(*abas[i].first, QString::fromUtf8(legendas[i]));
    }
    Consumo = new GrupoConsumo(*this, grupo, *PageControl1, *TabSheet4, *TabSheet5);
    Fornecedores = new GrupoFornecedores(*this, grupo.connection(), *TabSheet2);
    Usuarios = new GrupoUsuarios(*this, grupo.connection(), *TabSheet1);
    Transferencias = new GrupoTransferencias(*this, grupo.connection(), *TabSheet6);
}

QWidget* TF_Grupo_Detalhe::criaContaEstoque(db::Query& grupo)
{
    Panel6 = Controle<QWidget>("Panel6", TabSheet3);
    auto* grid = new QGridLayout(Panel6);
    grid->setContentsMargins(0, 0, 0, 0);
    DBEdit5 = EditCampo("DBEdit5", grupo, "NUMERO_CONTA", 100, Panel6);
    DBEdit5->onExit = [this] { DBEdit5Exit(); };
    DBEdit5->onLookup = [this] { SpeedButton2Click(); };
    SpeedButton2 = BotaoPesquisa("SpeedButton2", Panel6);
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded(this, [this] { SpeedButton2Click(); }));
    DBText3 = TextoCampo("DBText3", grupo, "CONTA_DESCRICAO", Panel6);
    DBEdit8 = EditCampo("DBEdit8", grupo, "CODIGO_HISTORICO", 100, Panel6);
    DBEdit8->onExit = [this] { DBEdit8Exit(); };
    DBEdit8->onLookup = [this] { b_historicoClick(); };
    b_historico = BotaoPesquisa("b_historico", Panel6);
    connect(b_historico, &QToolButton::clicked, this, ui::guarded(this, [this] { b_historicoClick(); }));
    DBText4 = TextoCampo("DBText4", grupo, "DESCRICAO_HISTORICO", Panel6);

    grid->addWidget(Rotulo(QStringLiteral("Conta Estoque"), Panel6), 0, 0);
    grid->addLayout(Linha({DBEdit5, SpeedButton2, DBText3}), 0, 1);
    grid->addWidget(Rotulo(QStringLiteral("Histórico"), Panel6), 1, 0);
    grid->addLayout(Linha({DBEdit8, b_historico, DBText4}), 1, 1);
    grid->setColumnStretch(1, 1);
    return Panel6;
}

db::Field& TF_Grupo_Detalhe::campo(const char* nome) const
{
    return MainTable->fieldByName(QString::fromLatin1(nome));
}

bool TF_Grupo_Detalhe::editando() const
{
    return MainTable && (MainTable->state() == db::Query::State::Insert || MainTable->state() == db::Query::State::Edit);
}

void TF_Grupo_Detalhe::FormShow()
{
    FirstTabField = DBEdit1;
    PageControl1->setCurrentWidget(TabSheet3);
    TF_DetailGrid2::FormShow();
    Transferencias->reabre();
    Usuarios->reabre();
    Fornecedores->reabre();
    Consumo->reabre();

    // The family of a stored group stays; so does the way its sales cost is kept.
    const bool alterando = MainTable && MainTable->state() == db::Query::State::Edit;
    DBCheckBox3->setEnabled(!alterando);
    DBEdit1->setReadOnly(alterando);
    b_Familia->setEnabled(!alterando);
    Consumo->primeiraPassagem();

    const bool agricola = RetornaRamoAtividade(RetornaEmpresaAtual()) == QLatin1String("AGRI");
    for (QWidget* w : std::initializer_list<QWidget*>{lblMargem, DBEdit9, lblMargemPercentual})
        w->setVisible(agricola);

    Contas->reabre();
    const bool contaUnica = ConfigIgual(QStringLiteral("utiliza_grupo_contas"), 0);
    Panel6->setVisible(contaUnica);
    Panel5->setVisible(!contaUnica);

    const bool planoUnificado = ConfigIgual(QStringLiteral("plano_contas_unificado"), 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), !planoUnificado);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet5), planoUnificado);
    Consumo->segundaPassagem(planoUnificado);

    db::Query pdv(MainTable->connection());
    pdv.setSql({QStringLiteral(" SELECT 1 FROM VALNA_PDV.PARAMETRO_EMPRESA ")});
    pdv.open();
    pnlMargemLucro->setVisible(!pdv.isEmpty());

    OnCommit = [this](bool exclusao) { publica(exclusao); };
    AfterTransaction = [this](bool, const std::exception* falha) { encerraPublicacao(falha); };
}

TF_Grupo_Detalhe::~TF_Grupo_Detalhe() = default;

void TF_Grupo_Detalhe::closeEvent(QCloseEvent* event)
{
    TF_DetailGrid2::closeEvent(event);
    ui::guard(this, [this] { Consumo->postaConta(); });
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
    campo("NOME_FAMILIA").setValue(BuscaValor(QStringLiteral("Valna_Mat.Familia"), QStringLiteral("Nome"),
                                              QStringLiteral("Codigo_Familia"), campo("CODIGO_FAMILIA").value()));
    if (MainTable->state() != db::Query::State::Insert)
        return;
    // Only a proposal: nothing reserves the code until the group is stored.
    const QVariant proximo = ProximoCodigoGrupo(
        MainTable->connection(),
        {QStringLiteral("select /*PRG # 1672*/ max(codigo_grupo) + 1 \"Sequencial\" from valna_mat.grupo "
                        "where codigo_familia = :familia")},
        campo("CODIGO_FAMILIA").value());
    // A family without groups gets 0: the user types the first code.
    campo("CODIGO_GRUPO").setAsFloat(proximo.toDouble());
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
    campo("CONTA_DESCRICAO").setValue(BuscaValor(QStringLiteral("Valna_Fis.Conta_Contabil"), QStringLiteral("Descricao"),
                                                 QStringLiteral("Conta"), campo("NUMERO_CONTA").value()));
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
    campo("descricao_historico").setValue(BuscaValor(QStringLiteral("valna_fis.historico"), QStringLiteral("descricao"),
                                                     QStringLiteral("codigo_historico"),
                                                     campo("codigo_historico").value()));
}

void TF_Grupo_Detalhe::DBEdit4Exit()
{
    if (!editando() || campo("INDICE_TOLERANCIA").asFloat() <= 100)
        return;
    ui::warning(QStringLiteral("Atenção"), QStringLiteral("O valor digitado não pode ser maior que 100%"));
    DBEdit4->setFocus(Qt::OtherFocusReason);
    throw ui::SilentAbort();
}

void TF_Grupo_Detalhe::publica(bool exclusao)
{
    if (exclusao || !RecursoIntegracaoHabilitado(QStringLiteral("BrevimarWebhooks"), QStringLiteral("Grupos")))
        return;
    if (Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("U"))
        return;
    if (EnviaWebHooks != QLatin1String("S"))
        return;
    try {
        db::Connection& dataBase = MainTable->connection();
        m_publicacao = std::make_unique<integration::TGrupo>(
            dataBase, integration::ServiceLink::shared(dataBase.params(), settings::rolePassword()));
        const QString retorno = m_publicacao->Post_Grupo(runtime::valueText(campo("codigo_familia").value()),
                                                         runtime::valueText(campo("codigo_grupo").value()),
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
void TF_Grupo_Detalhe::encerraPublicacao(const std::exception* falha)
{
    const std::unique_ptr<integration::TGrupo> publicacao = std::move(m_publicacao);
    if (!publicacao || !publicacao->deliveryPending())
        return;
    if (falha) {
        publicacao->reportNotStored(ui::errorText(*falha));
        return;
    }
    publicacao->confirmStored();
    EnviaWebHooks = QStringLiteral("N");
}
