// The role VALNA_USER: enabled only with its password, and the only way to the host tables.
#include "Pg.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace hostdb;
using testsupport::TestDatabase;

namespace {

const std::string kNotEnabled = "Papel VALNA_USER não habilitado nesta sessão.";

std::string rolePassword() { return TestDatabase::rolePassword().toStdString(); }

// The password is a bound Value, so a test can send SQL NULL as well as a wrong text.
Outcome enable(PGconn* c, const Value& password, const std::string& role = "VALNA_USER")
{
    return exec(c, "SELECT valna.habilita_papel($1, $2)", {role, password});
}

} // namespace

// One login session goes through the whole sequence: refused passwords, an unknown role, a closed
// table, and then the right password. The order matters, because the table can be shown closed
// only before the role is enabled.
TEST(Role, WrongPasswordsAreRefusedAndLeaveTheTablesClosed)
{
    TestDatabase db;
    Session s = login(db);
    std::string lower = rolePassword();
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Empty, wrong case, one character too many, the first character missing, and NULL. The
    // lower-case variant counts as wrong only while the real password holds an upper-case letter.
    const std::vector<Value> wrong = {std::string(), lower, rolePassword() + "X",
                                      rolePassword().substr(1), Value()};
    for (const Value& password : wrong) {
        const Outcome o = enable(s.get(), password);
        EXPECT_EQ(o.sqlState, "28P01") << password.value_or("<null>");
        EXPECT_NE(o.errorText.find("Senha do papel VALNA_USER inválida."), std::string::npos);
    }
    // The right password does not help with another role name: 42704 is PostgreSQL's undefined
    // object, where a bad password gives 28P01. The read after it fails with 42501, insufficient
    // privilege.
    EXPECT_EQ(enable(s.get(), rolePassword(), "VALNA_ADMIN").sqlState, "42704");
    EXPECT_EQ(exec(s.get(), "SELECT count(*) FROM valna_mat.grupo").sqlState, "42501");

    // The role name is accepted in lower case, and the same session then reads the nine groups it
    // was refused above.
    ASSERT_TRUE(enable(s.get(), rolePassword(), "valna_user").ok);
    EXPECT_EQ(exec(s.get(), "SELECT count(*) FROM valna_mat.grupo").at(), "9");
    EXPECT_TRUE(enable(s.get(), rolePassword()).ok) << "enabling twice is harmless";
}

TEST(Role, WithoutTheRoleNothingOfTheHostIsReachable)
{
    TestDatabase db;
    // Policies are asked row by row: give the session tables a row to be asked about.
    db.exec("INSERT INTO valna.valna_session (name) VALUES ('*BDE*LANGUAGE')");
    // login, not host: the user is connected but has not given the role's password.
    Session s = login(db);
    // Tables, views, writes and stored functions are all tried, since each kind of object needs
    // its own guard. A new object the module relies on belongs in this list.
    const std::vector<std::string> statements = {
        "SELECT * FROM valna_mat.grupo",
        "SELECT * FROM valna_mat.grupo_usuario",
        "SELECT * FROM valna_fis.conta_contabil",
        "SELECT * FROM valna_mat.v_material",
        "SELECT * FROM valna.empresas_permitidas",
        "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (5, 1, 'Novo')",
        "UPDATE valna_mat.grupo SET nome = 'Outro'",
        "DELETE FROM valna_mat.grupo_fornecedor",
        "SELECT * FROM valna.valna_session",
        "INSERT INTO valna.clausula_in (chave, numero) VALUES (0, 1)",
        "SELECT valna.pkg_valna_get_no_insert()",
        "SELECT valna.pkg_valna_set_empresa(1)",
        "SELECT valna.pkg_valna_get_empresa()",
        "SELECT valna.set_nls_parameters()",
        "SELECT valna_fis.pkg_conta_contabil_possui_filhos(1)",
        "SELECT valna_fis.pkg_inconsistencia_contabil_grava_inconsistencia()",
        "SELECT valna_mat.pkg_grupo_usuario_adiciona_permissao(1, 1, 'MARIA', 1, 1, 1, 1, 1, 1)",
        "SELECT valna_mat.pkg_grupo_gera_grupo_empenho(1, 1)",
    };
    for (const std::string& sql : statements) {
        const Outcome o = exec(s.get(), sql);
        EXPECT_EQ(o.sqlState, "42501") << sql;
        // The SQLSTATE alone would also fit a plain missing grant; the text shows that the refusal
        // came from the check for the enabled role.
        EXPECT_NE(o.errorText.find(kNotEnabled), std::string::npos) << sql << "\n" << o.errorText;
    }
    // Counted outside the refused session, to show that the DELETE in the list removed nothing.
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo_fornecedor"), 2);
}

TEST(Role, WithTheRoleTheModuleReadsAndWritesGroups)
{
    TestDatabase db;
    Session s = host(db);
    // The statements build on one another: group 5/1 is inserted first, the rename and the child
    // rows refer to it, and the last one deletes the user row added before.
    const std::vector<std::string> statements = {
        "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (5, 1, 'Novo')",
        "UPDATE valna_mat.grupo SET nome = 'Renomeado', ativo = 0 WHERE codigo_familia = 5",
        "INSERT INTO valna_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario) VALUES (5, 1, 'MARIA')",
        "INSERT INTO valna_mat.grupo_parametro_transferencia (id_grupo_parametro_tran, codigo_familia,"
        " codigo_grupo, codigo_empresa) VALUES (nextval('valna_mat.sq_grupo_parametro_trans'), 5, 1, 1)",
        "DELETE FROM valna_mat.grupo_usuario WHERE codigo_familia = 5",
    };
    // GoogleTest evaluates the streamed part only after a failed check, so the second exec does
    // not run for a statement that succeeded.
    for (const std::string& sql : statements)
        EXPECT_TRUE(exec(s.get(), sql).ok) << sql << "\n" << exec(s.get(), sql).errorText;
    // Read over the admin connection, so the result does not depend on what the writing session is
    // allowed to see. The name and the flag are joined into one value, "Renomeado/0".
    EXPECT_EQ(exec(db.admin(), "SELECT nome || '/' || ativo FROM valna_mat.grupo WHERE codigo_familia = 5").at(),
              "Renomeado/0");
    EXPECT_EQ(db.count("SELECT count(*) FROM valna_mat.grupo_parametro_transferencia"
                       " WHERE codigo_familia = 5"), 1);
}

// Tries to get in without the password: reading the stored passwords, setting a new one, and
// preparing a temporary table that looks like the mark of an enabled role.
TEST(Role, TheEnabledMarkCannotBeForged)
{
    TestDatabase db;
    Session s = login(db);
    EXPECT_EQ(exec(s.get(), "SELECT * FROM valna.papel_senha").sqlState, "42501");
    EXPECT_EQ(exec(s.get(), "SELECT valna.define_senha_papel('VALNA_USER', $1)",
                   {std::string(29, 'A')}).sqlState, "42501");
    // A user may create temporary tables, so these two statements succeed. What has to fail is the
    // use of the table as a mark, here with a random session id.
    ASSERT_TRUE(exec(s.get(), "CREATE TEMPORARY TABLE valna_papel_sessao (papel varchar(30), sessao uuid)").ok);
    ASSERT_TRUE(exec(s.get(), "INSERT INTO pg_temp.valna_papel_sessao"
                              " VALUES ('VALNA_USER', gen_random_uuid())").ok);
    EXPECT_EQ(exec(s.get(), "SELECT count(*) FROM valna_mat.grupo").sqlState, "42501");
    // With the user's own table in place, even the right password is refused.
    EXPECT_EQ(enable(s.get(), rolePassword()).sqlState, "42501");

    Session enabled = host(db);
    // In a session that was properly enabled, the user can neither drop the mark table nor change
    // it.
    EXPECT_EQ(exec(enabled.get(), "DROP TABLE pg_temp.valna_papel_sessao").sqlState, "42501");
    EXPECT_EQ(exec(enabled.get(), "UPDATE pg_temp.valna_papel_sessao SET sessao = NULL").sqlState, "42501");
}

TEST(Role, SessionWorkTablesAreEachSessionsOwn)
{
    TestDatabase db;
    Session a = host(db);
    Session b = host(db);
    // The order counts for the last two: registra has to run before grava, which then writes the
    // one row counted below for inconsistencia_contabilizacao.
    for (const std::string& sql : {
             std::string("INSERT INTO valna.valna_session (name, c_value, n_value)"
                         " VALUES ('*BDE*USER NAME', 'valna_demo', 1)"),
             std::string("INSERT INTO valna.clausula_in (chave, numero) VALUES (0, 1)"),
             std::string("SELECT valna_fis.pkg_inconsistencia_contabil_registra(1, now()::timestamp,"
                         " 1, 'NF', '123', 'Conta sem histórico')"),
             std::string("SELECT valna_fis.pkg_inconsistencia_contabil_grava_inconsistencia()")})
        ASSERT_TRUE(exec(a.get(), sql).ok) << sql;

    const std::vector<std::string> tables = {"valna.valna_session", "valna.clausula_in",
                                             "valna_fis.inconsistencia_contabilizacao"};
    for (const std::string& t : tables) {
        EXPECT_EQ(exec(b.get(), "SELECT count(*) FROM " + t).at(), "0") << t;
        // The DELETE is allowed but finds no rows of session b, so the count in session a stays at
        // 1.
        EXPECT_TRUE(exec(b.get(), "DELETE FROM " + t).ok) << t;
        EXPECT_EQ(exec(a.get(), "SELECT count(*) FROM " + t).at(), "1") << t;
    }
    // The table underneath has a session column; writing to it directly would let one session
    // place rows under another's id.
    EXPECT_EQ(exec(b.get(), "INSERT INTO valna.clausula_in_dados (sessao, chave, numero)"
                            " VALUES (gen_random_uuid(), 9, 9)").sqlState, "42501");
    // The hand-over of the login password never reaches the write-ahead log.
    EXPECT_EQ(db.scalar("SELECT relpersistence FROM pg_class WHERE oid = 'valna.valna_session_dados'::regclass"), "u");
}
