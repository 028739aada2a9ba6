#include "GruposFixture.h"

#include "groups/AccountCopy.h"

namespace {

using groups::CopyResult;
using groups::CopyTarget;

} // namespace

// Copies of the demo's account record of group 1/1 for company 1, which has one row in each
// category list.
class CopiaContas : public Grupos {
protected:
    std::vector<groups::CopyOutcome> copia(const std::vector<CopyTarget>& destinos, bool substitui = false,
                                           std::function<bool(std::size_t)> continua = {})
    {
        groups::AccountCopy copia(DataModule_Library->Database1, idOrigem());
        return copia.run(destinos, substitui, continua);
    }
    QString idOrigem()
    {
        return db.scalar(QStringLiteral("SELECT id_grupo_conta_contabil FROM valna_mat.grupo_conta_contabil "
                                        "WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = 1"));
    }
    // The accounts of a target's record and of its list rows, as stored ("<none>" without it).
    QString contas(int familia, int grupo, int empresa)
    {
        return db.scalar(QStringLiteral(
            "SELECT concat_ws('|', g.conta_estoque, g.conta_despesa_estoque, g.id_historico_estoque, "
            "  g.codigo_obj_custo_ajuste_saida, "
            "  (SELECT string_agg(v.sequencial_categoria_pedido || ':' || v.codigo_conta_contabil, ',') "
            "     FROM valna_mat.grupo_conta_venda_categoria v WHERE v.id_grupo_conta_contabil = g.id_grupo_conta_contabil), "
            "  (SELECT string_agg(e.sequencial_categoria_entrada || ':' || e.codigo_conta_contabil, ',') "
            "     FROM valna_mat.grupo_conta_estoque_categoria e WHERE e.id_grupo_conta_contabil = g.id_grupo_conta_contabil)) "
            "FROM valna_mat.grupo_conta_contabil g "
            "WHERE codigo_familia = %1 AND codigo_grupo = %2 AND codigo_empresa = %3")
                             .arg(familia).arg(grupo).arg(empresa));
    }
    const QString kOrigem = QStringLiteral("4|22|1|2|1:15|1:4");
};

// Company 4 posts to its head company's chart; company 3 has a chart of its own without the
// record's account numbers and receives nothing, not even the rows its chart could take.
TEST_F(CopiaContas, CopiesToTheCompaniesWhoseChartHasEveryAccount)
{
    const auto r = copia({{1, 1, 4}, {1, 1, 3}});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].result, CopyResult::Copied);
    EXPECT_EQ(r[1].result, CopyResult::Refused);
    EXPECT_EQ(r[1].message, QStringLiteral("Conta Estoque inválida !"));
    EXPECT_EQ(contas(1, 1, 4), kOrigem);
    EXPECT_EQ(contas(1, 1, 3), QStringLiteral("<none>"));
}

// An account of the wrong type is refused with the dialog's message for it.
TEST_F(CopiaContas, RefusesWhatTheAccountDialogRefuses)
{
    db.exec(QStringLiteral("UPDATE valna_fis.conta_contabil SET tipo_classificacao = 'A' WHERE conta = 51101"));
    const auto r = copia({{1, 2, 1}});
    EXPECT_EQ(r[0].result, CopyResult::Refused);
    EXPECT_EQ(r[0].message, QStringLiteral("Conta contábil informado não é uma Conta de Despesa!"));
    EXPECT_EQ(contas(1, 2, 1), QStringLiteral("<none>"));
}

TEST_F(CopiaContas, CopiesToSeveralGroups)
{
    const auto r = copia({{1, 2, 1}, {2, 1, 1}, {4, 2, 1}});
    for (const auto& o : r)
        EXPECT_EQ(o.result, CopyResult::Copied) << o.message.toStdString();
    for (auto [familia, grupo] : {std::pair{1, 2}, {2, 1}, {4, 2}})
        EXPECT_EQ(contas(familia, grupo, 1), kOrigem) << familia << "/" << grupo;
}

// Group 3/1 has a record of its own for company 1.
TEST_F(CopiaContas, ReplacesAnExistingRecordOnlyWhenAsked)
{
    const QString proprio = contas(3, 1, 1);
    auto r = copia({{3, 1, 1}});
    EXPECT_EQ(r[0].result, CopyResult::Kept);
    EXPECT_FALSE(r[0].message.isEmpty());
    EXPECT_EQ(contas(3, 1, 1), proprio);

    r = copia({{3, 1, 1}}, true);
    EXPECT_EQ(r[0].result, CopyResult::Replaced);
    EXPECT_EQ(contas(3, 1, 1), kOrigem);
}

TEST_F(CopiaContas, AStopKeepsWhatWasDoneAndReportsTheRest)
{
    const auto r = copia({{1, 2, 1}, {2, 1, 1}, {2, 2, 1}}, false, [](std::size_t feitos) { return feitos < 1; });
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].result, CopyResult::Copied);
    EXPECT_EQ(r[1].result, CopyResult::NotReached);
    EXPECT_EQ(r[2].result, CopyResult::NotReached);
    EXPECT_EQ(contas(1, 2, 1), kOrigem);
    EXPECT_EQ(contas(2, 1, 1), QStringLiteral("<none>"));
}
