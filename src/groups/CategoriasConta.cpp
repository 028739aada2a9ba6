/*
 * Edits the category lists of an account record, where a row pairs a document category with an
 * account and one row is shown at a time. The same class serves sales and entry categories; a
 * TipoCategorias supplies the tables, SQL, messages and flags that differ. Entering a list stores
 * the form's record first, because the rows carry its id. Leaving a field looks up its
 * description, posting validates the row and fills in the account code, and the handler after the
 * post writes it to the database. Abre() binds the list to the form's current record, so another
 * record needs another call.
 */
#include "groups/CategoriasConta.h"

#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AbaGrupo.h"
#include "groups/ChaveGrupo.h"
#include "groups/Controles.h"
#include "groups/ImagemPesquisa.h"
#include "groups/TF_Grupo_Detalhe_Conta.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

// The initializers are positional, so the closing flags follow the order in TipoCategorias: here
// the category must be active when posted and a refused account gets the focus, while the other
// three are off. The condition on ativa stands both in the lookup and in the check of a typed
// category; a change to one belongs in the other.
const TipoCategorias kCategoriasVenda{
    "Venda",
    "Venda por Categoria de Pedido",
    "VALNA_MAT.GRUPO_CONTA_VENDA_CATEGORIA",
    "V",
    "ID_GRUPO_CONTA_VENDA_CATEGORIA",
    "VALNA_MAT.SQ_GRUPO_CONTA_VENDA_CATEGORIA",
    "VALNA_VEN.CATEGORIA_PEDIDO",
    "P",
    "SEQUENCIAL_CATEGORIA_PEDIDO",
    "SELECT Sequencial_Categoria_Pedido \"Código\", DESCRICAO \"Descrição\"\n"
    "  FROM VALNA_VEN.Categoria_Pedido\n"
    " WHERE ativa = 1\n"
    " ORDER BY Descricao",
    " ativa = 1 ",
    "Categoria Informada não está Ativa!",
    "É necessário preencher a categoria de Pedido!",
    true,
    false,
    true,
    false,
    false,
};

// The lookup leaves out the categories the record already has; a typed one is not compared.
const TipoCategorias kCategoriasEntrada{
    "Entrada",
    "Estoque por Categoria de Entrada",
    "VALNA_MAT.GRUPO_CONTA_ESTOQUE_CATEGORIA",
    "GC",
    "ID_GRUPO_CONTA_EST_CATEGORIA",
    "VALNA_MAT.SQ_GRUPO_CONTA_EST_CATEGORIA",
    "VALNA_MAT.CATEGORIA_NOTA_ENTRADA",
    "CN",
    "SEQUENCIAL_CATEGORIA_ENTRADA",
    "SELECT C.Sequencial_Categoria_entrada \"Código\", C.DESCRICAO \"Descrição\"\n"
    "  FROM VALNA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
    " WHERE NOT EXISTS (SELECT 1 FROM VALNA_MAT.GRUPO_CONTA_ESTOQUE_CATEGORIA G\n"
    "                    WHERE G.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "                      AND G.ID_GRUPO_CONTA_CONTABIL = :ID_GRUPO_CONTA_CONTABIL)\n"
    " ORDER BY C.Descricao",
    "",
    "Categoria Informada não Cadastrada no Sistema!",
    "É necessário preencher a categoria Nota Entrada!",
    false,
    true,
    false,
    true,
    true,
};

namespace {

// One name with three uses: the key field of the form's main table, the column of the rows that
// refers to it, and the query parameter.
const char* const kRegistro = "ID_GRUPO_CONTA_CONTABIL";

QString latin(const char* s) { return QString::fromLatin1(s); }
// For texts with accents: titles, labels, messages and the lookup SQL, whose column aliases are
// accented too.
QString utf8(const char* s) { return QString::fromUtf8(s); }

bool podeFocar(const QWidget* w) { return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; }

// Said, with the focus put where the user must act (when given), and what caused it stops.
[[noreturn]] void recusa(const QString& texto, QWidget* foco)
{
    ui::error(QStringLiteral("Erro"), texto);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
    // The user has already been told, so the exception only has to stop the caller.
    throw ui::SilentAbort();
}

QStringList selectCategorias(const TipoCategorias& t)
{
    // For the sales list this gives P.DESCRICAO as DESCRICAO_CATEGORIA and V.* for the stored
    // columns. The tables are joined by equality in the WHERE, so a row whose account or category
    // does not exist is not listed.
    return {QStringLiteral("SELECT C.DESCRICAO DESCRICAO_CONTA_CONTABIL, C.CONTA, %1.DESCRICAO DESCRICAO_CATEGORIA, %2.*")
                .arg(latin(t.aliasCategoria), latin(t.alias)),
            QStringLiteral("  FROM VALNA_FIS.CONTA_CONTABIL C, %1 %2, %3 %4")
                .arg(latin(t.tabelaCategoria), latin(t.aliasCategoria), latin(t.tabela), latin(t.alias)),
            QStringLiteral(" WHERE C.CODIGO_CONTA_CONTABIL = %1.CODIGO_CONTA_CONTABIL").arg(latin(t.alias)),
            QStringLiteral("   AND %1.%3 = %2.%3").arg(latin(t.aliasCategoria), latin(t.alias), latin(t.colunaCategoria)),
            QStringLiteral("   AND %1.ID_GRUPO_CONTA_CONTABIL = :ID_GRUPO_CONTA_CONTABIL").arg(latin(t.alias))};
}

// The stored columns of a row, in the order the statements list them.
QStringList colunas(const TipoCategorias& t)
{
    return {latin(t.chave), latin(kRegistro), latin(t.colunaCategoria), QStringLiteral("CODIGO_CONTA_CONTABIL")};
}

void vinculaRegistro(db::Query& q, const QVariant& id)
{
    // The parameter may be absent: the sales lookup does not use it, and then nothing is bound.
    if (db::Param* p = q.findParam(latin(kRegistro))) {
        p->setDataType(db::FieldType::Float);
        p->setValue(id);
    }
}

} // namespace

CategoriasConta::CategoriasConta(const TipoCategorias& tipo, TF_Grupo_Detalhe_Conta& form,
                                 db::Connection& connection, QWidget* parent)
    : QGroupBox(utf8(tipo.titulo), parent), Q_Categoria(connection, this), m_tipo(tipo), m_form(form)
{
    setObjectName(nomeDe("Categorias"));
    criaConsulta();

    // criaLinha assigns Categoria and ImgCategoria through its reference parameters, so the
    // handlers below can only be attached after it.
    QWidget* categoria = criaLinha("Categoria", Categoria, m_tipo.colunaCategoria, "DESCRICAO_CATEGORIA",
                                   ImgCategoria, "Categoria");
    QWidget* conta = criaLinha("Conta Contábil", Conta, "CONTA", "DESCRICAO_CONTA_CONTABIL", ImgConta, "Conta");
    Categoria->onExit = [this] { CategoriaExit(); };
    Conta->onExit = [this] { ContaExit(); };
    LigaPesquisa(*Categoria, *ImgCategoria, *this, [this] { PesquisaCategoria(); });
    LigaPesquisa(*Conta, *ImgConta, *this, [this] { PesquisaConta(); });

    // Glyph buttons, which take no focus: pressing them leaves no field.
    auto botao = [this](const char* prefixo, const QString& glifo, const QString& dica, void (CategoriasConta::*acao)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(nomeDe(prefixo));
        b->setText(glifo);
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        // A refusal is an exception, and Qt does not support exceptions leaving a slot; the guard
        // keeps it from reaching the event loop.
        connect(b, &QToolButton::clicked, this, ui::guarded(this, [this, acao] { (this->*acao)(); }));
        return b;
    };
    Adiciona = botao("Adiciona", QStringLiteral("+"), QStringLiteral("Adiciona"), &CategoriasConta::Novo);
    Exclui = botao("Exclui", QStringLiteral("−"), QStringLiteral("Exclui"), &CategoriasConta::ExcluiClick);
    // Creates m_rolagem, so it must run before the layout below takes it.
    criaRolagem();

    auto* campos = new QVBoxLayout;
    campos->addWidget(categoria);
    campos->addWidget(conta);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(Adiciona);
    botoes->addWidget(Exclui);
    botoes->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(campos, 1);
    layout->addWidget(m_rolagem);
    layout->addLayout(botoes);

    // This signal reports focus changes in the whole application; FocoMudou picks out those that
    // concern the list.
    connect(qApp, &QApplication::focusChanged, this, &CategoriasConta::FocoMudou);
}

// Keeps the object names of the two lists apart: "Adiciona" becomes AdicionaVenda in one and
// AdicionaEntrada in the other.
QString CategoriasConta::nomeDe(const char* prefixo) const { return latin(prefixo) + latin(m_tipo.nome); }

QWidget* CategoriasConta::criaLinha(const char* rotulo, ui::DBEdit*& edit, const char* campo, const char* descricao,
                                    QToolButton*& imagem, const char* prefixo)
{
    auto* linha = new QWidget(this);
    // With the prefix "Categoria" in the sales list, the controls are named DBEditCategoriaVenda,
    // ImgCategoriaVenda and DBTextCategoriaVenda.
    const QByteArray nome = nomeDe(prefixo).toLatin1();
    edit = EditCampo(QByteArray("DBEdit").append(nome).constData(), Q_Categoria, campo, 80, linha);
    imagem = new ImagemPesquisa(QByteArray("Img").append(nome).constData(), linha);
    auto* texto = TextoCampo(QByteArray("DBText").append(nome).constData(), Q_Categoria, descricao, linha);
    auto* legenda = Rotulo(utf8(rotulo), linha);
    legenda->setMinimumWidth(100);
    auto* layout = Linha({legenda, edit, imagem, texto});
    layout->setContentsMargins(0, 0, 0, 0);
    linha->setLayout(layout);
    return linha;
}

void CategoriasConta::criaConsulta()
{
    Q_Categoria.setObjectName(nomeDe("Q_Categoria"));
    Q_Categoria.setSql(selectCategorias(m_tipo));
    const QString tabela = latin(m_tipo.tabela);
    const QString chave = latin(m_tipo.chave);
    QStringList valores, atribuicoes;
    // Each column name doubles as its parameter name: CODIGO_CONTA_CONTABIL yields
    // :CODIGO_CONTA_CONTABIL for the insert and CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL for
    // the update. The names in colunas() must therefore match the fields of the select.
    for (const QString& c : colunas(m_tipo)) {
        valores << QLatin1Char(':') + c;
        atribuicoes << QStringLiteral("%1 = :%1").arg(c);
    }
    Upd_Categoria.insertSql = {QStringLiteral("INSERT INTO %1").arg(tabela),
                               QStringLiteral("  (%1)").arg(colunas(m_tipo).join(QStringLiteral(", "))),
                               QStringLiteral("VALUES (%1)").arg(valores.join(QStringLiteral(", ")))};
    // The update assigns the key column as well, so the row is found by the key's old value.
    Upd_Categoria.modifySql = {QStringLiteral("UPDATE %1").arg(tabela),
                               QStringLiteral("   SET %1").arg(atribuicoes.join(QStringLiteral(", "))),
                               QStringLiteral(" WHERE %1 = :OLD_%1").arg(chave)};
    Upd_Categoria.deleteSql = {QStringLiteral("DELETE FROM %1").arg(tabela),
                               QStringLiteral(" WHERE %1 = :OLD_%1").arg(chave)};
    Q_Categoria.setUpdateObject(&Upd_Categoria);

    // A new row gets its id and its link to the record at once, before the user types. vazia()
    // therefore cannot count these two fields, and a row later dropped leaves its sequence number
    // unused.
    Q_Categoria.afterInsert = [this](db::Query&) {
        campo(m_tipo.chave).setAsFloat(ProximaSequencia(latin(m_tipo.sequencia)));
        campo(kRegistro).setValue(m_form.MainTable->fieldByName(latin(kRegistro)).value());
    };
    Q_Categoria.beforePost = [this](db::Query&) { BeforePost(); };
    Q_Categoria.afterPost = [this](db::Query&) { AfterPost(); };
}

// The panel shows one row; the bar scrolls through them.
void CategoriasConta::criaRolagem()
{
    m_rolagem = new QScrollBar(Qt::Vertical, this);
    m_rolagem->setObjectName(nomeDe("Rolagem"));
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    auto acompanha = [this] {
        // Without the blocker, setRange and setValue could emit valueChanged, which would post the
        // row and move the query while the bar is only following it.
        const QSignalBlocker bloqueio(m_rolagem);
        const bool aberta = Q_Categoria.isActive();
        // Rows count from zero: five rows give a range of 0 to 4. An empty or closed query gives 0
        // to 0, and a negative row number is raised to 0.
        m_rolagem->setRange(0, aberta ? std::max(Q_Categoria.recordCount() - 1, 0) : 0);
        m_rolagem->setValue(aberta ? std::max(Q_Categoria.recNo(), 0) : 0);
    };
    connect(&Q_Categoria, &db::Query::opened, this, acompanha);
    connect(&Q_Categoria, &db::Query::rowsReset, this, acompanha);
    connect(&Q_Categoria, &db::Query::currentChanged, this, acompanha);
    // Moving to another row posts the one in editing; a refused row keeps its place.
    connect(m_rolagem, &QScrollBar::valueChanged, this, [this, acompanha](int linha) {
        ui::guard(this, [&] {
            // Throws when the row is refused, which skips the move. acompanha then runs outside
            // the guard in either case and sets the bar to the row the query is really on.
            Grava();
            Q_Categoria.setRecNo(linha);
        });
        acompanha();
    });
}

// Rows are written at once and entering a list stores the record: a user who may not update
// the record only reads its lists.
void CategoriasConta::Abre()
{
    for (ui::DBEdit* e : {Categoria, Conta})
        e->setReadOnly(m_form.NO_Update);
    for (QToolButton* b : {ImgCategoria, ImgConta})
        b->setEnabled(!m_form.NO_Update);
    // The parameter is bound while the query is closed; opening it again reads the rows of the new
    // record.
    Q_Categoria.close();
    vinculaRegistro(Q_Categoria, m_form.MainTable->fieldByName(latin(kRegistro)).value());
    Q_Categoria.open();
}

db::Field& CategoriasConta::campo(const char* nome) { return Q_Categoria.fieldByName(latin(nome)); }

bool CategoriasConta::editando() const
{
    return Q_Categoria.state() == db::Query::State::Insert || Q_Categoria.state() == db::Query::State::Edit;
}

// Looks only at what the user fills in. The row's id and record id are set on insert and would
// make any new row seem filled.
bool CategoriasConta::vazia() { return campo(m_tipo.colunaCategoria).isNull() && campo("CONTA").isNull(); }

// --- the account record first

// Only the focus within this form counts: a lookup dialog taking it is not leaving the list. A
// field that refuses and takes the focus back never left it, so its return is no entering.
void CategoriasConta::FocoMudou(QWidget*, QWidget* agora)
{
    // Returning here leaves m_dentro untouched, so coming back from a lookup or another
    // application does not count as entering again.
    if (!agora || agora->window() != window())
        return;
    // Worked out before m_dentro is overwritten on the next line; it is true only on the step from
    // outside to inside.
    const bool entrando = isAncestorOf(agora) && !m_dentro;
    m_dentro = isAncestorOf(agora);
    if (!m_dentro || m_form.NO_Update)
        return;
    ui::guard(this, [&] {
        if (entrando) {
            GravaRegistroEmEdicao(m_form);   // the rows refer to the record as stored
            // Entering a list without rows starts none; only a row that already has a category
            // goes into editing.
            if (!Q_Categoria.isEmpty() && !campo(m_tipo.colunaCategoria).isNull())
                Q_Categoria.edit();
        }
        if (auto* edit = qobject_cast<ui::DBEdit*>(agora); edit && !edit->text().isEmpty())
            Q_Categoria.edit();
    });
}

// --- rows

void CategoriasConta::Edita()
{
    if (!editando())
        Q_Categoria.edit();   // an empty list starts a new row
}

void CategoriasConta::Novo()
{
    // The button takes no focus, so it can be pressed while the focus is outside the list and
    // FocoMudou has not yet saved the record.
    GravaRegistroEmEdicao(m_form);
    if (m_tipo.focaCategoriaAoAdicionar)
        Categoria->setFocus(Qt::OtherFocusReason);
    // Comes after the focus change, so that a field being left finishes with the old row before
    // the new one starts.
    Q_Categoria.insert();
}

void CategoriasConta::PesquisaCategoria()
{
    // A row already in editing is kept. Otherwise the choice replaces the category of the current
    // row, or starts a new row when there is none.
    if (!editando()) {
        if (!Q_Categoria.isEmpty() && !campo(m_tipo.colunaCategoria).isNull())
            Q_Categoria.edit();
        else
            Q_Categoria.insert();
    }
    Categoria->setFocus(Qt::OtherFocusReason);
    // The field being left refused and kept the focus: the lookup is given up.
    if (QApplication::focusWidget() != Categoria)
        return;
    const QVariant id = m_form.MainTable->fieldByName(latin(kRegistro)).value();
    // The callback supplies the record id the entry lookup needs to leave out categories already
    // used; for the sales lookup it finds no parameter and does nothing.
    Categoria->setFromLookup(F_PesquisaGlobal2->Open(utf8(m_tipo.pesquisa), 1, 2, 1, pgWordSearch,
                                                     [id](db::Query& q) { vinculaRegistro(q, id); }));
}

void CategoriasConta::PesquisaConta()
{
    Edita();
    m_form.PesquisaConta(*Conta);
}

void CategoriasConta::CategoriaExit()
{
    db::Field& categoria = campo(m_tipo.colunaCategoria);
    // An empty category may be left freely; a row that has an account but no category is refused
    // only on posting.
    if (!editando() || categoria.isNull())
        return;
    // For sales categories the extra condition makes an inactive category come back null, so it is
    // refused just like an unknown one.
    const QVariant descricao = BuscaValor(latin(m_tipo.tabelaCategoria), QStringLiteral("DESCRICAO"),
                                          latin(m_tipo.colunaCategoria), categoria.value(),
                                          latin(m_tipo.condicaoCategoria));
    if (descricao.isNull())
        recusa(utf8(m_tipo.categoriaRecusada), Categoria);
    // For display only: the description is not among the stored columns, so it is never written.
    campo("DESCRICAO_CATEGORIA").setValue(descricao);
    if (m_tipo.focaContaAposCategoria)
        Conta->setFocus(Qt::OtherFocusReason);
}

// A doubtful account is told about and keeps the focus; posting refuses it.
void CategoriasConta::ContaExit()
{
    const QVariant numero = campo("CONTA").value();
    if (!editando() || numero.isNull())
        return;
    const auto conta = m_form.contaDaEmpresa(numero);
    // An unknown account just blanks the description here, without a message; BeforePost is what
    // refuses it.
    campo("DESCRICAO_CONTA_CONTABIL").setValue(conta ? conta->descricao : QVariant(QString()));
    if (conta && conta->possuiFilhos) {
        ui::error(QStringLiteral("Erro"), QStringLiteral("A conta informada não é do último nível !"));
        Conta->setFocus(Qt::OtherFocusReason);
    }
}

void CategoriasConta::BeforePost()
{
    // The account is checked first, then whether the category is active, then that neither is
    // given without the other. Any refusal throws, so the row is not posted and stays in editing.
    const QVariant numero = campo("CONTA").value();
    QWidget* focoConta = m_tipo.focaContaRecusada ? Conta : nullptr;
    if (!numero.isNull()) {
        const auto conta = m_form.contaDaEmpresa(numero);
        if (!conta)
            recusa(QStringLiteral("Conta Estoque inválida !"), focoConta);
        if (conta->possuiFilhos)
            recusa(QStringLiteral("Conta Estoque não é do último nível !"), focoConta);
        // The user types CONTA, but the row stores CODIGO_CONTA_CONTABIL. This is where the typed
        // number becomes the stored code.
        campo("CODIGO_CONTA_CONTABIL").setValue(conta->codigo);
    }
    db::Field& categoria = campo(m_tipo.colunaCategoria);
    if (m_tipo.categoriaAtiva && !CategoriaPedidoAtiva(categoria.asFloat())) {
        // The inactive category is removed from the row, so posting again unchanged does not bring
        // it back.
        categoria.clear();
        if (podeFocar(Categoria))
            Categoria->setFocus(Qt::OtherFocusReason);
        throw ui::SilentAbort();
    }
    // When both are empty neither of these two tests applies; AfterPost discards such a row.
    if (!categoria.isNull() && numero.isNull())
        recusa(QStringLiteral("É necessário preencher a conta contábil!"), Conta);
    if (categoria.isNull() && !numero.isNull())
        recusa(utf8(m_tipo.faltaCategoria), Categoria);
}

// A row left empty is never written; any other is written at once.
void CategoriasConta::AfterPost()
{
    // Posting only changes the query's own rows, so an empty one can still be dropped here before
    // anything reaches the database.
    if (vazia())
        Q_Categoria.cancelUpdates();
    else
        GravaLista(Q_Categoria);
}

// What the focused field of the list holds goes into the row before it is posted.
void CategoriasConta::EscreveCampo()
{
    // The scroll bar and the buttons take no focus, so using them does not leave the field, and
    // its typed text would otherwise miss the post.
    if (auto* edit = qobject_cast<ui::DBEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        edit->checkExit();
}

void CategoriasConta::Grava()
{
    EscreveCampo();
    Q_Categoria.post();
}

void CategoriasConta::ExcluiClick()
{
    if (!ui::confirm(QStringLiteral("Confirmação"), QStringLiteral("Deseja excluir registro?")))
        return;
    // Only the entry list does this; in the sales list a row in editing is deleted without being
    // posted.
    if (m_tipo.gravaAntesDeExcluir && editando()) {
        // A new row left empty goes with its post: there is nothing more to delete.
        EscreveCampo();
        // Must be read after the field's text is in the row and before the post, since AfterPost
        // cancels an empty row and the state is lost.
        const bool descartada = Q_Categoria.state() == db::Query::State::Insert && vazia();
        Q_Categoria.post();
        // Going on would delete whichever row became current after the empty one was dropped.
        if (descartada)
            return;
    }
    if (Q_Categoria.isEmpty())
        return;
    Q_Categoria.deleteRecord();   // a row still being inserted is only dropped
    GravaLista(Q_Categoria);
}
