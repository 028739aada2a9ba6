#include "groups/TF_Grupo_Detalhe_Transferencia.h"

#include "framework/TF_PesquisaGlobal.h"
#include "groups/Controles.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QGridLayout>
#include <QToolButton>
#include <functional>
#include <tuple>

namespace {

// A code field of the row with the description the list shows for it: where the description
// is read and which statement its lookup lists.
struct Codigo {
    const char* campo;
    const char* descricao;
    const char* tabela;
    const char* coluna;
    const char* chave;
    const char* condicao;
    const char* pesquisa;
};

const Codigo kEmpresa = {
    .campo = "CODIGO_EMPRESA",
    .descricao = "DESCRICAO_EMPRESA",
    .tabela = "VALNA_FIS.EMPRESA",
    .coluna = "RAZAO_SOCIAL",
    .chave = "CODIGO_EMPRESA",
    .condicao = "",
    // Every company, also those the user may not work in.
    .pesquisa = "select /* PRG # 8073 */ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Descrição\"\n"
                "  from VALNA_FIS.EMPRESA E\n"
                " where E.RAZAO_SOCIAL like :wordsearch",
};

const Codigo kCategoria = {
    .campo = "CATEGORIA_SAIDA",
    .descricao = "DESCRICAO_CATEGORIA",
    .tabela = "VALNA_VEN.CATEGORIA_PEDIDO",
    .coluna = "DESCRICAO",
    .chave = "SEQUENCIAL_CATEGORIA_PEDIDO",
    .condicao = " ativa = 1 ",   // an inactive category reads as no category
    .pesquisa = "select /* PRG # 8073 */ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\"\n"
                "  from VALNA_VEN.CATEGORIA_PEDIDO C\n"
                " where C.DESCRICAO like :wordsearch\n"
                "   and c.ativa = 1",
};

const Codigo kTransportadora = {
    .campo = "SEQUENCIAL_TRANSPORTADORA",
    .descricao = "DESCRICAO_TRANSPORTADORA",
    .tabela = "VALNA_VEN.TRANSPORTADORA",
    .coluna = "RAZAO_SOCIAL",
    .chave = "SEQUENCIAL_TRANSPORTADORA",
    .condicao = "",
    .pesquisa = "select /* PRG # 8073 */ T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Razão Social\"\n"
                "  from VALNA_VEN.TRANSPORTADORA T\n"
                "  join VALNA_VEN.V_ENTIDADE E on T.ID_ENTIDADE = E.ID_ENTIDADE\n"
                " where T.RAZAO_SOCIAL like :wordsearch",
};

QString texto(const char* s) { return QString::fromUtf8(s); }

// The search dialog lists the line's statement, narrowed by the word typed; the chosen row's
// code, or null when the user gave up.
QVariant pesquisa(const Codigo& codigo)
{
    F_PesquisaGlobal->Query.setSqlText(texto(codigo.pesquisa));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// The description of the code the row holds; empty when nothing matches.
void descreve(db::Query& q, const Codigo& c)
{
    q.fieldByName(texto(c.descricao))
        .setValue(BuscaValor(texto(c.tabela), texto(c.coluna), texto(c.chave), q.fieldByName(texto(c.campo)).value(),
                             texto(c.condicao)));
}

} // namespace

TF_Grupo_Detalhe_Transferencia::TF_Grupo_Detalhe_Transferencia(db::Query& transferencia, QWidget* parent)
    : TF_DetailGrid5(parent), m_transferencia(transferencia)
{
    setObjectName(QStringLiteral("F_Grupo_Detalhe_Transferencia"));
    setWindowTitle(QStringLiteral("Transferências  Detalhe"));

    auto* grade = new QGridLayout;
    const auto linha = [&](const QString& rotulo, const Codigo& c, const char* edit, const char* botao,
                           const char* descricao, std::function<void()> saida) {
        auto* e = EditCampo(edit, transferencia, c.campo, 70, this);
        auto* b = BotaoPesquisa(botao, this);
        auto* d = TextoCampo(descricao, transferencia, c.descricao, this);
        d->setMinimumWidth(320);
        e->onExit = std::move(saida);
        LigaPesquisa(*e, *b, *this, [e, &c] { e->setFromLookup(pesquisa(c)); });
        const int posicao = grade->rowCount();
        grade->addWidget(Rotulo(rotulo, this), posicao, 0);
        grade->addLayout(Linha({e, b, d}), posicao, 1);
        return std::tuple{e, b, d};
    };
    std::tie(DBEdit1, b_Empresa, DBText1) = linha(QStringLiteral("Empresa"), kEmpresa, "DBEdit1", "b_Empresa",
                                                  "DBText1", [this] { descreve(m_transferencia, kEmpresa); });
    std::tie(DBEdit2, b_Categoria, DBText2) = linha(QStringLiteral("Categoria"), kCategoria, "DBEdit2", "b_Categoria",
                                                    "DBText2", [this] { descreve(m_transferencia, kCategoria); });
    std::tie(DBEdit3, b_Transportadora, DBText3) = linha(QStringLiteral("Transportadora"), kTransportadora, "DBEdit3",
                                                         "b_Transportadora", "DBText3", [this] { DBEdit3Exit(); });
    grade->setColumnStretch(1, 1);
    clientLayout()->addLayout(grade);
    clientLayout()->addStretch();

    FirstTabField = DBEdit1;
}

// A carrier not on file is let through here; the save refuses it.
void TF_Grupo_Detalhe_Transferencia::DBEdit3Exit()
{
    descreve(m_transferencia, kTransportadora);
    if (m_transferencia.fieldByName(texto(kTransportadora.descricao)).asString().isEmpty())
        return;
    VerificaEntidadeTransportadora(m_transferencia.fieldByName(texto(kTransportadora.campo)).value());
}

void TF_Grupo_Detalhe_Transferencia::VerificaEntidadeTransportadora(const QVariant& transportadora)
{
    const QVariant entidade = BuscaValor(QStringLiteral("VALNA_VEN.TRANSPORTADORA"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), transportadora);
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) != 0)
        return;
    ui::error(QStringLiteral("Erro"), QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. "
                                                     "Verificar o Cadastro de Entidades! "));
    throw ui::SilentAbort();
}
