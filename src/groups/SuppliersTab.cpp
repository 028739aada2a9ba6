/*
 * Lists the suppliers linked to the detail form's current group and adds or removes one link at a
 * time. The tab keeps no group key of its own: new rows, the supplier search and reopen() take it
 * from the form's main table when they run. Adding goes from the search through a check that the
 * supplier is active to a row that is written at once and read back; removing deletes the current
 * row and writes that.
 */
#include "groups/SuppliersTab.h"

#include "db/TableWrites.h"
#include "framework/DetailForm.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/GroupKey.h"
#include "groups/ListTab.h"
#include "runtime/ModuleObjects.h"
#include "runtime/SharedRoutines.h"
#include "ui/Ui.h"

namespace groups {

SuppliersTab::SuppliersTab(framework::DetailForm& form, db::Connection& connection, QWidget& aba)
    : QObject(&form), m_form(form), Q_Fornecedor(connection, this)
{
    // The query is set up first, because the ListTab is handed it to show.
    createQuery();
    m_list = std::make_unique<ListTab>(form, Q_Fornecedor, aba, nullptr, listDescriptor());
}

void SuppliersTab::createQuery()
{
    Q_Fornecedor.setObjectName(QStringLiteral("Q_Fornecedor"));
    Q_Fornecedor.setSql({
        QStringLiteral("SELECT /*PRG # 1672*/ GRUPO_FORNECEDOR.CODIGO_FAMILIA, GRUPO_FORNECEDOR.CODIGO_GRUPO,"),
        QStringLiteral("       GRUPO_FORNECEDOR.CODIGO_FORNECEDOR, FORNECEDOR.RAZAO_SOCIAL, FORNECEDOR.CIDADE,"),
        QStringLiteral("       FORNECEDOR.FAX, FORNECEDOR.FONE"),
        QStringLiteral("  FROM VALNA_MAT.GRUPO_FORNECEDOR GRUPO_FORNECEDOR"),
        QStringLiteral("  JOIN VALNA_MAT.FORNECEDOR FORNECEDOR"),
        QStringLiteral("    ON GRUPO_FORNECEDOR.CODIGO_FORNECEDOR = FORNECEDOR.CODIGO_FORNECEDOR"),
        QStringLiteral(" WHERE GRUPO_FORNECEDOR.CODIGO_FAMILIA = :CODIGO_FAMILIA"),
        QStringLiteral("   AND GRUPO_FORNECEDOR.CODIGO_GRUPO = :CODIGO_GRUPO"),
    });
    // A supplier of the group is added or taken away, never changed.
    const QStringList key{QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO"),
                          QStringLiteral("CODIGO_FORNECEDOR")};
    // The same three columns are both the data and the key. The supplier's name, city, fax and
    // phone come from the join and are for display, so they are not listed here.
    Upd_Fornecedor = db::TableWrites{.table = QStringLiteral("VALNA_MAT.GRUPO_FORNECEDOR"),
                                     .columns = db::TableWrites::columnsNamed(key),
                                     .key = db::TableWrites::keyNamed(key),
                                     .changes = false,
                                     .tag = QStringLiteral("/*PRG # 1672*/")}
                         .statements();
    // The query gets a pointer. Upd_Fornecedor is declared before Q_Fornecedor in the class, so it
    // is destroyed after it.
    Q_Fornecedor.setUpdateObject(&Upd_Fornecedor);
    // Fills family and group on each new row, which leaves only the supplier's code to set in
    // SpeedButton1Click.
    Q_Fornecedor.afterInsert = [this](db::Query& q) { copyGroupKey(q, group()); };
}

ListTabDescriptor SuppliersTab::listDescriptor()
{
    // QT_TR_NOOP only marks the texts; they are looked up later under this context, so it has to
    // be the class name the marks were collected under.
    ListTabDescriptor d{.context = staticMetaObject.className(), .grid = "DBGrid3", .orderByTitle = true, .menu = "PopupMenu3"};
    d.columns = {ui::column("CODIGO_FORNECEDOR", QT_TR_NOOP("Código"), 50), ui::column("RAZAO_SOCIAL", QT_TR_NOOP("Razão Social"), 250),
                 ui::column("CIDADE", QT_TR_NOOP("Cidade"), 120), ui::column("FAX", QT_TR_NOOP("Fax"), 100), ui::column("FONE", QT_TR_NOOP("Fone"), 100)};
    d.actions = {{"SpeedButton1", QT_TR_NOOP("Ad&iciona"), [this] { SpeedButton1Click(); }, "Adiciona2",
                  QT_TR_NOOP("&Adiciona"), {QKeySequence(Qt::Key_Insert)}},
                 {"SpeedButton3", QT_TR_NOOP("Excl&ui"), [this] { SpeedButton3Click(); }, "Exclui2",
                  QT_TR_NOOP("&Exclui"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)}}};
    return d;
}

db::Query& SuppliersTab::group() const { return *m_form.MainTable; }

void SuppliersTab::reopen() { reopenForGroup(Q_Fornecedor, group()); }

// The subquery leaves out suppliers already linked to the group, whose key is bound by the last
// argument. The inner join also drops suppliers without a matching entity.
QVariant SuppliersTab::lookUpSupplier()
{
    return F_PesquisaGlobal2->Open(
        QStringLiteral("select /*PRG # 1672*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
                       "       F.NOME_FANTASIA \"Nome Fantasia\", valna.formata_cnpj(F.CGC) \"CNPJ\"\n"
                       "  from VALNA_MAT.Fornecedor F\n"
                       "  join valna_ven.v_entidade e on F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " where not exists (select 1 from VALNA_MAT.GRUPO_FORNECEDOR GF\n"
                       "                    where GF.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR\n"
                       "                      and GF.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
                       "                      and GF.CODIGO_GRUPO = :CODIGO_GRUPO)"),
        1, 2, 1, pgWordSearch, [this](db::Query& q) { bindGroupKey(q, group()); });
}

void SuppliersTab::SpeedButton1Click()
{
    // Comes before the search and the insert, since the link is written at once and carries the
    // group's key.
    saveNewGroup(m_form);
    const QVariant codigo = lookUpSupplier();
    if (codigo.isNull())
        return;
    // EntidadeAtiva is asked about the entity, not the supplier, so the supplier's code is first
    // turned into its ID_ENTIDADE.
    const QVariant entidade = BuscaValor(QStringLiteral("VALNA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("CODIGO_FORNECEDOR"), codigo);
    if (EntidadeAtiva(entidade.toDouble()) == 0) {
        ui::error(tr("Erro"),
                  tr("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                 "Verificar o Cadastro de Entidades! "));
        return;
    }
    Q_Fornecedor.append();
    Q_Fornecedor.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo);
    Q_Fornecedor.post();
    writeListChange(Q_Fornecedor);
    // The new row holds only its key; reading the list again brings in the joined name, city, fax
    // and phone.
    reopen();
}

// A removal the database refuses keeps the row listed and tells the user why.
void SuppliersTab::SpeedButton3Click()
{
    if (!ui::confirm(tr("Confirmação"), tr("Deseja excluir registro?")) || Q_Fornecedor.isEmpty())
        return;
    // No reopen follows, as a removal leaves no joined columns to fill.
    Q_Fornecedor.deleteRecord();
    writeListChange(Q_Fornecedor);
}

} // namespace groups
