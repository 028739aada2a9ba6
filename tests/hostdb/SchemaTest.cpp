// What the host schema does with the module's rows beyond storing them.
#include "Pg.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace hostdb;
using testsupport::TestDatabase;

namespace {

// Rows of every child table of group 1/7 (which has no materials).
const std::vector<std::string> kChildRows = {
    "INSERT INTO valna_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario) VALUES (1, 7, 'MARIA')",
    "INSERT INTO valna_mat.grupo_fornecedor VALUES (1, 7, 2)",
    "INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho) VALUES (1, 7, 101)",
    "INSERT INTO valna_mat.grupo_parametro_transferencia (id_grupo_parametro_tran, codigo_familia,"
    " codigo_grupo, codigo_empresa) VALUES (nextval('valna_mat.sq_grupo_parametro_trans'), 1, 7, 1)",
    "INSERT INTO valna_mat.grupo_conta_contabil (id_grupo_conta_contabil, codigo_familia, codigo_grupo,"
    " codigo_empresa) VALUES (100, 1, 7, 1)",
    "INSERT INTO valna_mat.grupo_conta_venda_categoria VALUES"
    " (nextval('valna_mat.sq_grupo_conta_venda_categoria'), 100, 1, 15)",
    "INSERT INTO valna_mat.grupo_conta_estoque_categoria VALUES"
    " (nextval('valna_mat.sq_grupo_conta_est_categoria'), 100, 1, 4)",
};

// Adds up the child rows of family $1 and group $2. The two category tables are counted by account
// id 100 instead, whatever group is asked for, so their two rows appear in the sum for 1/7 and for
// 1/8 alike.
const std::string kCountChildRows =
    "SELECT (SELECT count(*) FROM valna_mat.grupo_usuario WHERE codigo_familia = $1 AND codigo_grupo = $2)"
    " + (SELECT count(*) FROM valna_mat.grupo_fornecedor WHERE codigo_familia = $1 AND codigo_grupo = $2)"
    " + (SELECT count(*) FROM valna_mat.grupo_objeto_empenho WHERE codigo_familia = $1 AND codigo_grupo = $2)"
    " + (SELECT count(*) FROM valna_mat.grupo_parametro_transferencia WHERE codigo_familia = $1 AND codigo_grupo = $2)"
    " + (SELECT count(*) FROM valna_mat.grupo_conta_contabil WHERE codigo_familia = $1 AND codigo_grupo = $2)"
    " + (SELECT count(*) FROM valna_mat.grupo_conta_venda_categoria WHERE id_grupo_conta_contabil = 100)"
    " + (SELECT count(*) FROM valna_mat.grupo_conta_estoque_categoria WHERE id_grupo_conta_contabil = 100)";

} // namespace

// Follows one group through a change of its key and its deletion, and checks after each step that
// the child rows went along.
TEST(Schema, ChildRowsFollowTheGroupsKeyAndGoWithIt)
{
    TestDatabase db;
    Session s = host(db);
    // The list is run in its order, because the category rows refer to account row 100, which has
    // to exist first.
    for (const std::string& sql : kChildRows)
        ASSERT_TRUE(exec(s.get(), sql).ok) << sql << "\n" << exec(s.get(), sql).errorText;
    // Only the group row is updated here; moving the children to the new key is left to the
    // database.
    ASSERT_TRUE(exec(s.get(), "UPDATE valna_mat.grupo SET codigo_grupo = 8, nome = 'Renumerado'"
                              " WHERE codigo_familia = 1 AND codigo_grupo = 7").ok);
    // Seven rows were inserted. The five that carry the group's key have left 1/7, which leaves
    // the two category rows, and under 1/8 all seven are found: 5 + 2.
    EXPECT_EQ(exec(s.get(), kCountChildRows, {"1", "7"}).at(), "2") << "only the category rows stay by id";
    EXPECT_EQ(exec(s.get(), kCountChildRows, {"1", "8"}).at(), "7");

    // The sum must drop to 0, so the category rows have to go too, although they hang on the
    // account row and not on the group's key.
    ASSERT_TRUE(exec(s.get(), "DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 8").ok);
    EXPECT_EQ(exec(s.get(), kCountChildRows, {"1", "8"}).at(), "0");
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo_usuario"), 3) << "other groups keep theirs";
}

TEST(Schema, ChildrenThatMayComeBeforeTheirGroup)
{
    // Users, commitments and transfer parameters of a group not stored yet are accepted;
    // the other children need the group.
    TestDatabase db;
    Session s = host(db);
    // The second value is the expected SQLSTATE. It is empty for an accepted insert, since exec
    // sets sqlState only on failure; 23503 is a foreign key violation.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"INSERT INTO valna_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario) VALUES (5, 1, 'MARIA')", ""},
        {"INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_objeto_custo,"
         " codigo_empenho) VALUES (5, 1, NULL, 999)", ""},
        {"INSERT INTO valna_mat.grupo_parametro_transferencia (id_grupo_parametro_tran, codigo_familia,"
         " codigo_grupo, sequencial_transportadora) VALUES (nextval('valna_mat.sq_grupo_parametro_trans'), 5, 1, 0)", ""},
        {"INSERT INTO valna_mat.grupo_fornecedor VALUES (5, 1, 1)", "23503"},
        {"INSERT INTO valna_mat.grupo_conta_contabil (id_grupo_conta_contabil, codigo_familia, codigo_grupo,"
         " codigo_empresa) VALUES (100, 5, 1, 1)", "23503"},
    };
    for (const auto& [sql, state] : cases)
        EXPECT_EQ(exec(s.get(), sql).sqlState, state) << sql;
    // The insert above gave no id for the commitment row, so a value here was filled in by the
    // database. PostgreSQL writes a true boolean as "t".
    EXPECT_EQ(db.scalar("SELECT id_grupo_objeto_empenho IS NOT NULL FROM valna_mat.grupo_objeto_empenho"
                        " WHERE codigo_familia = 5"), QStringLiteral("t"));
}

TEST(Schema, UsersCompaniesAndIntegrationAsTheScreensReadThem)
{
    TestDatabase db;
    // The names are unquoted, so PostgreSQL folds them to lower case and the query can keep its
    // upper-case spelling. The names are joined in sorted order to give one comparable value.
    const std::string userSearch =
        "SELECT string_agg(U.USERNAME, ',' ORDER BY U.USERNAME) FROM ALL_USERS U, VALNA_RH.FUNCIONARIO F,"
        " VALNA_VEN.V_ENTIDADE E WHERE U.USERNAME = F.USERNAME AND F.ID_ENTIDADE = E.ID_ENTIDADE";
    const std::string permitted = "SELECT count(*) FROM valna.empresas_permitidas";
    // Counts a match only when the integration has a URL, which is what switches it on further
    // down.
    const std::string integration =
        "SELECT count(*) FROM valna_mat.integracao_api ia, valna_mat.integracao_recurso ir"
        " WHERE upper(ir.nome_recurso) = upper('Grupos') AND ir.id_integracao_api = ia.id_integracao_api"
        " AND upper(ia.nome) LIKE '%' || upper('BrevimarWebhooks') || '%' AND ia.url IS NOT NULL";
    Session demo = host(db);
    // A second user, to show that the same query on empresas_permitidas gives four companies to
    // one and one to the other.
    Session maria = host(db, "maria");
    EXPECT_EQ(exec(demo.get(), userSearch).at(), "JOAO,MARIA,VALNA_CONSULTA,VALNA_DEMO");
    EXPECT_EQ(exec(demo.get(), permitted).at(), "4");
    EXPECT_EQ(exec(maria.get(), permitted).at(), "1");
    EXPECT_EQ(exec(demo.get(), integration).at(), "0") << "off until a URL is set";
    // The open session sees this change in its next statement, without a new login.
    db.exec("UPDATE valna_mat.integracao_api SET url = 'https://localhost:8443/api/'");
    EXPECT_EQ(exec(demo.get(), integration).at(), "1");
}

TEST(Schema, KeyedReadsUnderTheRowPoliciesUseTheIndexes)
{
    TestDatabase db;
    Session s = host(db);
    // On small tables the planner would prefer a sequential scan even with a usable index. With
    // such scans discouraged, a plan without an index means that the condition cannot use one, for
    // instance because a row policy stands in the way.
    ASSERT_TRUE(exec(s.get(), "SET enable_seqscan = off").ok);
    const std::vector<std::string> reads = {
        "SELECT descricao FROM valna_fis.historico WHERE codigo_historico = $1",
        "SELECT nome FROM valna_mat.grupo WHERE codigo_familia = $1 AND codigo_grupo = 1",
        "SELECT valna_fis.pkg_conta_contabil_possui_filhos(codigo_conta_contabil)"
        " FROM valna_fis.conta_contabil WHERE conta = $1",
    };
    for (const std::string& sql : reads) {
        // EXPLAIN does not run the query, so 101 need not exist as a key in the tables read. at()
        // returns the first line of the plan, so the index has to show in the topmost node.
        const Outcome plan = exec(s.get(), "EXPLAIN " + sql, {"101"});
        ASSERT_TRUE(plan.ok) << plan.errorText;
        EXPECT_NE(plan.at().find("Index"), std::string::npos) << sql << ": " << plan.at();
    }
}

TEST(Schema, NumbersAndDatesReadAsTextWhereTextIsExpected)
{
    TestDatabase db;
    Session demo = host(db);
    // PostgreSQL has no upper or lower for numbers and timestamps, and no LIKE on numbers, so the
    // host schema has to supply them. Trailing zeros go, 2.50 giving "2.5", and a timestamp at
    // midnight shows the date alone. In the family query, '%1%' finds the codes containing a 1,
    // and NOT LIKE '1_' then drops two-digit ones such as 10, leaving "1".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SELECT upper(2.50::numeric) || '|' || lower(12::numeric)", "2.5|12"},
        {"SELECT upper(timestamp '2026-03-01') || '|' || upper(timestamp '2026-03-01 10:05')",
         "01/03/2026|01/03/2026 10:05:00"},
        {"SELECT string_agg(codigo_familia::text, ',' ORDER BY codigo_familia) FROM valna_mat.familia"
         " WHERE upper(codigo_familia) LIKE '%1%' AND codigo_familia NOT LIKE '1_'", "1"},
        {"SELECT count(*) FROM valna_mat.grupo WHERE codigo_grupo LIKE '7'", "1"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(exec(demo.get(), sql).at(), expected) << sql;
}
