#include "GroupBrowseFixture.h"
#include "support/QtPrinters.h"

#include "groups/AccountCopy.h"

#include <QAction>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using groups::CopyResult;
using groups::CopyTarget;

} // namespace

// Copies of the demo's account record of group 1/1 for company 1, which has one row in each
// category list.
class CopyAccounts : public GroupBrowse {
protected:
    // Builds a new AccountCopy on each call, so a test can change the database between calls and
    // the source is looked up again. Outcomes are read by the position of their target: r[0]
    // belongs to the first one.
    std::vector<groups::CopyOutcome> copyTo(const std::vector<CopyTarget>& targets, bool replace = false,
                                            std::function<bool(std::size_t)> keepGoing = {})
    {
        groups::AccountCopy copier(DataModule_Library->Database1, sourceId());
        return copier.run(targets, replace, keepGoing);
    }
    // Finds the record by family, group and company, so that no test fixes the number of its key.
    QString sourceId()
    {
        return db.scalar(QStringLiteral("SELECT id_grupo_conta_contabil FROM valna_mat.grupo_conta_contabil "
                                        "WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = 1"));
    }
    // The accounts of a target's record and of its list rows, as stored ("<none>" without it).
    QString storedAccounts(int family, int group, int company)
    {
        // concat_ws leaves out null parts along with their separator, so a record without list
        // rows gives a shorter string, not empty fields at the end. With one row in each list, the
        // order in which string_agg joins rows does not matter.
        return db.scalar(QStringLiteral(
            "SELECT concat_ws('|', g.conta_estoque, g.conta_despesa_estoque, g.id_historico_estoque, "
            "  g.codigo_obj_custo_ajuste_saida, "
            "  (SELECT string_agg(v.sequencial_categoria_pedido || ':' || v.codigo_conta_contabil, ',') "
            "     FROM valna_mat.grupo_conta_venda_categoria v WHERE v.id_grupo_conta_contabil = g.id_grupo_conta_contabil), "
            "  (SELECT string_agg(e.sequencial_categoria_entrada || ':' || e.codigo_conta_contabil, ',') "
            "     FROM valna_mat.grupo_conta_estoque_categoria e WHERE e.id_grupo_conta_contabil = g.id_grupo_conta_contabil)) "
            "FROM valna_mat.grupo_conta_contabil g "
            "WHERE codigo_familia = %1 AND codigo_grupo = %2 AND codigo_empresa = %3")
                             .arg(family).arg(group).arg(company));
    }
    // In the order of the query: conta_estoque 4, conta_despesa_estoque 22, id_historico_estoque
    // 1, codigo_obj_custo_ajuste_saida 2, then the category:account pairs 1:15 of
    // grupo_conta_venda_categoria and 1:4 of grupo_conta_estoque_categoria.
    const QString kSource = QStringLiteral("4|22|1|2|1:15|1:4");
};

// Company 4 posts to its head company's chart; company 3 has a chart of its own without the
// record's account numbers and receives nothing, not even the rows its chart could take.
TEST_F(CopyAccounts, CopiesToTheCompaniesWhoseChartHasEveryAccount)
{
    // A target is family, group, company, the same order as the arguments of storedAccounts. Both
    // go in one run, which shows that the refusal of one target leaves the copy made for the other
    // in place.
    const auto r = copyTo({{1, 1, 4}, {1, 1, 3}});
    // An ASSERT, because with fewer outcomes the indexing below would read past the end of the
    // vector.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].result, CopyResult::Copied);
    EXPECT_EQ(r[1].result, CopyResult::Refused);
    EXPECT_EQ(r[1].message, QStringLiteral("Conta Estoque inválida !"));
    EXPECT_EQ(storedAccounts(1, 1, 4), kSource);
    EXPECT_EQ(storedAccounts(1, 1, 3), QStringLiteral("<none>"));
}

// What the account dialog refuses on saving refuses the copy, with the same message; the
// database is put back after each case.
TEST_F(CopyAccounts, RefusesWhatTheAccountDialogRefuses)
{
    // Each change spoils one part of the source: the second gives account 4, the stock account in
    // kSource, a child, so it is no longer on the last level; the third switches off category 1 of
    // the sales list; the fourth switches off cost object 2. The undo is needed because the cases
    // share one database, and a change left behind could refuse the next case with the wrong
    // message.
    const struct {
        const char* change;
        const char* undo;
        const char* message;
    } cases[] = {
        {"UPDATE valna_fis.conta_contabil SET tipo_classificacao = 'A' WHERE conta = 51101",
         "UPDATE valna_fis.conta_contabil SET tipo_classificacao = 'D' WHERE conta = 51101",
         "Conta contábil informado não é uma Conta de Despesa!"},
        {"INSERT INTO valna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, "
         "tipo_classificacao, ativa, codigo_conta_contabil_pai) VALUES (99, 1, 1140101, '1.1.04.001.01', 'x', 'A', 1, 4)",
         "DELETE FROM valna_fis.conta_contabil WHERE codigo_conta_contabil = 99",
         "Conta Estoque não é do último nível !"},
        {"UPDATE valna_ven.categoria_pedido SET ativa = 0 WHERE sequencial_categoria_pedido = 1",
         "UPDATE valna_ven.categoria_pedido SET ativa = 1 WHERE sequencial_categoria_pedido = 1",
         "Atenção! Esta categoria está desativada!"},
        {"UPDATE valna_ger.objeto_custo SET ativo = 0 WHERE codigo_objeto_custo = 2",
         "UPDATE valna_ger.objeto_custo SET ativo = 1 WHERE codigo_objeto_custo = 2",
         "Atenção! Objeto de Custo inexistente! Por favor Verifique!"},
    };
    for (const auto& c : cases) {
        db.exec(QString::fromUtf8(c.change));
        const auto r = copyTo({{1, 2, 1}});
        EXPECT_EQ(r[0].result, CopyResult::Refused) << c.message;
        EXPECT_EQ(r[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(storedAccounts(1, 2, 1), QStringLiteral("<none>"));
        // Reached even when a check above fails, since EXPECT does not leave the loop; with ASSERT
        // the change would stay for the rest of the test.
        db.exec(QString::fromUtf8(c.undo));
    }
}

TEST_F(CopyAccounts, CopiesToSeveralGroups)
{
    const auto r = copyTo({{1, 2, 1}, {2, 1, 1}, {4, 2, 1}});
    for (const auto& o : r)
        EXPECT_EQ(o.result, CopyResult::Copied) << o.message.toStdString();
    // Only the first element names std::pair: the list's element type is deduced from it, and the
    // other braces convert to that type.
    for (auto [family, group] : {std::pair{1, 2}, {2, 1}, {4, 2}})
        EXPECT_EQ(storedAccounts(family, group, 1), kSource) << family << "/" << group;
}

// Group 3/1 has a record of its own for company 1.
TEST_F(CopyAccounts, ReplacesAnExistingRecordOnlyWhenAsked)
{
    // Read before the first copy, as the reference that shows a kept record unchanged.
    const QString ownRecord = storedAccounts(3, 1, 1);
    auto r = copyTo({{3, 1, 1}});
    EXPECT_EQ(r[0].result, CopyResult::Kept);
    EXPECT_FALSE(r[0].message.isEmpty());
    EXPECT_EQ(storedAccounts(3, 1, 1), ownRecord);

    // The same target again, now with replace set. The comparison covers the list rows too, so a
    // replacement that changed only the main record would fail.
    r = copyTo({{3, 1, 1}}, true);
    EXPECT_EQ(r[0].result, CopyResult::Replaced);
    EXPECT_EQ(storedAccounts(3, 1, 1), kSource);
}

// On a host database whose records have no unique key per group and company and whose category
// rows have plain foreign keys: no duplicate record, no category row of a replaced record left.
// Here 3/1 holds two records for company 1, one of them with a row in each list.
TEST_F(CopyAccounts, KeepsAndReplacesWithoutAUniqueKeyOrCascade)
{
    // Without the unique key the database accepts the second record for 3/1. The new foreign keys
    // have no ON DELETE action, so a record can be deleted only once its list rows are gone.
    // currval repeats the key that nextval has just given in this session, so the two list inserts
    // must follow the insert of the record.
    db.exec(QStringLiteral(
        "ALTER TABLE valna_mat.grupo_conta_contabil DROP CONSTRAINT uk_grupo_conta_contabil_empresa;"
        "ALTER TABLE valna_mat.grupo_conta_venda_categoria DROP CONSTRAINT fk_gcvc_grupo_conta_contabil,"
        "  ADD FOREIGN KEY (id_grupo_conta_contabil) REFERENCES valna_mat.grupo_conta_contabil;"
        "ALTER TABLE valna_mat.grupo_conta_estoque_categoria DROP CONSTRAINT fk_gcec_grupo_conta_contabil,"
        "  ADD FOREIGN KEY (id_grupo_conta_contabil) REFERENCES valna_mat.grupo_conta_contabil;"
        "INSERT INTO valna_mat.grupo_conta_contabil (id_grupo_conta_contabil, codigo_familia, codigo_grupo, codigo_empresa)"
        "  VALUES (nextval('valna_mat.sq_grupo_conta_contabil'), 3, 1, 1);"
        "INSERT INTO valna_mat.grupo_conta_venda_categoria"
        "  VALUES (nextval('valna_mat.sq_grupo_conta_venda_categoria'), currval('valna_mat.sq_grupo_conta_contabil'), 1, 15);"
        "INSERT INTO valna_mat.grupo_conta_estoque_categoria"
        "  VALUES (nextval('valna_mat.sq_grupo_conta_est_categoria'), currval('valna_mat.sq_grupo_conta_contabil'), 1, 4)"));
    // A target's records, then the rows of its sales and stock-entry lists: "records:sales:entry".
    const auto rowCounts = [&](int family, int group) {
        const QString where = QStringLiteral("g.codigo_familia = %1 AND g.codigo_grupo = %2 AND g.codigo_empresa = 1")
                                  .arg(family).arg(group);
        // One arg call fills all three %1, since QString::arg replaces every occurrence of the
        // lowest marker. The condition names the alias g, which each subquery therefore has to
        // define.
        return db.scalar(QStringLiteral(
                             "SELECT (SELECT count(*) FROM valna_mat.grupo_conta_contabil g WHERE %1) || ':' ||"
                             " (SELECT count(*) FROM valna_mat.grupo_conta_venda_categoria JOIN valna_mat.grupo_conta_contabil g"
                             "    USING (id_grupo_conta_contabil) WHERE %1) || ':' ||"
                             " (SELECT count(*) FROM valna_mat.grupo_conta_estoque_categoria JOIN valna_mat.grupo_conta_contabil g"
                             "    USING (id_grupo_conta_contabil) WHERE %1)")
                             .arg(where));
    };
    // The order of the cases matters, as each builds on the tables left by those before. The first
    // creates the record of 1/2 that the second keeps and the last replaces. For 3/1, "2:1:1"
    // means both records are still there, with the rows of only one; replacing brings them down to
    // a single record with one row per list.
    const struct {
        int family, group;
        bool replace;
        CopyResult result;
        const char* counts;
    } cases[] = {
        {1, 2, false, CopyResult::Copied, "1:1:1"},
        {1, 2, false, CopyResult::Kept, "1:1:1"},
        {3, 1, false, CopyResult::Kept, "2:1:1"},
        {3, 1, true, CopyResult::Replaced, "1:1:1"},
        {1, 2, true, CopyResult::Replaced, "1:1:1"},
    };
    for (const auto& c : cases) {
        // Braces refuse to narrow an int variable to the double a target takes, hence the casts;
        // the literal 1 passes because it is a constant.
        const auto r = copyTo({{double(c.family), double(c.group), 1}}, c.replace);
        EXPECT_EQ(r[0].result, c.result) << c.family << "/" << c.group << " " << r[0].message.toStdString();
        EXPECT_EQ(rowCounts(c.family, c.group), QString::fromLatin1(c.counts)) << c.family << "/" << c.group;
    }
    // The counts do not tell whose accounts the remaining record holds, so its content is compared
    // as well.
    EXPECT_EQ(storedAccounts(3, 1, 1), kSource);
}

TEST_F(CopyAccounts, AStopKeepsWhatWasDoneAndReportsTheRest)
{
    // The callback answers true for 0 done and false for 1, so the run ends after the first
    // target. The two others still get an outcome, which keeps the result as long as the list of
    // targets.
    const auto r = copyTo({{1, 2, 1}, {2, 1, 1}, {2, 2, 1}}, false, [](std::size_t done) { return done < 1; });
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].result, CopyResult::Copied);
    EXPECT_EQ(r[1].result, CopyResult::NotReached);
    EXPECT_EQ(r[2].result, CopyResult::NotReached);
    EXPECT_EQ(storedAccounts(1, 2, 1), kSource);
    EXPECT_EQ(storedAccounts(2, 1, 1), QStringLiteral("<none>"));
}

namespace {

// Ticks the items of a check list whose text starts with one of the prefixes.
void tick(testsupport::FormDriver& d, const char* list, QStringList prefixes)
{
    // Only adds ticks: an item that matches no prefix keeps its state, so a caller that needs an
    // exact selection has to clear the list first.
    auto& l = d.find<QListWidget>(QString::fromLatin1(list));
    for (int i = 0; i < l.count(); ++i)
        for (const QString& p : prefixes)
            if (l.item(i)->text().startsWith(p))
                l.item(i)->setCheckState(Qt::Checked);
}

// Joins the target and its outcome from each row in the order shown, so that one comparison covers
// text, order and number of rows.
QStringList outcomeRows(testsupport::FormDriver& d)
{
    auto& lv = d.find<QTreeWidget>(QStringLiteral("LV_Resultado"));
    QStringList out;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        out << lv.topLevelItem(i)->text(0) + QStringLiteral(": ") + lv.topLevelItem(i)->text(1);
    return out;
}

} // namespace

// The command and its menu item need both the insert and the update right.
TEST_F(CopyAccounts, CommandNeedsTheInsertAndUpdateRights)
{
    // The columns are denials, where 1 takes the right away; either one alone must disable the
    // command.
    const struct {
        int noInsert, noUpdate;
        bool enabled;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        // Set before open(), so that the forms are opened under the flags of this case.
        db.exec(QStringLiteral("UPDATE valna.restricao_usuario SET no_insert = %1, no_update = %2 "
                               "WHERE usuario = 'VALNA_DEMO'").arg(c.noInsert).arg(c.noUpdate));
        open();
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            EXPECT_EQ(d.find<QToolButton>(QStringLiteral("b_CopiaConta")).isEnabled(), c.enabled)
                << c.noInsert << c.noUpdate;
            EXPECT_EQ(detailPart<QAction>("CopiaConta1").isEnabled(), c.enabled);
            d.click(QStringLiteral("B_Sair"));
        });
    }
}

// The dialog copies to the ticked companies and groups and lists what became of each.
TEST_F(CopyAccounts, DialogListsTheOutcomeOfEveryTarget)
{
    open();
    edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
        // Puts the cursor on company 1's record, the one that kSource describes. A failed ASSERT
        // here leaves only the lambda, not the test.
        ASSERT_TRUE(detailPart<db::Query>("Q_GrupoConta").locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        user->onForm([&](testsupport::FormDriver& c) {
            tick(c, "LB_Empresas", {QStringLiteral("3 - "), QStringLiteral("4 - ")});
            // Selecting all and then inverting leaves no group ticked, whatever the dialog started
            // with. The space that ends each prefix below keeps "1/1 " from also matching a group
            // such as 1/10.
            c.click(QStringLiteral("B_SelecionaTodosGrupos"));
            c.click(QStringLiteral("B_InverterSelecaoGrupos"));
            tick(c, "LB_Grupos", {QStringLiteral("1/1 "), QStringLiteral("1/2 ")});
            c.click(QStringLiteral("B_OK"));
            // Two companies by two groups make four targets, listed by company and then by group.
            // A refused target shows its message where the others show Copiado.
            EXPECT_EQ(outcomeRows(c),
                      QStringList({"Empresa 3 - Grupo 1/1 Materiais de escritório - Papelaria: Conta Estoque inválida !",
                                   "Empresa 3 - Grupo 1/2 Materiais de escritório - Informática: Conta Estoque inválida !",
                                   "Empresa 4 - Grupo 1/1 Materiais de escritório - Papelaria: Copiado",
                                   "Empresa 4 - Grupo 1/2 Materiais de escritório - Informática: Copiado"}));
            c.click(QStringLiteral("B_Cancela"));
        });
        d.click(QStringLiteral("b_CopiaConta"));
        d.click(QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(user->formsShown(), QStringList({"F_Grupo_Detalhe", "F_Grupo_CopiaConta"}));
    EXPECT_EQ(storedAccounts(1, 2, 4), kSource);
    EXPECT_EQ(storedAccounts(1, 2, 3), QStringLiteral("<none>"));
}
