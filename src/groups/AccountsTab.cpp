/*
 * Lists the accounts and histories a group has for each company and runs the add, modify, delete
 * and copy commands on that list. One query is shared by the grid and by the detail subform: its
 * SELECT is generated from kAccountKinds and its writes from a single description of the stored
 * columns. Adding and modifying first save the group in editing, then hand the query to the
 * subform, which resolves the accounts just before a post. reopen() reads the list for the main
 * table's current group and decides again whether copying is enabled.
 */
#include "groups/AccountsTab.h"

#include "db/TableWrites.h"
#include "framework/DetailForm.h"
#include "groups/AccountKinds.h"
#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "groups/TF_Grupo_CopiaConta.h"
#include "groups/TF_Grupo_Detalhe_Conta.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Refusal.h"
#include "ui/Ui.h"

#include <QAction>
#include <QToolButton>

namespace groups {
namespace {

// Meant for column names and SQL. The titles contain accented UTF-8 text, such as "Saída", which
// fromLatin1 would garble, so they do not pass through here.
QString latin(const char* s) { return QString::fromLatin1(s); }

// The account numbers the list shows, with their titles.
const std::pair<const char*, const char*> kListColumns[] = {
    {"NR_CONTA_ESTOQUE", QT_TRANSLATE_NOOP("groups::AccountsTab", "Estoque")},          {"NR_CONTA_DEVVENDA", QT_TRANSLATE_NOOP("groups::AccountsTab", "Dev. Venda")},
    {"NR_CONTA_DEVCOMPRA", QT_TRANSLATE_NOOP("groups::AccountsTab", "Dev. Compra")},    {"NR_CONTA_VENDA", QT_TRANSLATE_NOOP("groups::AccountsTab", "Venda")},
    {"NR_CONTA_CUSTO", QT_TRANSLATE_NOOP("groups::AccountsTab", "Custo")},              {"NR_CONTA_TREXPEDIDA", QT_TRANSLATE_NOOP("groups::AccountsTab", "Tr. Expedida")},
    {"NR_CONTA_TRRECEBIDA", QT_TRANSLATE_NOOP("groups::AccountsTab", "Tr. Recebida")},  {"NR_CONTA_ACERTO_BAL_ENT", QT_TRANSLATE_NOOP("groups::AccountsTab", "Acerto Entr.")},
    {"NR_CONTA_ACERTO_BAL_SAIDA", QT_TRANSLATE_NOOP("groups::AccountsTab", "Acerto Saída")}};

// The record's columns as stored, in the order the insert lists them.
const char* const kStoredColumns[] = {
    "ID_GRUPO_CONTA_CONTABIL", "CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPRESA", "CONTA_ESTOQUE",
    "CONTA_DEVOLUCAO_VENDA", "CONTA_DEVOLUCAO_COMPRA", "CONTA_VENDA", "CONTA_CUSTO", "ID_HISTORICO_ESTOQUE",
    "ID_HISTORICO_DEVOLUCAO_VENDA", "ID_HISTORICO_DEVOLUCAO_COMPRA", "ID_HISTORICO_VENDA", "ID_HISTORICO_CUSTO",
    "CONTA_TRANSFERENCIA_EXPEDIDA", "CONTA_TRANSFERENCIA_RECEBIDA", "ID_HISTORICO_TRANSF_EXPEDIDA",
    "ID_HISTORICO_TRANSF_RECEBIDA", "CONTA_ACERTO_ESTOQUE_ENTRADA", "ID_HIST_ACERTO_ESTOQUE_ENTRADA",
    "CONTA_ACERTO_ESTOQUE_SAIDA", "ID_HIST_ACERTO_ESTOQUE_SAIDA", "CONTA_ORDEM_PRODUCAO",
    "ID_HISTORICO_ORDEM_PRODUCAO", "ID_HISTORICO_DESPESA_ESTOQUE", "CONTA_DESPESA_ESTOQUE",
    "CODIGO_OBJ_CUSTO_AJUSTE_SAIDA", "ID_HISTORICO_AJUSTE_SAIDA", "CONTA_AJUSTE_SAIDA"};

// Every account and history of the record joins its number and description; a record whose
// company is missing is not listed.
QStringList selectStatement()
{
    QStringList colunas{QStringLiteral("SELECT /*PRG # 1672*/ G.*, EMP.RAZAO_SOCIAL,")};
    QStringList juncoes{QStringLiteral("  FROM VALNA_MAT.GRUPO_CONTA_CONTABIL G"),
                        QStringLiteral("  JOIN VALNA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = G.CODIGO_EMPRESA")};
    // Each kind joins the same two tables under its own aliases, made from its number: a kind
    // numbered 1 reads its account from C1 and its history from H1. The numbers must therefore
    // differ between kinds.
    for (const AccountKind& t : kAccountKinds) {
        const QString c = QStringLiteral("C%1").arg(t.number);
        const QString h = QStringLiteral("H%1").arg(t.number);
        colunas << QStringLiteral("       %1.CONTA %2, %1.DESCRICAO %3, %4.CODIGO_HISTORICO %5, %4.DESCRICAO %6,")
                       .arg(c, latin(t.accountNumber), latin(t.accountName), h, latin(t.historyCode),
                            latin(t.historyName));
        // Left joins, because an account or history may be unset; an inner join would drop the
        // whole record from the list.
        juncoes << QStringLiteral("  LEFT JOIN VALNA_FIS.CONTA_CONTABIL %1 ON %1.CODIGO_CONTA_CONTABIL = G.%2")
                       .arg(c, latin(t.accountColumn))
                << QStringLiteral("  LEFT JOIN VALNA_FIS.HISTORICO %1 ON %1.ID_HISTORICO = G.%2")
                       .arg(h, latin(t.historyColumn));
    }
    // The last column has no trailing comma: it closes the list that the pieces above leave open.
    colunas << QStringLiteral("       OC.DESCRICAO DESCRICAO_OBJ_AJUSTE");
    juncoes << QStringLiteral("  LEFT JOIN VALNA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = G.CODIGO_OBJ_CUSTO_AJUSTE_SAIDA")
            << QStringLiteral(" WHERE G.CODIGO_GRUPO = :CODIGO_GRUPO AND G.CODIGO_FAMILIA = :CODIGO_FAMILIA");
    // The columns must come first, since juncoes starts with the FROM line and ends with the
    // WHERE.
    return colunas + juncoes;
}

} // namespace

// The company of a stored record is never rewritten: a change leaves out the key and the
// company.
db::TableWrites accountRecordWrites()
{
    QStringList colunas;
    for (const char* c : kStoredColumns)
        colunas << latin(c);
    db::TableWrites w{.table = QStringLiteral("VALNA_MAT.GRUPO_CONTA_CONTABIL"),
                      .columns = db::TableWrites::columnsNamed(colunas),
                      .key = {{.name = QStringLiteral("ID_GRUPO_CONTA_CONTABIL")}},
                      .tag = QStringLiteral("/*PRG # 1672*/")};
    // Goes by position: the first four names in kStoredColumns are the record id, family, group
    // and company. Moving a column into or out of those places changes what an update may rewrite.
    for (std::size_t i = 0; i < 4; ++i)
        w.columns[i].changed = false;
    return w;
}

AccountsTab::AccountsTab(framework::DetailForm& form, db::Connection& connection, QWidget& painel)
    : QObject(&form), m_form(form), Q_GrupoConta(connection, this)
{
    // The query is complete before the list and the subform receive it. Its beforePost handler
    // reads F_Grupo_Detalhe_Conta when it runs, not when it is installed, so the subform can be
    // created last, but nothing may post before that.
    createQuery();
    m_list = std::make_unique<ListTab>(form, Q_GrupoConta, painel, nullptr, listDescriptor());
    F_Grupo_Detalhe_Conta = new TF_Grupo_Detalhe_Conta(Q_GrupoConta, &form);
}

void AccountsTab::createQuery()
{
    Q_GrupoConta.setObjectName(QStringLiteral("Q_GrupoConta"));
    Q_GrupoConta.setSql(selectStatement());
    Upd_GrupoConta = accountRecordWrites().statements();
    // The query is given the address of a member. Upd_GrupoConta is declared before Q_GrupoConta
    // in the class, so it is destroyed after the query that points to it.
    Q_GrupoConta.setUpdateObject(&Upd_GrupoConta);
    Q_GrupoConta.afterOpen = [](db::Query& q) {
        for (const auto& [campo, titulo] : kListColumns)
            q.fieldByName(latin(campo)).setDisplayFormat(QStringLiteral(",##0"));
    };
    Q_GrupoConta.afterInsert = [this](db::Query& q) { Q_GrupoContaAfterInsert(q); };
    Q_GrupoConta.beforePost = [this](db::Query&) { F_Grupo_Detalhe_Conta->resolveAccounts(); };
}

ListTabDescriptor AccountsTab::listDescriptor()
{
    // The context is the class name with its namespace, groups::AccountsTab. It has to match the
    // one kListColumns marks its titles with, or their translations would not be found.
    ListTabDescriptor d{.context = staticMetaObject.className(), .grid = "DBGrid4", .menu = "PopupMenu4"};
    d.columns.push_back(ui::column("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 55));
    for (const auto& [campo, titulo] : kListColumns)
        d.columns.push_back(ui::column(campo, titulo, 75, Qt::AlignRight | Qt::AlignVCenter));
    d.onDoubleClick = [this] { modify(); };
    // The order matters: kCopyAction is the index of the copy entry, and reopen() takes button 0
    // to be Adiciona. An action put in between must move the constant too.
    d.actions = {
        {"b_AdicionaConta", QT_TR_NOOP("&Adiciona"), [this] { add(); }, "AdicionaConta1", QT_TR_NOOP("&Adiciona"),
         {QKeySequence(Qt::Key_Insert)}},
        {"b_ModificaConta", QT_TR_NOOP("&Modifica"), [this] { modify(); }, "ModificaConta1",
         QT_TR_NOOP("Modifica"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
        {"b_ExcluiConta", QT_TR_NOOP("&Exclui"), [this] { remove(); }, "ExcluiConta1", QT_TR_NOOP("&Exclui"),
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {"b_CopiaConta", QT_TR_NOOP("&Copiar para…"), [this] { copy(); }, "CopiaConta1", QT_TR_NOOP("&Copiar para…"), {}}};
    return d;
}

// Copying writes records of other groups and companies: it asks for both rights, and it
// follows the tab's other commands when the form is only shown.
void AccountsTab::reopen()
{
    reopenForGroup(Q_GrupoConta, *m_form.MainTable);
    // Adiciona stands for the tab's other commands here: when it is disabled, copying is disabled
    // as well, whatever the rights say.
    const bool pode = mayCopy() && m_list->button(0).isEnabled();
    m_list->button(kCopyAction).setEnabled(pode);
    m_list->menuItem(kCopyAction).setEnabled(pode);
}

bool AccountsTab::mayCopy() const { return !m_form.NO_Insert && !m_form.NO_Update; }

// Gives a new record its id and the family and group of the main table's record. The company is
// not set here.
void AccountsTab::Q_GrupoContaAfterInsert(db::Query& q)
{
    q.fieldByName(QStringLiteral("ID_GRUPO_CONTA_CONTABIL"))
        .setAsFloat(ProximaSequencia(QStringLiteral("VALNA_MAT.SQ_GRUPO_CONTA_CONTABIL")));
    copyGroupKey(q, *m_form.MainTable);
}

// The account records refer to the group as stored.
void AccountsTab::add()
{
    saveRecordInEditing(m_form);
    F_Grupo_Detalhe_Conta->NovoRegistro(Q_GrupoConta);
}

void AccountsTab::modify()
{
    saveRecordInEditing(m_form);
    F_Grupo_Detalhe_Conta->AlteraRegistro(Q_GrupoConta);
}

void AccountsTab::copy()
{
    // Asked again here, not only in reopen(). Both checks come before the save and before the key
    // fields are read, which need a current record.
    if (!mayCopy())
        ui::refuse(tr("Usuário sem permissão para incluir e alterar registros!"));
    if (Q_GrupoConta.isEmpty())
        ui::refuse(tr("Não há registro de contas para copiar!"), &m_list->grid());
    saveRecordInEditing(m_form);
    db::Query& g = Q_GrupoConta;
    // The dialog receives values, not the query: the record's id, then its family, group and
    // company. It lives on the stack, so it is gone before the form that is its parent.
    TF_Grupo_CopiaConta copia(Q_GrupoConta.connection(), g.fieldByName(QStringLiteral("ID_GRUPO_CONTA_CONTABIL")).value(),
                              {g.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat(),
                               g.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat(),
                               g.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()},
                              &m_form);
    ui::current().runModal(copia);
    // A copy may go to other companies of this same group, so the list is read again.
    reopen();
}

// Unlike the other commands, deleting does not save the group first.
void AccountsTab::remove() { F_Grupo_Detalhe_Conta->ExcluiRegistro(Q_GrupoConta); }

} // namespace groups
