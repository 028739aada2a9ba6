/*
 * Edits the category rows of an account record one at a time, with table names, statements and
 * behaviour switches taken from a CategoryList. Focus coming into the list stores the record
 * first, because the rows carry its key. Leaving a field looks up its description, and a post runs
 * through Q_CategoriaBeforePost(), which checks the pair and finds the account's id, then
 * Q_CategoriaAfterPost(), which writes the row or drops an empty one. The scroll bar and save()
 * rely on that path, and refusals travel as exceptions that stop the remaining steps.
 */
#include "groups/AccountCategories.h"

#include "db/TableWrites.h"
#include "framework/DetailForm.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/AccountRules.h"
#include "groups/CompanyAccounts.h"
#include "groups/Controls.h"
#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "groups/LookupImage.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/Captions.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"
#include "ui/Guard.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

namespace groups {

// The values are matched to the members by position. The five flags at the end say that the
// category must still be active on posting and that a refused account gets the focus, with the
// other three off. The condition ativa = 1 stands twice: in the lookup it limits what is offered,
// and as categoryCondition it is what CategoriaExit() demands of a typed code.
const CategoryList kSalesCategories{
    "Venda",
    QT_TRANSLATE_NOOP("groups::AccountCategories", "Venda por Categoria de Pedido"),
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
    QT_TRANSLATE_NOOP("groups::AccountCategories", "Categoria Informada não está Ativa!"),
    QT_TRANSLATE_NOOP("groups::AccountCategories", "É necessário preencher a categoria de Pedido!"),
    true,
    false,
    true,
    false,
    false,
};

// The lookup leaves out the categories the record already has; a typed one is not compared.
const CategoryList kEntryCategories{
    "Entrada",
    QT_TRANSLATE_NOOP("groups::AccountCategories", "Estoque por Categoria de Entrada"),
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
    QT_TRANSLATE_NOOP("groups::AccountCategories", "Categoria Informada não Cadastrada no Sistema!"),
    QT_TRANSLATE_NOOP("groups::AccountCategories", "É necessário preencher a categoria Nota Entrada!"),
    false,
    true,
    false,
    true,
    true,
};

namespace {

const char* const kRecordKey = "ID_GRUPO_CONTA_CONTABIL";

QString latin(const char* s) { return QString::fromLatin1(s); }
QString utf8(const char* s) { return QString::fromUtf8(s); }

bool canTakeFocus(const QWidget* w) { return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; }


// For the sales list the category join reads P.SEQUENCIAL_CATEGORIA_PEDIDO =
// V.SEQUENCIAL_CATEGORIA_PEDIDO, and V.* brings the stored columns. The joins are inner ones, so a
// row whose account or category has no match is not listed.
QStringList selectStatement(const CategoryList& t)
{
    return {QStringLiteral("SELECT C.DESCRICAO DESCRICAO_CONTA_CONTABIL, C.CONTA, %1.DESCRICAO DESCRICAO_CATEGORIA, %2.*")
                .arg(latin(t.categoryAlias), latin(t.alias)),
            QStringLiteral("  FROM VALNA_FIS.CONTA_CONTABIL C, %1 %2, %3 %4")
                .arg(latin(t.categoryTable), latin(t.categoryAlias), latin(t.table), latin(t.alias)),
            QStringLiteral(" WHERE C.CODIGO_CONTA_CONTABIL = %1.CODIGO_CONTA_CONTABIL").arg(latin(t.alias)),
            QStringLiteral("   AND %1.%3 = %2.%3").arg(latin(t.categoryAlias), latin(t.alias), latin(t.categoryColumn)),
            QStringLiteral("   AND %1.ID_GRUPO_CONTA_CONTABIL = :ID_GRUPO_CONTA_CONTABIL").arg(latin(t.alias))};
}

// The stored columns of a row, in the order the statements list them.
QStringList storedColumns(const CategoryList& t)
{
    // CONTA and both descriptions come from the joined tables and must stay out of the write
    // statements; the account is stored through CODIGO_CONTA_CONTABIL, which
    // Q_CategoriaBeforePost() fills in.
    return {latin(t.key), latin(kRecordKey), latin(t.categoryColumn), QStringLiteral("CODIGO_CONTA_CONTABIL")};
}

// Used for the list and for the category lookup; the sales lookup has no such parameter, so a null
// one is simply passed over.
void bindRecord(db::Query& q, const QVariant& id)
{
    if (db::Param* p = q.findParam(latin(kRecordKey))) {
        p->setDataType(db::FieldType::Float);
        p->setValue(id);
    }
}

} // namespace

AccountCategories::AccountCategories(const CategoryList& list, framework::DetailForm& form, CompanyAccounts& accounts,
                                     db::Connection& connection, QWidget* parent)
    : QGroupBox(parent),
      Q_Categoria(connection, this),
      m_list(list),
      m_form(form),
      m_accounts(accounts)
{
    setObjectName(objectNameOf("Categorias"));
    m_captions = new ui::Captions(staticMetaObject.className(), this);
    m_captions->title(this, m_list.title);
    createQuery();

    QWidget* categoria = createRow(QT_TR_NOOP("Categoria"), Categoria, m_list.categoryColumn, "DESCRICAO_CATEGORIA",
                                   ImgCategoria, "Categoria");
    QWidget* conta = createRow(QT_TR_NOOP("Conta Contábil"), Conta, "CONTA", "DESCRICAO_CONTA_CONTABIL", ImgConta, "Conta");
    Categoria->onExit = [this] { CategoriaExit(); };
    Conta->onExit = [this] { ContaExit(); };
    connectLookup(*Categoria, *ImgCategoria, *this, [this] { lookUpCategory(); });
    connectLookup(*Conta, *ImgConta, *this, [this] { lookUpAccount(); });

    // Glyph buttons, which take no focus: pressing them leaves no field.
    auto botao = [this](const char* prefixo, const QString& glifo, const char* dica, void (AccountCategories::*acao)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectNameOf(prefixo));
        b->setText(glifo);
        m_captions->toolTip(b, dica);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, ui::guarded(this, [this, acao] { (this->*acao)(); }));
        return b;
    };
    Adiciona = botao("Adiciona", QStringLiteral("+"), QT_TR_NOOP("Adiciona"), &AccountCategories::appendRow);
    Exclui = botao("Exclui", QStringLiteral("−"), QT_TR_NOOP("Exclui"), &AccountCategories::ExcluiClick);
    createScrollBar();

    auto* campos = new QVBoxLayout;
    campos->addWidget(categoria);
    campos->addWidget(conta);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(Adiciona);
    botoes->addWidget(Exclui);
    botoes->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(campos, 1);
    layout->addWidget(m_scrollBar);
    layout->addLayout(botoes);

    connect(qApp, &QApplication::focusChanged, this, &AccountCategories::focusChanged);
}

void AccountCategories::followInTabOrder(QWidget* previous)
{
    setTabOrder(previous, Categoria);
    setTabOrder(Categoria, Conta);
}

// With the sales list Q_Categoria becomes Q_CategoriaVenda, which keeps the controls of the two
// lists apart by name.
QString AccountCategories::objectNameOf(const char* prefixo) const { return latin(prefixo) + latin(m_list.name); }

// edit and imagem are references to the members, so this call is what sets Categoria, Conta and
// their lookup buttons; the constructor may use those only afterwards. For the sales category the
// names come out as DBEditCategoriaVenda, ImgCategoriaVenda and DBTextCategoriaVenda.
QWidget* AccountCategories::createRow(const char* rotulo, ui::DBEdit*& edit, const char* fieldName, const char* descricao,
                                     QToolButton*& imagem, const char* prefixo)
{
    auto* linha = new QWidget(this);
    const QByteArray nome = objectNameOf(prefixo).toLatin1();
    edit = fieldEdit(QByteArray("DBEdit").append(nome).constData(), Q_Categoria, fieldName, 80, linha);
    imagem = new LookupImage(QByteArray("Img").append(nome).constData(), linha);
    auto* texto = fieldText(QByteArray("DBText").append(nome).constData(), Q_Categoria, descricao, linha);
    QLabel* legenda = m_captions->label(rotulo, linha);
    legenda->setMinimumWidth(100);
    auto* layout = controlRow({legenda, edit, imagem, texto});
    layout->setContentsMargins(0, 0, 0, 0);
    linha->setLayout(layout);
    return linha;
}

void AccountCategories::createQuery()
{
    Q_Categoria.setObjectName(objectNameOf("Q_Categoria"));
    Q_Categoria.setSql(selectStatement(m_list));
    Upd_Categoria = db::TableWrites{.table = latin(m_list.table),
                                    .columns = db::TableWrites::columnsNamed(storedColumns(m_list)),
                                    .key = {{.name = latin(m_list.key)}}}
                        .statements();
    // Upd_Categoria is declared before Q_Categoria, so it is destroyed after the query that was
    // given its address.
    Q_Categoria.setUpdateObject(&Upd_Categoria);

    // A new row gets its id and the record's key at once, so isEmptyRow() looks only at the
    // category and the account to tell whether the user entered anything.
    Q_Categoria.afterInsert = [this](db::Query&) {
        field(m_list.key).setAsFloat(ProximaSequencia(latin(m_list.sequence)));
        field(kRecordKey).setValue(m_form.MainTable->fieldByName(latin(kRecordKey)).value());
    };
    Q_Categoria.beforePost = [this](db::Query&) { Q_CategoriaBeforePost(); };
    Q_Categoria.afterPost = [this](db::Query&) { Q_CategoriaAfterPost(); };
}

// The panel shows one row; the bar scrolls through them.
void AccountCategories::createScrollBar()
{
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(objectNameOf("Rolagem"));
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    auto acompanha = [this] {
        // Without the blocker, setRange() and setValue() could fire valueChanged, whose handler
        // saves the row and moves the query.
        const QSignalBlocker bloqueio(m_scrollBar);
        const bool aberta = Q_Categoria.isActive();
        // Rows count from 0: three rows give the range 0 to 2, while an empty or closed query
        // gives 0 to 0 instead of ending at -1.
        m_scrollBar->setRange(0, aberta ? std::max(Q_Categoria.recordCount() - 1, 0) : 0);
        m_scrollBar->setValue(aberta ? std::max(Q_Categoria.recNo(), 0) : 0);
    };
    connect(&Q_Categoria, &db::Query::opened, this, acompanha);
    connect(&Q_Categoria, &db::Query::rowsReset, this, acompanha);
    connect(&Q_Categoria, &db::Query::currentChanged, this, acompanha);
    // Moving to another row posts the one in editing; a refused row keeps its place.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this, acompanha](int linha) {
        ui::guard(this, [&] {
            save();
            Q_Categoria.setRecNo(linha);
        });
        // Stands outside the guard so that a save() that threw, leaving the query on its row,
        // still moves the bar back to that row.
        acompanha();
    });
}

// Rows are written at once and entering a list stores the record: a user who may not update
// the record only reads its lists.
void AccountCategories::reopen()
{
    for (ui::DBEdit* e : {Categoria, Conta})
        e->setReadOnly(m_form.NO_Update);
    for (QToolButton* b : {ImgCategoria, ImgConta})
        b->setEnabled(!m_form.NO_Update);
    Q_Categoria.close();
    bindRecord(Q_Categoria, m_form.MainTable->fieldByName(latin(kRecordKey)).value());
    Q_Categoria.open();
}

db::Field& AccountCategories::field(const char* nome) { return Q_Categoria.fieldByName(latin(nome)); }

bool AccountCategories::editing() const
{
    return Q_Categoria.state() == db::Query::State::Insert || Q_Categoria.state() == db::Query::State::Edit;
}

bool AccountCategories::isEmptyRow() { return field(m_list.categoryColumn).isNull() && field("CONTA").isNull(); }

// --- the account record first

// Only the focus within this form counts: a lookup dialog taking it is not leaving the list. A
// field that refuses and takes the focus back never left it, so its return is no entering.
void AccountCategories::focusChanged(QWidget*, QWidget* agora)
{
    // agora is null when the application loses the focus; m_focusInside then stays as it was, so
    // coming back does not store the record a second time.
    if (!agora || agora->window() != window())
        return;
    // Has to be worked out before m_focusInside is overwritten, or entering could not be told from
    // moving between fields.
    const bool entrando = isAncestorOf(agora) && !m_focusInside;
    m_focusInside = isAncestorOf(agora);
    if (!m_focusInside || m_form.NO_Update)
        return;
    ui::guard(this, [&] {
        if (entrando) {
            saveRecordInEditing(m_form);   // the rows refer to the record as stored
            // edit() on an empty list starts a new row, which focus alone must not do.
            if (!Q_Categoria.isEmpty() && !field(m_list.categoryColumn).isNull())
                Q_Categoria.edit();
        }
        if (auto* edit = qobject_cast<ui::DBEdit*>(agora); edit && !edit->text().isEmpty())
            Q_Categoria.edit();
    });
}

// --- rows

void AccountCategories::editRow()
{
    if (!editing())
        Q_Categoria.edit();   // an empty list starts a new row
}

void AccountCategories::appendRow()
{
    // The button takes no focus, so focusChanged() may not have stored the record yet.
    saveRecordInEditing(m_form);
    // Moving the focus before insert() lets the field being left run its exit check against the
    // old row.
    if (m_list.focusCategoryOnAdd)
        Categoria->setFocus(Qt::OtherFocusReason);
    Q_Categoria.insert();
}

void AccountCategories::lookUpCategory()
{
    if (!editing()) {
        if (!Q_Categoria.isEmpty() && !field(m_list.categoryColumn).isNull())
            Q_Categoria.edit();
        else
            Q_Categoria.insert();
    }
    Categoria->setFocus(Qt::OtherFocusReason);
    // The field being left refused and kept the focus: the lookup is given up.
    if (QApplication::focusWidget() != Categoria)
        return;
    const QVariant id = m_form.MainTable->fieldByName(latin(kRecordKey)).value();
    Categoria->setFromLookup(F_PesquisaGlobal2->Open(utf8(m_list.lookup), 1, 2, 1, pgWordSearch,
                                                     [id](db::Query& q) { bindRecord(q, id); }));
}

void AccountCategories::lookUpAccount()
{
    editRow();
    m_accounts.lookUpAccount(*Conta);
}

void AccountCategories::CategoriaExit()
{
    db::Field& categoria = field(m_list.categoryColumn);
    if (!editing() || categoria.isNull())
        return;
    // A null result covers both an unknown code and one failing categoryCondition, such as an
    // inactive sales category, so both get the same message.
    const QVariant descricao = BuscaValor(latin(m_list.categoryTable), QStringLiteral("DESCRICAO"),
                                          latin(m_list.categoryColumn), categoria.value(),
                                          latin(m_list.categoryCondition));
    if (descricao.isNull())
        ui::refuse(tr(m_list.categoryRefused), Categoria);
    field("DESCRICAO_CATEGORIA").setValue(descricao);
    if (m_list.focusAccountAfterCategory)
        Conta->setFocus(Qt::OtherFocusReason);
}

// A doubtful account is told about and keeps the focus; posting refuses it.
void AccountCategories::ContaExit()
{
    const QVariant numero = field("CONTA").value();
    if (!editing() || numero.isNull())
        return;
    const auto conta = m_accounts.companyAccount(numero);
    // An account not found empties the description, so the text of an earlier number does not stay
    // beside the new one.
    field("DESCRICAO_CONTA_CONTABIL").setValue(conta ? conta->description : QVariant(QString()));
    if (conta && conta->hasChildren) {
        ui::error(tr("Erro"), tr("A conta informada não é do último nível !"));
        Conta->setFocus(Qt::OtherFocusReason);
    }
}

// Refuses by throwing, which keeps the row in editing. The account is resolved first, then the
// sales category is checked, and last the pair: that check lets both filled or both empty pass,
// and an empty pair goes on to be dropped by Q_CategoriaAfterPost().
void AccountCategories::Q_CategoriaBeforePost()
{
    const QVariant numero = field("CONTA").value();
    QWidget* focoConta = m_list.focusRefusedAccount ? Conta : nullptr;
    if (!numero.isNull()) {
        try {
            field("CODIGO_CONTA_CONTABIL").setValue(categoryAccountId(m_accounts.companyAccount(numero)));
        } catch (const AccountRefused& e) {
            ui::refuse(e.message(), focoConta);
        }
    }
    db::Field& categoria = field(m_list.categoryColumn);
    // The flag is tested first, so the entry list skips this check. The refused code is cleared
    // before the throw, so the row stays open without it.
    if (m_list.activeOrderCategory && !CategoriaPedidoAtiva(categoria.asFloat())) {
        categoria.clear();
        if (canTakeFocus(Categoria))
            Categoria->setFocus(Qt::OtherFocusReason);
        throw ui::SilentAbort();
    }
    if (!categoria.isNull() && numero.isNull())
        ui::refuse(tr("É necessário preencher a conta contábil!"), Conta);
    if (categoria.isNull() && !numero.isNull())
        ui::refuse(tr(m_list.categoryMissing), Categoria);
}

// A row left empty is never written; any other is written at once.
void AccountCategories::Q_CategoriaAfterPost()
{
    // Each row is written as soon as it is posted, so the cache holds just this one when it is
    // cancelled.
    if (isEmptyRow())
        Q_Categoria.cancelUpdates();
    else
        writeListChange(Q_Categoria);
}

// What the focused field of the list holds goes into the row before it is posted.
void AccountCategories::writeFocusedField()
{
    // The scroll bar and the glyph buttons take no focus, so a press can find text in the field
    // that has not been through its exit check.
    if (auto* edit = qobject_cast<ui::DBEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        edit->checkExit();
}

void AccountCategories::save()
{
    writeFocusedField();
    Q_Categoria.post();
}

void AccountCategories::ExcluiClick()
{
    if (!ui::confirm(tr("Confirmação"), tr("Deseja excluir registro?")))
        return;
    // Just the entry list does this; in the sales list a row in editing goes without being posted
    // or checked.
    if (m_list.saveBeforeDeleting && editing()) {
        // A new row left empty goes with its post: there is nothing more to delete.
        writeFocusedField();
        // Must be read before post(), since the afterPost handler drops the empty row and the
        // query is then no longer on it. Deleting after that could take a stored row the user did
        // not choose.
        const bool descartada = Q_Categoria.state() == db::Query::State::Insert && isEmptyRow();
        Q_Categoria.post();
        if (descartada)
            return;
    }
    if (Q_Categoria.isEmpty())
        return;
    Q_Categoria.deleteRecord();   // a row still being inserted is only dropped
    writeListChange(Q_Categoria);
}

} // namespace groups
