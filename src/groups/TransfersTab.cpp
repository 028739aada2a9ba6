/*
 * Runs the transfers tab of the group form: the query listing the group's rows, the statements
 * that write them and the dialog that edits them. Buttons, menu entries and the double click lead
 * to add, modify or remove, which hand the work to the dialog. Adding and modifying first settle
 * the group's own entries through prepareGroup. A new row receives its id and group key in the
 * insert handler, and its carrier is checked before it is posted.
 */
#include "groups/TransfersTab.h"

#include "db/TableWrites.h"
#include "framework/DetailForm.h"
#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "groups/TF_Grupo_Detalhe_Transferencia.h"
#include "runtime/SharedRoutines.h"

namespace groups {

// The query is set up first because the list and the dialog are both built on it. The tab and the
// dialog are children of the form, which deletes them with itself.
TransfersTab::TransfersTab(framework::DetailForm& form, db::Connection& connection, QWidget& aba)
    : QObject(&form), m_form(form), Q_Transferencia(connection, this)
{
    createQuery();
    m_list = std::make_unique<ListTab>(form, Q_Transferencia, aba, nullptr, listDescriptor());
    F_Grupo_Detalhe_Transferencia = new TF_Grupo_Detalhe_Transferencia(Q_Transferencia, &form);
}

void TransfersTab::createQuery()
{
    Q_Transferencia.setObjectName(QStringLiteral("Q_Transferencia"));
    // A row lacking its company, category or carrier is not listed.
    Q_Transferencia.setSql({
        QStringLiteral("SELECT /*PRG # 1672*/ G.*, EMP.RAZAO_SOCIAL DESCRICAO_EMPRESA, CAT.DESCRICAO DESCRICAO_CATEGORIA,"),
        QStringLiteral("       TRANS.RAZAO_SOCIAL DESCRICAO_TRANSPORTADORA"),
        QStringLiteral("  FROM VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA G, VALNA_FIS.EMPRESA EMP,"),
        QStringLiteral("       VALNA_VEN.CATEGORIA_PEDIDO CAT, VALNA_VEN.TRANSPORTADORA TRANS"),
        QStringLiteral(" WHERE G.CODIGO_FAMILIA = :CODIGO_FAMILIA"),
        QStringLiteral("   AND G.CODIGO_GRUPO = :CODIGO_GRUPO"),
        QStringLiteral("   AND G.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA"),
        QStringLiteral("   AND G.CATEGORIA_SAIDA = CAT.SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("   AND G.SEQUENCIAL_TRANSPORTADORA = TRANS.SEQUENCIAL_TRANSPORTADORA"),
    });
    // The descriptions joined in by the select are left out, as they belong to other tables. The
    // id is marked as unchanged: the insert handler fills it once, and from then on it serves to
    // find the row.
    Upd_Transferencia = db::TableWrites{
        .table = QStringLiteral("VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA"),
        .columns = {{.name = QStringLiteral("ID_GRUPO_PARAMETRO_TRAN"), .changed = false},
                    {.name = QStringLiteral("CODIGO_FAMILIA")}, {.name = QStringLiteral("CODIGO_GRUPO")},
                    {.name = QStringLiteral("CODIGO_EMPRESA")}, {.name = QStringLiteral("CATEGORIA_SAIDA")},
                    {.name = QStringLiteral("SEQUENCIAL_TRANSPORTADORA")}},
        .key = {{.name = QStringLiteral("ID_GRUPO_PARAMETRO_TRAN")}},
        .tag = QStringLiteral("/*PRG # 1672*/")}.statements();
    // The query is given an address, so the statements are kept in a member and not in a local
    // variable.
    Q_Transferencia.setUpdateObject(&Upd_Transferencia);
    Q_Transferencia.afterInsert = [this](db::Query& q) { Q_TransferenciaAfterInsert(q); };
    // Checked again on saving: the carrier may have been kept without leaving its field.
    Q_Transferencia.beforePost = [](db::Query& q) {
        const db::Field& transportadora = q.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        // Null and 0 both count as no carrier and pass. For any other value a refusal inside the
        // check stops the post.
        if (!transportadora.isNull() && transportadora.asFloat() != 0)
            TF_Grupo_Detalhe_Transferencia::checkCarrierEntity(transportadora.value());
    };
}

ListTabDescriptor TransfersTab::listDescriptor()
{
    // The texts below are only marked for translation; the context names the class under which
    // they are looked up.
    ListTabDescriptor d{.context = staticMetaObject.className(), .grid = "DBGrid5", .menu = "PopupMenu5"};
    d.columns = {ui::column("CODIGO_EMPRESA", QT_TR_NOOP("Código Empresa"), 86),
                 ui::column("DESCRICAO_EMPRESA", QT_TR_NOOP("Empresa"), 195),
                 ui::column("DESCRICAO_CATEGORIA", QT_TR_NOOP("Categoria Saida"), 186),
                 ui::column("DESCRICAO_TRANSPORTADORA", QT_TR_NOOP("Transportadora"), 125)};
    d.onDoubleClick = [this] { modify(); };
    d.actions = {{"b_AdicionaTransferencia", QT_TR_NOOP("Adiciona"), [this] { add(); }, "Adicionar1",
                  QT_TR_NOOP("Adicionar")},
                 {"b_ModificaTransferencia", QT_TR_NOOP("Modifica"), [this] { modify(); }, "Modificar1",
                  QT_TR_NOOP("Modificar")},
                 {"b_ExcluiTransferencia", QT_TR_NOOP("Excluir"), [this] { remove(); }, "Excluir1",
                  QT_TR_NOOP("Excluir")}};
    return d;
}

void TransfersTab::reopen() { reopenForGroup(Q_Transferencia, *m_form.MainTable); }

void TransfersTab::Q_TransferenciaAfterInsert(db::Query& q)
{
    // The id is drawn when the row is started and not when it is saved, so a cancelled entry uses
    // up a number of the sequence.
    q.fieldByName(QStringLiteral("ID_GRUPO_PARAMETRO_TRAN"))
        .setAsFloat(ProximaSequencia(QStringLiteral("VALNA_MAT.SQ_GRUPO_PARAMETRO_TRANS")));
    copyGroupKey(q, *m_form.MainTable);
}

// The row is written at once, but the group's own changes only go into its cache: they are
// written when the group form saves, a new group included. A field still being typed in is
// taken first, as leaving it would (the buttons take no focus).
void TransfersTab::prepareGroup()
{
    db::Query& group = *m_form.MainTable;
    if (group.state() == db::Query::State::Insert || group.state() == db::Query::State::Edit) {
        m_form.ExecutaOnExit();
        group.post();
    }
    // Posting ends the edit state, so the group is put back into it; a group that was only being
    // viewed enters it here too.
    group.edit();
}

void TransfersTab::add()
{
    prepareGroup();
    F_Grupo_Detalhe_Transferencia->NovoRegistro(Q_Transferencia);
}

void TransfersTab::modify()
{
    prepareGroup();
    F_Grupo_Detalhe_Transferencia->AlteraRegistro(Q_Transferencia);
}

// Does without prepareGroup, so the group's pending entries stay as they are during a removal.
void TransfersTab::remove() { F_Grupo_Detalhe_Transferencia->ExcluiRegistro(Q_Transferencia, true, 0); }

} // namespace groups
