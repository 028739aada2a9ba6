/*
 * Runs the list of a group's transfer parameters on a tab of the group form. The query, its update
 * statements, the grid and the detail form all work on Q_Transferencia, and reabre loads it for
 * the current group of the form's MainTable. Buttons, menu items and the double click lead to the
 * same three methods, which hand the query to F_Grupo_Detalhe_Transferencia. Adding and changing
 * first go through preparaGrupo.
 */
#include "groups/GrupoTransferencias.h"

#include "framework/DetailForm.h"
#include "groups/AbaGrupo.h"
#include "groups/ChaveGrupo.h"
#include "groups/TF_Grupo_Detalhe_Transferencia.h"
#include "runtime/SharedRoutines.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// The group form is the parent of this object, so it destroys it, and m_form stays a plain
// reference.
GrupoTransferencias::GrupoTransferencias(framework::DetailForm& form, db::Connection& connection, QWidget& aba)
    : QObject(&form), Q_Transferencia(connection, this), m_form(form)
{
    // The query is set up before the grid and the detail form that take it. The handlers made in
    // criaGrade use F_Grupo_Detalhe_Transferencia only when they fire, so it can be created last.
    criaConsulta();
    criaGrade(aba);
    F_Grupo_Detalhe_Transferencia = new TF_Grupo_Detalhe_Transferencia(Q_Transferencia, &form);
}

void GrupoTransferencias::criaConsulta()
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
    // Only the table's own columns are written. The three descriptions come from the joined tables
    // and are there for display, so a new column of the table must be added here and in modifySql.
    Upd_Transferencia.insertSql = {
        QStringLiteral("INSERT /*PRG # 1672*/ INTO VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA"),
        QStringLiteral("  (ID_GRUPO_PARAMETRO_TRAN, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CATEGORIA_SAIDA,"),
        QStringLiteral("   SEQUENCIAL_TRANSPORTADORA)"),
        QStringLiteral("VALUES (:ID_GRUPO_PARAMETRO_TRAN, :CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_EMPRESA, :CATEGORIA_SAIDA,"),
        QStringLiteral("        :SEQUENCIAL_TRANSPORTADORA)"),
    };
    // The row is found by its ID alone, which the SET list leaves out, so a change never renumbers
    // it.
    Upd_Transferencia.modifySql = {
        QStringLiteral("UPDATE /*PRG # 1672*/ VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA"),
        QStringLiteral("   SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO,"),
        QStringLiteral("       CODIGO_EMPRESA = :CODIGO_EMPRESA, CATEGORIA_SAIDA = :CATEGORIA_SAIDA,"),
        QStringLiteral("       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral(" WHERE ID_GRUPO_PARAMETRO_TRAN = :OLD_ID_GRUPO_PARAMETRO_TRAN"),
    };
    Upd_Transferencia.deleteSql = {
        QStringLiteral("DELETE /*PRG # 1672*/ FROM VALNA_MAT.GRUPO_PARAMETRO_TRANSFERENCIA"),
        QStringLiteral(" WHERE ID_GRUPO_PARAMETRO_TRAN = :OLD_ID_GRUPO_PARAMETRO_TRAN"),
    };
    Q_Transferencia.setUpdateObject(&Upd_Transferencia);
    Q_Transferencia.afterInsert = [this](db::Query& q) { Q_TransferenciaAfterInsert(q); };
    // Checked again on saving: the carrier may have been kept without leaving its field.
    Q_Transferencia.beforePost = [](db::Query& q) {
        // A null or 0 carrier skips the check; any other value is verified before the post goes
        // on.
        const db::Field& transportadora = q.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        if (!transportadora.isNull() && transportadora.asFloat() != 0)
            TF_Grupo_Detalhe_Transferencia::VerificaEntidadeTransportadora(transportadora.value());
    };
}

void GrupoTransferencias::criaGrade(QWidget& aba)
{
    DBGrid5 = GradeAba("DBGrid5", Q_Transferencia, aba);
    DBGrid5->setColumns({ui::column("CODIGO_EMPRESA", QStringLiteral("Código Empresa"), 86),
                         ui::column("DESCRICAO_EMPRESA", QStringLiteral("Empresa"), 195),
                         ui::column("DESCRICAO_CATEGORIA", QStringLiteral("Categoria Saida"), 186),
                         ui::column("DESCRICAO_TRANSPORTADORA", QStringLiteral("Transportadora"), 125)});
    // The double click runs inside the guard of the form.
    connect(DBGrid5, &QAbstractItemView::doubleClicked, this, ui::guarded(&m_form, [this] { Modifica(); }));

    b_AdicionaTransferencia = BotaoAba("b_AdicionaTransferencia", QStringLiteral("Adiciona"), aba, m_form, [this] { Adiciona(); });
    b_ModificaTransferencia = BotaoAba("b_ModificaTransferencia", QStringLiteral("Modifica"), aba, m_form, [this] { Modifica(); });
    b_ExcluiTransferencia = BotaoAba("b_ExcluiTransferencia", QStringLiteral("Excluir"), aba, m_form, [this] { Exclui(); });

    PopupMenu5 = new QMenu(&aba);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    // The items call the same methods as the buttons, so a change to an action reaches both.
    Adicionar1 = m_form.addMenuItem(PopupMenu5, QStringLiteral("Adicionar1"), QStringLiteral("Adicionar"), {},
                                    [this] { Adiciona(); });
    Modificar1 = m_form.addMenuItem(PopupMenu5, QStringLiteral("Modificar1"), QStringLiteral("Modificar"), {},
                                    [this] { Modifica(); });
    Excluir1 = m_form.addMenuItem(PopupMenu5, QStringLiteral("Excluir1"), QStringLiteral("Excluir"), {},
                                  [this] { Exclui(); });
    m_form.setPopupMenu(DBGrid5, PopupMenu5);

    // The grid and the buttons must exist by now, since they are passed on to be laid out.
    MontaAba(aba, nullptr, *DBGrid5, {b_AdicionaTransferencia, b_ModificaTransferencia, b_ExcluiTransferencia});
}

// The key is taken from the current record of MainTable at this moment, so the list has to be
// reopened when another group becomes current.
void GrupoTransferencias::reabre() { ReabrePorGrupo(Q_Transferencia, *m_form.MainTable); }

void GrupoTransferencias::Q_TransferenciaAfterInsert(db::Query& q)
{
    // The new row gets its ID and the group's key here, before the user fills in the rest.
    // insertSql writes all three, and the ID is what later updates and deletes find the row by.
    q.fieldByName(QStringLiteral("ID_GRUPO_PARAMETRO_TRAN"))
        .setAsFloat(ProximaSequencia(QStringLiteral("VALNA_MAT.SQ_GRUPO_PARAMETRO_TRANS")));
    CopiaChaveGrupo(q, *m_form.MainTable);
}

// The row is written at once, but the group's own changes only go into its cache: they are
// written when the group form saves, a new group included. A field still being typed in is
// taken first, as leaving it would (the buttons take no focus).
void GrupoTransferencias::preparaGrupo()
{
    // From Insert or Edit the record is posted and put back into edit; from another state it goes
    // straight to edit. ExecutaOnExit has to come before the post, or the text still being typed
    // would miss it.
    db::Query& grupo = *m_form.MainTable;
    if (grupo.state() == db::Query::State::Insert || grupo.state() == db::Query::State::Edit) {
        m_form.ExecutaOnExit();
        grupo.post();
    }
    grupo.edit();
}

void GrupoTransferencias::Adiciona()
{
    // An exception while preparing the group leaves the method before the detail form starts a new
    // record.
    preparaGrupo();
    F_Grupo_Detalhe_Transferencia->NovoRegistro(Q_Transferencia);
}

void GrupoTransferencias::Modifica()
{
    // The group is prepared even if the user then changes nothing in the transfer row, so it is
    // left in edit state.
    preparaGrupo();
    F_Grupo_Detalhe_Transferencia->AlteraRegistro(Q_Transferencia);
}

// Deleting does not call preparaGrupo, so pending edits of the group are not posted by it.
void GrupoTransferencias::Exclui() { F_Grupo_Detalhe_Transferencia->ExcluiRegistro(Q_Transferencia, true, 0); }
