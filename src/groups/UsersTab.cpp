/*
 * Shows the users of a group and their permission flags, and lets rows be added, changed and
 * removed through a subform. The list and the subform work on one query, Q_Usuario, so the subform
 * edits the row that is current in the list. The constructor sets up that query first, since both
 * are built over it. Each flag exists twice in a row: the number that is stored and a word shown
 * in the grid, filled by the SQL on reading and by the before-post handler on editing. New rows
 * take their group key from the form's main table, which must therefore hold the group by then.
 */
#include "groups/UsersTab.h"

#include "groups/PermissionGrants.h"
#include "framework/DetailForm.h"
#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "groups/TF_Grupo_Detalhe_Usuario.h"

namespace groups {
namespace {

// Each permission flag with the column that shows it as "Sim" or "Não", in the interface
// language.
const std::pair<const char*, const char*> kPermissions[] = {
    {"AUTORIZA_REQUISICAO", "AUTORIZA_REQUISICAO_DESCRICAO"}, {"CONFIRMA_COMPRA", "CONFIRMA_COMPRA_DESCRICAO"},
    {"REQUISITAR", "REQUISITAR_DESCRICAO"},                   {"MANUTENCAO", "MANUTENCAO_DESCRICAO"},
    {"PERMITE_COMPRA_DIRETA", "PERMITE_COMPRA_DIRETA_DESC"},  {"SOLICITA_COMPRA", "SOLICITA_COMPRA_DESCRICAO"}};

} // namespace

UsersTab::UsersTab(framework::DetailForm& form, db::Connection& connection, QWidget& aba)
    : QObject(&form), m_form(form), Q_Usuario(connection, this)
{
    createQuery();
    m_list = std::make_unique<ListTab>(form, Q_Usuario, aba, nullptr, listDescriptor());
    // The subform gets the same query as the list. The pointer is not deleted here because the
    // form, its parent, owns it.
    F_Grupo_Detalhe_Usuario = new TF_Grupo_Detalhe_Usuario(Q_Usuario, &form);
}

void UsersTab::createQuery()
{
    Q_Usuario.setObjectName(QStringLiteral("Q_Usuario"));
    // The LEFT JOIN keeps a permission row even when its user is not in ALL_USERS; USERNAME is
    // then null while USUARIO still shows the name. Five of the DECODEs name both 1 and 0, so
    // another value or a null gives an empty word. The one for PERMITE_COMPRA_DIRETA uses :NAO as
    // its default, so a null there reads "Não".
    Q_Usuario.setSql({
        QStringLiteral("SELECT /*PRG # 1672*/ * FROM ("),
        QStringLiteral("SELECT G.CODIGO_GRUPO, G.CODIGO_FAMILIA, G.USUARIO, U.USERNAME,"),
        QStringLiteral("       DECODE(G.autoriza_requisicao, 1, :SIM, 0, :NAO) AUTORIZA_REQUISICAO_DESCRICAO,"),
        QStringLiteral("       G.AUTORIZA_REQUISICAO,"),
        QStringLiteral("       DECODE(G.CONFIRMA_COMPRA, 1, :SIM, 0, :NAO) CONFIRMA_COMPRA_DESCRICAO, G.CONFIRMA_COMPRA,"),
        QStringLiteral("       DECODE(G.REQUISITAR, 1, :SIM, 0, :NAO) REQUISITAR_DESCRICAO, G.REQUISITAR,"),
        QStringLiteral("       DECODE(G.MANUTENCAO, 1, :SIM, 0, :NAO) MANUTENCAO_DESCRICAO,"),
        QStringLiteral("       DECODE(G.SOLICITA_COMPRA, 1, :SIM, 0, :NAO) SOLICITA_COMPRA_DESCRICAO, G.SOLICITA_COMPRA,"),
        QStringLiteral("       G.MANUTENCAO, G.PERMITE_COMPRA_DIRETA,"),
        QStringLiteral("       DECODE(G.PERMITE_COMPRA_DIRETA, 1, :SIM, :NAO) PERMITE_COMPRA_DIRETA_DESC"),
        QStringLiteral("  FROM VALNA_MAT.GRUPO_USUARIO G"),
        QStringLiteral("  LEFT JOIN ALL_USERS U ON G.USUARIO = U.username"),
        QStringLiteral(" WHERE G.CODIGO_GRUPO = :CODIGO_GRUPO"),
        QStringLiteral("   AND G.CODIGO_FAMILIA = :CODIGO_FAMILIA"),
        QStringLiteral(")"),
    });
    // The query keeps a pointer to Upd_Usuario. The class declares Upd_Usuario before Q_Usuario,
    // so it is destroyed after the query that points to it; keep that order.
    Upd_Usuario = userPermissionWrites().statements();
    Q_Usuario.setUpdateObject(&Upd_Usuario);
    // The words are those of the language when the list is read.
    Q_Usuario.beforeOpen = [](db::Query& q) {
        q.paramByName(QStringLiteral("SIM")).setAsString(tr("Sim"));
        q.paramByName(QStringLiteral("NAO")).setAsString(tr("Não"));
    };
    Q_Usuario.afterInsert = [this](db::Query& q) { Q_UsuarioAfterInsert(q); };
    Q_Usuario.beforePost = [this](db::Query& q) { Q_UsuarioBeforePost(q); };
}

// The detail form's grid menu belongs to this list.
ListTabDescriptor UsersTab::listDescriptor()
{
    // QT_TR_NOOP only marks the titles for translation and leaves them in Portuguese here. The
    // class name given as context is the one under which their translations are found.
    ListTabDescriptor d{.context = staticMetaObject.className(), .grid = "DBGrid1", .orderByTitle = true,
                        .sharedMenu = m_form.gridMenu()};
    // The grid shows the word columns, not the numeric flags. Each name must match an alias in the
    // SELECT of createQuery.
    d.columns = {ui::column("USUARIO", QT_TR_NOOP("Usuário"), 140), ui::column("AUTORIZA_REQUISICAO_DESCRICAO", QT_TR_NOOP("Autoriza Requisição"), 110),
                 ui::column("REQUISITAR_DESCRICAO", QT_TR_NOOP("Requisitar"), 70),
                 ui::column("CONFIRMA_COMPRA_DESCRICAO", QT_TR_NOOP("Autoriza Solicitação"), 110),
                 ui::column("SOLICITA_COMPRA_DESCRICAO", QT_TR_NOOP("Solicita Compra"), 90),
                 ui::column("MANUTENCAO_DESCRICAO", QT_TR_NOOP("Manutenção"), 75),
                 ui::column("PERMITE_COMPRA_DIRETA_DESC", QT_TR_NOOP("Compra Direta"), 85)};
    d.onDoubleClick = [this] { modify(); };
    // The add action carries two handlers: the first saves a new group before adding, the last
    // adds directly.
    d.actions = {{"b_adiciona", QT_TR_NOOP("Ad&iciona"), [this] { b_adicionaClick(); }, "Adiciona1", {}, {},
                  [this] { add(); }},
                 {"b_modifica", QT_TR_NOOP("Modi&fica"), [this] { modify(); }, "Modifica1"},
                 {"b_exclui", QT_TR_NOOP("Excl&ui"), [this] { remove(); }, "Exclui1"}};
    return d;
}

void UsersTab::reopen() { reopenForGroup(Q_Usuario, *m_form.MainTable); }

void UsersTab::b_adicionaClick()
{
    // The group is saved before the user is added, because the subform writes its row at once and
    // that row carries the group's key. If saving throws, add() is not reached.
    saveNewGroup(m_form);
    add();
}

void UsersTab::add() { F_Grupo_Detalhe_Usuario->NovoRegistro(Q_Usuario); }

void UsersTab::modify() { F_Grupo_Detalhe_Usuario->AlteraRegistro(Q_Usuario); }

void UsersTab::remove() { F_Grupo_Detalhe_Usuario->ExcluiRegistro(Q_Usuario); }

void UsersTab::Q_UsuarioAfterInsert(db::Query& q)
{
    // Runs for each new row, before the user fills it in. The flags start at 0 rather than null,
    // so a permission nobody touches is stored as refused and reads "Não" when the list is opened
    // again.
    copyGroupKey(q, *m_form.MainTable);
    for (const auto& [flag, descricao] : kPermissions)
        q.fieldByName(QString::fromLatin1(flag)).setAsFloat(0);
}

// The list shows the new permissions without being read again.
void UsersTab::Q_UsuarioBeforePost(db::Query& q)
{
    // Only the value 1 counts as granted: REQUISITAR = 1 puts "Sim" in REQUISITAR_DESCRICAO, and 0
    // puts "Não". A flag added to the SELECT also needs its pair in kPermissions, or its word
    // stays stale after an edit.
    for (const auto& [flag, descricao] : kPermissions)
        q.fieldByName(QString::fromLatin1(descricao))
            .setValue(q.fieldByName(QString::fromLatin1(flag)).asFloat() == 1 ? tr("Sim") : tr("Não"));
}

} // namespace groups
