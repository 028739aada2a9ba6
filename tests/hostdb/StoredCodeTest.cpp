// Results of the host's stored code as the module calls it.
#include "Pg.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace hostdb;
using testsupport::TestDatabase;

// Opens one session per login and reads the three flags in one statement, so they are compared for
// the same user and moment.
TEST(PkgValna, RightsAreThoseOfTheConnectedUser)
{
    TestDatabase db;
    // The flags are kept as text because Outcome::at returns text. For maria the functions return
    // NULL, which is distinct from "0" and reads "<null>".
    struct Case { std::string login, noInsert, noUpdate, noDelete; };
    const std::vector<Case> cases = {
        {"valna_demo", "0", "0", "0"},
        {"valna_consulta", "1", "1", "1"},
        {"joao", "0", "0", "1"},
        {"maria", "<null>", "<null>", "<null>"},
    };
    for (const Case& c : cases) {
        Session s = host(db, c.login);
        const Outcome o = exec(s.get(), "SELECT valna.pkg_valna_get_no_insert(),"
                                        " valna.pkg_valna_get_no_update(), valna.pkg_valna_get_no_delete()");
        ASSERT_TRUE(o.ok) << o.errorText;
        EXPECT_EQ(o.at(0, 0), c.noInsert) << c.login;
        EXPECT_EQ(o.at(0, 1), c.noUpdate) << c.login;
        EXPECT_EQ(o.at(0, 2), c.noDelete) << c.login;
    }
}

// Both sessions belong to the same user, so a value kept per user would show up as a mix between
// them.
TEST(PkgValna, CompanyBelongsToTheSession)
{
    TestDatabase db;
    Session a = host(db);
    Session b = host(db);
    const std::string get = "SELECT valna.pkg_valna_get_empresa()";
    EXPECT_EQ(exec(a.get(), get).at(), "<null>");
    // Both sessions set their company before either is read back. With shared storage, session a
    // would read 1, the later value, instead of 3.
    ASSERT_TRUE(exec(a.get(), "SELECT valna.pkg_valna_set_empresa($1)", {"3"}).ok);
    ASSERT_TRUE(exec(b.get(), "SELECT valna.pkg_valna_set_empresa(1)").ok);
    EXPECT_EQ(exec(a.get(), get).at(), "3");
    EXPECT_EQ(exec(b.get(), get).at(), "1");
    // The getter also has to work inside a query's condition, where it selects the row of company
    // 3.
    EXPECT_EQ(exec(a.get(), "SELECT razao_social FROM valna_fis.empresa"
                            " WHERE codigo_empresa = valna.pkg_valna_get_empresa()").at(),
              "AGROPECUÁRIA VALNA S.A.");
    // Setting NULL brings the session back to the state in which it started.
    ASSERT_TRUE(exec(a.get(), "SELECT valna.pkg_valna_set_empresa(NULL)").ok);
    EXPECT_EQ(exec(a.get(), get).at(), "<null>");
}

TEST(SetNlsParameters, DatesAreReadDayFirst)
{
    TestDatabase db;
    Session s = host(db);
    // Starts from month first, so that the day-first order checked below can only come from
    // set_nls_parameters.
    ASSERT_TRUE(exec(s.get(), "SET DateStyle = 'ISO, MDY'").ok);
    ASSERT_TRUE(exec(s.get(), "SELECT valna.set_nls_parameters()").ok);
    EXPECT_EQ(exec(s.get(), "SHOW DateStyle").at(), "ISO, DMY");
    // 25/12/2024 has no reading as month first, so this insert would fail if the setting had not
    // taken effect. The ISO part of the style gives the year-first output below.
    ASSERT_TRUE(exec(s.get(), "INSERT INTO valna.clausula_in (chave, data) VALUES (3, $1)",
                     {"25/12/2024"}).ok);
    EXPECT_EQ(exec(s.get(), "SELECT data FROM valna.clausula_in WHERE chave = 3").at(),
              "2024-12-25 00:00:00");
}

TEST(FormataCnpj, PunctuatesCnpjAndCpf)
{
    TestDatabase db;
    Session s = host(db);
    // 14 digits are punctuated as a CNPJ and 11 as a CPF. A text already punctuated, one of
    // another length and an empty one come back as they were, and NULL stays NULL.
    const std::vector<std::pair<Value, std::string>> cases = {
        {std::string("12345678000195"), "12.345.678/0001-95"},
        {std::string("12.345.678/0001-95"), "12.345.678/0001-95"},
        {std::string("11144477735"), "111.444.777-35"},
        {std::string("1234"), "1234"},
        {std::string(""), ""},
        {Value(), "<null>"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(exec(s.get(), "SELECT valna.formata_cnpj($1)", {in}).at(), out) << in.value_or("<null>");
}

// An unknown account and NULL both give 0, not NULL, so a caller can compare the result without
// handling a missing value.
TEST(PossuiFilhos, OneAboveTheLastLevel)
{
    TestDatabase db;
    Session s = host(db);
    // 1 root, 3 synthetic, 4 last level, 6 inactive last level, 999 no account.
    const std::vector<std::pair<Value, std::string>> cases = {
        {std::string("1"), "1"}, {std::string("3"), "1"}, {std::string("4"), "0"},
        {std::string("6"), "0"}, {std::string("999"), "0"}, {Value(), "0"},
    };
    for (const auto& [id, out] : cases)
        EXPECT_EQ(exec(s.get(), "SELECT valna_fis.pkg_conta_contabil_possui_filhos($1)", {id}).at(), out)
            << id.value_or("<null>");
    // Calls the function for the rows of a query instead of a single id, and counts the accounts
    // of company 1 for which it returns 0.
    EXPECT_EQ(exec(s.get(), "SELECT count(*) FROM valna_fis.conta_contabil"
                            " WHERE valna_fis.pkg_conta_contabil_possui_filhos(codigo_conta_contabil) = 0"
                            " AND codigo_empresa = 1").at(), "15");
}

TEST(AdicionaPermissao, CreatesThenUpdatesTheUsersRow)
{
    TestDatabase db;
    Session s = host(db);
    // $1 and $2 are family and group, $3 is the user, and $4 to $9 are the six flags in the order
    // in which the row query below joins them.
    const std::string call = "SELECT valna_mat.pkg_grupo_usuario_adiciona_permissao($1, $2, $3, $4, $5, $6, $7, $8, $9)";
    const std::string row = "SELECT concat(autoriza_requisicao, confirma_compra, requisitar, manutencao,"
                            " permite_compra_direta, solicita_compra) FROM valna_mat.grupo_usuario"
                            " WHERE codigo_familia = 2 AND codigo_grupo = 1 AND usuario = 'MARIA'";
    struct Case { std::string user, flags; };
    // Three spellings of one user, each with other flags. The first call creates the row and the
    // next two have to find it as 'MARIA', so blanks and case must not matter. After the second
    // call, for example, the row reads "011010".
    const std::vector<Case> cases = {{"MARIA", "100111"}, {" maria ", "011010"}, {"Maria", "000000"}};
    for (const Case& c : cases) {
        std::vector<Value> params = {std::string("2"), std::string("1"), c.user};
        // One parameter per digit: "100111" becomes 1, 0, 0, 1, 1, 1 for $4 to $9.
        for (char f : c.flags)
            params.push_back(std::string(1, f));
        const Outcome o = exec(s.get(), call, params);
        ASSERT_TRUE(o.ok) << o.errorText;
        EXPECT_EQ(exec(db.admin(), row).at(), c.flags) << c.user;
    }
    // A call that inserted instead of updating would raise this count above 1.
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo_usuario WHERE usuario = 'MARIA'"), 1);

    const Outcome missing = exec(s.get(), call, {std::string("9"), std::string("9"), std::string("MARIA"),
                                                 std::string("1"), std::string("1"), std::string("1"),
                                                 std::string("1"), std::string("1"), std::string("1")});
    // P0001 is the state of an exception raised by PL/pgSQL code. errorMessage then reduces the
    // full error text to the sentence meant for the user.
    EXPECT_EQ(missing.sqlState, "P0001");
    EXPECT_EQ(errorMessage(s.get(), missing.errorText), "Grupo 9/9 não cadastrado.");
}

TEST(GeraGrupoEmpenho, OneRowPerPairOfTheSessionsLists)
{
    TestDatabase db;
    Session s = host(db);
    Session other = host(db);
    // Replaces one list of a session. Key 0 holds the cost objects and key 1 the commitments. A
    // failed ASSERT_TRUE leaves only the lambda, not the test that called it.
    auto list = [](PGconn* c, int key, const std::vector<int>& codes) {
        exec(c, "DELETE FROM valna.clausula_in WHERE chave = $1", {std::to_string(key)});
        for (int code : codes)
            ASSERT_TRUE(exec(c, "INSERT INTO valna.clausula_in (chave, numero) VALUES ($1, $2)",
                             {std::to_string(key), std::to_string(code)}).ok);
    };
    // The group comes first here, whereas messages and the other calls name the family first: (1,
    // 2) is group 2/1.
    const std::string generate = "SELECT valna_mat.pkg_grupo_gera_grupo_empenho(1, 2)";   // group, family
    const std::string pairs = "SELECT string_agg(codigo_objeto_custo || ':' || codigo_empenho, ','"
                              " ORDER BY codigo_objeto_custo, codigo_empenho)"
                              " FROM valna_mat.grupo_objeto_empenho WHERE codigo_familia = 2 AND codigo_grupo = 1";
    // Filled in another session before generating; if its lists were read too, a pair 3:103 would
    // turn up below.
    list(other.get(), 0, {3});
    list(other.get(), 1, {103});

    // Two objects and three commitments give 2 x 3 = 6 pairs.
    list(s.get(), 0, {1, 2});
    list(s.get(), 1, {101, 102, 51101});
    ASSERT_TRUE(exec(s.get(), generate).ok);
    EXPECT_EQ(exec(db.admin(), pairs).at(), "1:101,1:102,1:51101,2:101,2:102,2:51101");

    // This asks for 2:101 and 3:101. The first exists already and must neither fail nor be
    // doubled, so the six pairs become seven.
    list(s.get(), 0, {2, 3});
    list(s.get(), 1, {101});
    ASSERT_TRUE(exec(s.get(), generate).ok) << "pairs the group has already are kept";
    EXPECT_EQ(exec(db.admin(), pairs).at(), "1:101,1:102,1:51101,2:101,2:102,2:51101,3:101");

    // With no cost objects there are no pairs to form; the call succeeds and the seven rows stay.
    list(s.get(), 0, {});
    ASSERT_TRUE(exec(s.get(), generate).ok);
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo_objeto_empenho"
                       " WHERE codigo_familia = 2 AND codigo_grupo = 1"), 7);

    struct Failure { std::vector<int> objects, commitments; std::string call, message; };
    // Each case has one thing missing: the commitment, the cost object, or the group. The last
    // call passes group 9 of family 2, which the message writes as 2/9.
    const std::vector<Failure> failures = {
        {{1}, {999}, generate, "Empenho 999 não cadastrado."},
        {{99}, {101}, generate, "Objeto de custo 99 não cadastrado."},
        {{1}, {101}, "SELECT valna_mat.pkg_grupo_gera_grupo_empenho(9, 2)", "Grupo 2/9 não cadastrado."},
    };
    // Both lists are replaced for each case, so nothing from the one before takes part.
    for (const Failure& f : failures) {
        list(s.get(), 0, f.objects);
        list(s.get(), 1, f.commitments);
        const Outcome o = exec(s.get(), f.call);
        EXPECT_EQ(errorMessage(s.get(), o.errorText), f.message);
    }
}

TEST(AccountingInconsistency, GravaRecordsWhatWasRegisteredAndZeraForgetsIt)
{
    TestDatabase db;
    Session s = host(db);
    const std::string record = "SELECT valna_fis.pkg_inconsistencia_contabil_registra(1,"
                                 " '2024-05-02', $1, 'NF', '123', 'Conta contábil sem histórico')";
    const std::string store = "SELECT valna_fis.pkg_inconsistencia_contabil_grava_inconsistencia()";
    const std::string reset = "SELECT valna_fis.pkg_inconsistencia_contabil_zera_inconsistencia()";
    const std::string recorded = "SELECT count(*) FROM valna_fis.inconsistencia_contabilizacao";
    ASSERT_TRUE(exec(s.get(), record, {"10"}).ok);
    ASSERT_TRUE(exec(s.get(), record, {"11"}).ok);
    // Registering alone writes nothing to the table; the rows appear only after the store call.
    EXPECT_EQ(exec(s.get(), recorded).at(), "0");
    ASSERT_TRUE(exec(s.get(), store).ok);
    EXPECT_EQ(exec(s.get(), "SELECT string_agg(chave::text, ',' ORDER BY chave)"
                            " FROM valna_fis.inconsistencia_contabilizacao").at(), "10,11");
    // What the error dialog runs after the report.
    ASSERT_TRUE(exec(s.get(), reset).ok);
    // The table is emptied before storing again, so a row counted at the end could only be a
    // registration that the reset had left behind.
    ASSERT_TRUE(exec(s.get(), "DELETE FROM valna_fis.inconsistencia_contabilizacao").ok);
    ASSERT_TRUE(exec(s.get(), store).ok);
    EXPECT_EQ(exec(s.get(), recorded).at(), "0");
}
