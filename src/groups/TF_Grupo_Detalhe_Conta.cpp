#include "groups/TF_Grupo_Detalhe_Conta.h"

#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/CategoriasConta.h"
#include "groups/Controles.h"
#include "groups/TiposContaGrupo.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace {

const QString kTitulo = QStringLiteral("Erro");

// Companies that own a chart of accounts (not plain branches of another company) and that the
// user may work with.
const QString kEmpresasComPlano = QStringLiteral(
    "  FROM VALNA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA NOT IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM VALNA_FIS.FILIAL F\n"
    "                                 WHERE F.CODIGO_EMPRESA <> F.CODIGO_EMPRESA_FILIAL AND F.COLIGADA = 0)\n"
    "   AND E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VALNA.EMPRESAS_PERMITIDAS P)\n");

// A branch uses the chart of accounts of its head company as well as its own.
const QString kContasDaEmpresa = QStringLiteral(
    "(C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VALNA_FIS.FILIAL F\n"
    "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))");

const QString kPesquisaEmpresa = QStringLiteral(
    "SELECT /*PRG # 1672*/ E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\"\n")
    + kEmpresasComPlano + QStringLiteral(" ORDER BY E.RAZAO_SOCIAL");

const QString kPesquisaHistorico = QStringLiteral(
    "SELECT /*PRG # 1672*/ codigo_historico \"Código\", descricao \"Descrição\", tipo \"Tipo\"\n"
    "  FROM VALNA_FIS.HISTORICO");

const QString kPesquisaObjetoCusto = QStringLiteral(
    "SELECT /*PRG # 1672*/ codigo_objeto_custo \"Código\", descricao \"Descrição\"\n"
    "  FROM VALNA_GER.OBJETO_CUSTO\n"
    " WHERE ativo = 1\n"
    " ORDER BY descricao");

const QString kNotaDespesa = QStringLiteral(
    "*Conta Contábil para as Notas Referenciadas de Serviço, Frete, Complemento, etc.. que são lançadas fora "
    "do mês de competência.");

// Last-level active accounts of the company; expense accounts only when the kind asks so.
QString pesquisaConta(Despesa despesa)
{
    return QStringLiteral("SELECT /*PRG # 1672*/ C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", "
                          "C.DESCRICAO \"Descrição\"\n"
                          "  FROM VALNA_FIS.CONTA_CONTABIL C\n"
                          " WHERE ")
           + kContasDaEmpresa
           + QStringLiteral("\n   AND C.ATIVA = 1\n"
                            "   AND valna_fis.pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0\n")
           + (despesa == Despesa::Nao ? QString() : QStringLiteral("   AND C.TIPO_CLASSIFICACAO = 'D'\n"))
           + QStringLiteral(" ORDER BY C.CLASSIFICACAO");
}

void vinculaNumero(db::Query& q, const QString& nome, const QVariant& valor)
{
    db::Param& p = q.paramByName(nome);
    p.setDataType(db::FieldType::Float);
    p.setValue(valor);
}

// An error the user reads, with the focus put back into the field it is about.
void avisa(const QString& texto, QWidget& campo)
{
    ui::error(kTitulo, texto);
    campo.setFocus(Qt::OtherFocusReason);
}

// The same, and what caused it stops.
[[noreturn]] void recusa(const QString& texto, QWidget& campo)
{
    avisa(texto, campo);
    throw ui::SilentAbort();
}

QString texto(const char* s) { return QString::fromUtf8(s); }

} // namespace

TF_Grupo_Detalhe_Conta::TF_Grupo_Detalhe_Conta(db::Query& conta, QWidget* parent)
    : TF_DetailGrid2(parent), m_conta(conta)
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Conta"));
    setWindowTitle(QStringLiteral("Grupo Conta Contábil"));
    resize(960, 680);

    clientLayout()->addWidget(criaEmpresa());
    // Seven group boxes are taller than the screen: they scroll under the company.
    auto* rolagem = Controle<QScrollArea>("ScrollBox1", this);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    QWidget* caixas = criaCaixas();
    CategoriasEntrada = criaCategorias(kCategoriasEntrada, *pnlCategoriaEntrada, 2);
    CategoriasVenda = criaCategorias(kCategoriasVenda, *pnlCategoriaVenda, 8);
    rolagem->setWidget(caixas);
    clientLayout()->addWidget(rolagem, 1);
}

// In the tab order a list follows the last field of its box.
CategoriasConta* TF_Grupo_Detalhe_Conta::criaCategorias(const TipoCategorias& tipo, QWidget& painel, int tipoAnterior)
{
    auto* lista = new CategoriasConta(tipo, *this, m_conta.connection(), &painel);
    painel.layout()->addWidget(lista);
    setTabOrder(m_tipos.at(tipoAnterior).historico.edit, lista->Categoria);
    setTabOrder(lista->Categoria, lista->Conta);
    return lista;
}

QWidget* TF_Grupo_Detalhe_Conta::criaEmpresa()
{
    auto* painel = Controle<QWidget>("Panel1", this);
    Empresa = criaPesquisa("CODIGO_EMPRESA", "RAZAO_SOCIAL", 60, painel, kPesquisaEmpresa, false,
                           [this] { EmpresaExit(); });
    auto* linha = Linha({Rotulo(QStringLiteral("Empresa"), painel), Empresa.edit, Empresa.botao, Empresa.descricao});
    linha->setContentsMargins(8, 4, 8, 0);
    painel->setLayout(linha);
    return painel;
}

QWidget* TF_Grupo_Detalhe_Conta::criaCaixas()
{
    // The group boxes top to bottom, each with its kinds in the order shown.
    struct Caixa {
        const char* titulo;
        std::array<int, 2> tipos;   // 0: none
        const QString* nota;        // under the box's accounts
        bool objetoCusto;
        QWidget** categorias;       // the place kept for the box's category list
        const char* nomeCategorias;
    };
    const Caixa caixas[] = {
        {"Estoque", {1, 2}, &kNotaDespesa, false, &pnlCategoriaEntrada, "pnlCategoriaEntrada"},
        {"Balanço", {9, 10}, nullptr, false, nullptr, nullptr},
        {"Transferência", {3, 4}, nullptr, false, nullptr, nullptr},
        {"Devolução", {5, 6}, nullptr, false, nullptr, nullptr},
        {"Venda", {7, 8}, nullptr, false, &pnlCategoriaVenda, "pnlCategoriaVenda"},
        {"Ordem Produção", {11, 0}, nullptr, false, nullptr, nullptr},
        {"Ajuste Recepção Física (Saída)", {12, 0}, nullptr, true, nullptr, nullptr},
    };

    auto* corpo = Controle<QWidget>("Panel2", this);
    auto* coluna = new QVBoxLayout(corpo);
    for (const Caixa& c : caixas) {
        auto* caixa = new QGroupBox(texto(c.titulo), corpo);
        auto* grade = new QGridLayout(caixa);
        grade->setColumnMinimumWidth(0, 110);
        grade->setColumnStretch(3, 1);
        grade->setColumnStretch(7, 1);
        for (int numero : c.tipos)
            if (numero)
                criaLinhaConta(TipoConta(numero), *caixa);
        if (c.nota) {
            auto* nota = Rotulo(*c.nota, caixa);
            nota->setWordWrap(true);
            grade->addWidget(nota, grade->rowCount(), 1, 1, -1);
        }
        if (c.objetoCusto) {
            ObjetoCusto = criaPesquisa("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA", "DESCRICAO_OBJ_AJUSTE", 80, caixa,
                                       kPesquisaObjetoCusto, false, [this] { ObjetoCustoExit(); });
            const int linha = grade->rowCount();
            grade->addWidget(Rotulo(QStringLiteral("Objeto De Custo"), caixa), linha, 0);
            grade->addWidget(ObjetoCusto.edit, linha, 1);
            grade->addWidget(ObjetoCusto.botao, linha, 2);
            grade->addWidget(ObjetoCusto.descricao, linha, 3, 1, -1);
        }
        if (c.categorias) {
            *c.categorias = Controle<QWidget>(c.nomeCategorias, caixa);
            (new QVBoxLayout(*c.categorias))->setContentsMargins(0, 0, 0, 0);
            grade->addWidget(*c.categorias, grade->rowCount(), 0, 1, -1);
        }
        coluna->addWidget(caixa);
    }
    coluna->addStretch();
    return corpo;
}

// One line per kind: the account, then its history.
void TF_Grupo_Detalhe_Conta::criaLinhaConta(const TipoContaGrupo& tipo, QGroupBox& caixa)
{
    CamposTipo& campos = m_tipos[tipo.numero];
    campos.conta = criaPesquisa(tipo.numeroConta, tipo.descricaoConta, 80, &caixa, pesquisaConta(tipo.despesa), true,
                                [this, &tipo] { ContaExit(tipo); });
    campos.historico = criaPesquisa(tipo.codigoHistorico, tipo.descricaoHistorico, 60, &caixa, kPesquisaHistorico,
                                    false, [this, &tipo] { HistoricoExit(tipo); });

    auto* grade = static_cast<QGridLayout*>(caixa.layout());
    const int linha = grade->rowCount();
    int coluna = 0;
    const std::initializer_list<QWidget*> linhaConta = {
        Rotulo(texto(tipo.rotulo), &caixa), campos.conta.edit, campos.conta.botao, campos.conta.descricao,
        Rotulo(QStringLiteral("Histórico"), &caixa), campos.historico.edit, campos.historico.botao,
        campos.historico.descricao};
    for (QWidget* w : linhaConta)
        grade->addWidget(w, linha, coluna++);
}

TF_Grupo_Detalhe_Conta::Pesquisa TF_Grupo_Detalhe_Conta::criaPesquisa(const char* campo, const char* descricao,
                                                                       int largura, QWidget* parent,
                                                                       const QString& sql, bool porEmpresa,
                                                                       std::function<void()> saida)
{
    Pesquisa p{EditCampo(campo, m_conta, campo, largura, parent),
               BotaoPesquisa(QByteArray("b_").append(campo).constData(), parent),
               TextoCampo(descricao, m_conta, descricao, parent)};
    p.edit->onExit = std::move(saida);
    LigaPesquisa(*p.edit, *p.botao, *this, [this, edit = p.edit, sql, porEmpresa] { pesquisa(*edit, sql, porEmpresa); });
    return p;
}

// The field is focused first, so the field being left runs its exit check.
void TF_Grupo_Detalhe_Conta::pesquisa(ui::DBEdit& edit, const QString& sql, bool porEmpresa)
{
    edit.setFocus(Qt::OtherFocusReason);
    // The field being left refused and kept the focus: the lookup is given up.
    if (focusWidget() != &edit)
        return;
    framework::WordSearchDialog::Binder vincula;
    if (porEmpresa)
        vincula = [this](db::Query& q) { vinculaEmpresa(q); };
    edit.setFromLookup(F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch, vincula));
}

// The company of a stored record is never rewritten, so it is shown and not changed.
void TF_Grupo_Detalhe_Conta::FormShow()
{
    FirstTabField = Empresa.edit;
    const bool alterando = m_conta.state() == db::Query::State::Edit;
    Empresa.edit->setReadOnly(alterando);
    Empresa.botao->setEnabled(!alterando);
    CategoriasVenda->Abre();
    CategoriasEntrada->Abre();
    TF_DetailGrid2::FormShow();
}

void TF_Grupo_Detalhe_Conta::PesquisaConta(ui::DBEdit& edit) { pesquisa(edit, pesquisaConta(Despesa::Nao), true); }

void TF_Grupo_Detalhe_Conta::GravaCategorias()
{
    CategoriasVenda->Grava();
    CategoriasEntrada->Grava();
}

void TF_Grupo_Detalhe_Conta::B_NovoClick()
{
    GravaCategorias();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Grupo_Detalhe_Conta::B_GravaClick()
{
    GravaCategorias();
    TF_DetailGrid2::B_GravaClick();
}

void TF_Grupo_Detalhe_Conta::closeEvent(QCloseEvent* event)
{
    if (!ui::guard(this, [this] { GravaCategorias(); })) {
        event->ignore();
        return;
    }
    TF_DetailGrid2::closeEvent(event);
}

db::Field& TF_Grupo_Detalhe_Conta::campo(const char* nome) const
{
    return m_conta.fieldByName(QString::fromLatin1(nome));
}

bool TF_Grupo_Detalhe_Conta::editando() const
{
    return m_conta.state() == db::Query::State::Insert || m_conta.state() == db::Query::State::Edit;
}

void TF_Grupo_Detalhe_Conta::vinculaEmpresa(db::Query& q) const
{
    vinculaNumero(q, QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value());
}

// --- exits

void TF_Grupo_Detalhe_Conta::EmpresaExit()
{
    if (!editando() || Empresa.edit->isReadOnly())
        return;
    db::Query empresa(m_conta.connection());
    empresa.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ E.Codigo_Empresa, E.Razao_Social\n") + kEmpresasComPlano
                       + QStringLiteral("   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    vinculaEmpresa(empresa);
    empresa.open();
    if (empresa.isEmpty())
        recusa(QStringLiteral("Empresa inexistente ou não possui plano de contas relacionado!"), *Empresa.edit);
    campo("RAZAO_SOCIAL").setValue(empresa.fieldByName(QStringLiteral("Razao_Social")).value());
}

// A doubtful account is told about and keeps the focus, but a save goes on: saving refuses it.
void TF_Grupo_Detalhe_Conta::ContaExit(const TipoContaGrupo& tipo)
{
    if (!editando())
        return;
    const QVariant numero = campo(tipo.numeroConta).value();
    if (tipo.despesa != Despesa::Nao && numero.isNull())
        return;
    const std::optional<Conta> conta = contaDaEmpresa(numero);
    campo(tipo.descricaoConta).setValue(conta ? conta->descricao : QVariant());
    ui::DBEdit& edit = *m_tipos.at(tipo.numero).conta.edit;
    if (tipo.despesa == Despesa::Exigida) {
        if (conta && !conta->despesa)
            avisa(QStringLiteral("A conta informada não é do tipo Despesas !"), edit);
        if (!conta) {
            avisa(QStringLiteral("A conta informada não está ativa !"), edit);
            return;
        }
    }
    if (conta && conta->possuiFilhos)
        avisa(QStringLiteral("A conta informada não é do último nível !"), edit);
}

void TF_Grupo_Detalhe_Conta::HistoricoExit(const TipoContaGrupo& tipo)
{
    campo(tipo.descricaoHistorico)
        .setValue(BuscaValor(QStringLiteral("VALNA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_HISTORICO"), campo(tipo.codigoHistorico).value()));
}

void TF_Grupo_Detalhe_Conta::ObjetoCustoExit()
{
    db::Field& codigo = campo("CODIGO_OBJ_CUSTO_AJUSTE_SAIDA");
    if (codigo.asFloat() == 0)
        return;
    db::Query objeto(m_conta.connection());
    objeto.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ DESCRICAO, ATIVO FROM VALNA_GER.OBJETO_CUSTO\n"
                                     " WHERE ATIVO = 1 AND CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"));
    vinculaNumero(objeto, QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo.value());
    objeto.open();
    db::Field& descricao = campo("DESCRICAO_OBJ_AJUSTE");
    if (objeto.isEmpty()) {
        codigo.clear();
        descricao.clear();
        recusa(QStringLiteral("Atenção! Objeto de Custo inexistente! Por favor Verifique!"), *ObjetoCusto.edit);
    }
    descricao.setValue(objeto.fieldByName(QStringLiteral("DESCRICAO")).value());
}

// --- saving

std::optional<TF_Grupo_Detalhe_Conta::Conta> TF_Grupo_Detalhe_Conta::contaDaEmpresa(const QVariant& numero) const
{
    if (numero.isNull())
        return std::nullopt;
    db::Query conta(m_conta.connection());
    conta.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ C.CODIGO_CONTA_CONTABIL, C.DESCRICAO,\n"
                                    "       valna_fis.pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) "
                                    "POSSUI_FILHOS,\n"
                                    "       C.TIPO_CLASSIFICACAO\n"
                                    "  FROM VALNA_FIS.CONTA_CONTABIL C\n"
                                    " WHERE C.CONTA = :CONTA\n"
                                    "   AND ")
                     + kContasDaEmpresa + QStringLiteral("\n   AND C.ATIVA = 1"));
    vinculaNumero(conta, QStringLiteral("CONTA"), numero);
    vinculaEmpresa(conta);
    conta.open();
    if (conta.isEmpty())
        return std::nullopt;
    return Conta{conta.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value(),
                 conta.fieldByName(QStringLiteral("DESCRICAO")).value(),
                 conta.fieldByName(QStringLiteral("POSSUI_FILHOS")).asFloat() > 0,
                 conta.fieldByName(QStringLiteral("TIPO_CLASSIFICACAO")).asString() == QLatin1String("D")};
}

void TF_Grupo_Detalhe_Conta::ResolveContas()
{
    for (const TipoContaGrupo& tipo : kTiposContaGrupo) {
        resolveConta(tipo);
        resolveHistorico(tipo);
    }
}

void TF_Grupo_Detalhe_Conta::resolveConta(const TipoContaGrupo& tipo)
{
    db::Field& id = campo(tipo.colunaConta);
    const QVariant numero = campo(tipo.numeroConta).value();
    if (numero.isNull()) {
        id.clear();
        return;
    }
    ui::DBEdit& edit = *m_tipos.at(tipo.numero).conta.edit;
    const std::optional<Conta> conta = contaDaEmpresa(numero);
    if (!conta)
        recusa(texto(tipo.contaInvalida), edit);
    if (conta->possuiFilhos)
        recusa(texto(tipo.naoUltimoNivel), edit);
    if (tipo.despesa == Despesa::Exigida && !conta->despesa)
        recusa(QStringLiteral("Conta contábil informado não é uma Conta de Despesa!"), edit);
    id.setValue(conta->codigo);
}

void TF_Grupo_Detalhe_Conta::resolveHistorico(const TipoContaGrupo& tipo)
{
    db::Field& id = campo(tipo.colunaHistorico);
    const QVariant codigo = campo(tipo.codigoHistorico).value();
    if (codigo.isNull()) {
        id.clear();
        return;
    }
    db::Query historico(m_conta.connection());
    historico.setSqlText(QStringLiteral("SELECT /*PRG # 1672*/ ID_HISTORICO FROM VALNA_FIS.HISTORICO\n"
                                        " WHERE CODIGO_HISTORICO = :CODIGO_HISTORICO"));
    vinculaNumero(historico, QStringLiteral("CODIGO_HISTORICO"), codigo);
    historico.open();
    if (historico.isEmpty())
        recusa(texto(tipo.historicoInvalido), *m_tipos.at(tipo.numero).historico.edit);
    id.setValue(historico.fieldByName(QStringLiteral("ID_HISTORICO")).value());
}
