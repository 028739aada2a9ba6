// pkg_erro.mensagem_erro on the texts of real errors, built as the module's database layer
// builds them.
#include "Pg.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace hostdb;
using testsupport::TestDatabase;

namespace {

// The placeholders $1 to $5 are filled by position from groupRow, so the column list and that
// vector must change together.
const std::string kInsertGroup =
    "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome, indice_tolerancia, ativo)"
    " VALUES ($1, $2, $3, $4, $5)";

// The defaults, tolerance 0 and active 1, satisfy the table's checks, so a case breaks just the
// rule it names: passing "100.5" or "2" fails a check, and an empty Value() is sent as NULL for
// the not-null case.
std::vector<Value> groupRow(Value family, Value code, Value name, Value tolerance = std::string("0"),
                            Value active = std::string("1"))
{
    return {family, code, name, tolerance, active};
}

} // namespace

// Each statement fails on its own outside a transaction, so it leaves no row behind and the
// session stays usable for translating the error. That is why several cases can reuse key 5/1.
TEST(ErrorMessage, ReadableMessagesForErrorsOfTheDatabase)
{
    TestDatabase db;
    Session s = host(db);
    ASSERT_TRUE(exec(s.get(), "SELECT valna.set_nls_parameters()").ok);
    struct Case { std::string what, sql; std::vector<Value> params; std::string state, message; };
    const std::vector<Case> cases = {
        {"duplicate key", kInsertGroup, groupRow("1", "1", "Papelaria"), "23505",
         "Registro já cadastrado em VALNA_MAT.GRUPO."},
        {"parent missing", kInsertGroup, groupRow("99", "1", "Sem família"), "23503",
         "Registro relacionado não cadastrado em VALNA_MAT.FAMILIA."},
        {"children exist", "DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 1", {},
         "23503", "O registro não pode ser excluído nem ter a chave alterada: existem registros"
                  " dependentes em VALNA_MAT.MATERIAL."},
        {"not null", kInsertGroup, groupRow("5", "1", Value()), "23502",
         "Campo obrigatório não informado: NOME em VALNA_MAT.GRUPO."},
        {"check with its own message", kInsertGroup, groupRow("5", "1", "Novo", "100.5"), "23514",
         "O índice de tolerância deve estar entre 0 e 100%."},
        {"check of a flag", kInsertGroup, groupRow("5", "1", "Novo", "0", "2"), "23514",
         "O campo ATIVO aceita somente 0 (não) ou 1 (sim)."},
        {"value too long", kInsertGroup, groupRow("5", "1", std::string(61, 'x')), "22001",
         "O texto informado é maior que o tamanho permitido para o campo."},
        {"numeric out of range", kInsertGroup, groupRow("5", "100000", "Novo"), "22003",
         "O valor informado está fora do intervalo permitido para o campo."},
        {"invalid number", kInsertGroup, groupRow("cinco", "1", "Novo"), "22P02",
         "Valor inválido: o conteúdo informado não é um número ou valor válido para o campo."},
        {"invalid date", "INSERT INTO valna.clausula_in (chave, data) VALUES (1, $1)", {"31/02/2024"},
         "22008", "Data ou hora inválida."},
        {"privilege", "DELETE FROM valna_mat.familia WHERE codigo_familia = 5", {}, "42501",
         "Acesso negado: o usuário não tem permissão para esta operação no banco de dados."},
        {"host's own message", "SELECT valna_mat.pkg_grupo_gera_grupo_empenho(8, 8)", {}, "P0001",
         "Grupo 8/8 não cadastrado."},
        {"role password", "SELECT valna.habilita_papel('VALNA_USER', 'X')", {}, "28P01",
         "Usuário ou senha inválidos."},
    };
    for (const Case& c : cases) {
        const Outcome o = exec(s.get(), c.sql, c.params);
        // The state is asserted before the message: if the server raised another error, comparing
        // its translation would mean nothing, so the test stops there.
        ASSERT_EQ(o.sqlState, c.state) << c.what << "\n" << o.errorText;
        EXPECT_EQ(errorMessage(s.get(), o.errorText), c.message) << c.what << "\n" << o.errorText;
    }
}

// The row 1/1 "Papelaria" also fails in the test above, where the host login gets only the table's
// name; here the same 23505 yields the columns and values too.
TEST(ErrorMessage, KeyValuesWhenTheServerGivesThem)
{
    // A session not under row security (here the superuser's) gets the key in DETAIL.
    TestDatabase db;
    struct Case { std::vector<Value> row; std::string message; };
    const std::vector<Case> cases = {
        {groupRow("1", "1", "Papelaria"),
         "Registro já cadastrado: já existe em VALNA_MAT.GRUPO um registro com"
         " (CODIGO_FAMILIA, CODIGO_GRUPO) = (1, 1)."},
        {groupRow("99", "1", "Sem família"),
         "Registro relacionado não cadastrado: CODIGO_FAMILIA = 99 não existe em VALNA_MAT.FAMILIA."},
    };
    for (const Case& c : cases) {
        const Outcome o = exec(db.admin(), kInsertGroup, c.row);
        EXPECT_EQ(errorMessage(db.admin(), o.errorText), c.message) << o.errorText;
    }
}

TEST(ErrorMessage, LocksDeadlocksAndLostConnections)
{
    TestDatabase db;
    Session a = host(db);
    Session b = host(db);
    // Translating runs a query, which a session inside an aborted transaction or with a dead
    // connection cannot do. This one never opens a transaction, so it can translate the errors of
    // the other two.
    Session translator = host(db);
    const std::string lockA = "UPDATE valna_mat.grupo SET margem = 1 WHERE codigo_familia = 1 AND codigo_grupo = 1";
    const std::string lockB = "UPDATE valna_mat.grupo SET margem = 1 WHERE codigo_familia = 2 AND codigo_grupo = 1";

    ASSERT_TRUE(exec(a.get(), "BEGIN").ok);
    ASSERT_TRUE(exec(a.get(), lockA).ok);
    // NOWAIT makes b fail at once with 55P03 instead of waiting for a's open transaction. b has
    // not begun its own yet, so the failure leaves nothing to roll back.
    const Outcome busy = exec(b.get(), "SELECT 1 FROM valna_mat.grupo WHERE codigo_familia = 1"
                                       " AND codigo_grupo = 1 FOR UPDATE NOWAIT");
    ASSERT_EQ(busy.sqlState, "55P03");
    EXPECT_EQ(errorMessage(translator.get(), busy.errorText),
              "O registro está bloqueado por outro usuário. Tente novamente em instantes.");

    // a holds 1/1 and waits for 2/1, which b holds while it asks for 1/1.
    ASSERT_TRUE(exec(b.get(), "BEGIN").ok);
    ASSERT_TRUE(exec(b.get(), lockB).ok);
    // Sent without waiting for the result: a blocks on 2/1 until b lets go, and b is driven by
    // this same thread, so a blocking call would hang here.
    ASSERT_EQ(PQsendQuery(a.get(), lockB.c_str()), 1);
    const Outcome fromB = exec(b.get(), lockA);
    // The server may cancel either session to break the cycle. If b is the victim its text is
    // taken here; if a is, b's update succeeds and the text comes from a's results below.
    std::string deadlock = fromB.sqlState == "40P01" ? fromB.errorText : std::string();
    // Results are read until null, as libpq requires before a can take another command. The error
    // text is read before PQclear frees the result.
    while (PGresult* r = PQgetResult(a.get())) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR)
            deadlock = errorText(a.get(), r);
        PQclear(r);
    }
    EXPECT_EQ(errorMessage(translator.get(), deadlock),
              "A operação foi desfeita por conflito (deadlock) com outro usuário. Tente novamente.");

    // The backend's pid is known to the client from connecting, so it can be read although a's
    // transaction may be aborted by now.
    const std::string pid = std::to_string(PQbackendPID(a.get()));
    ASSERT_TRUE(exec(db.admin(), "SELECT pg_terminate_backend($1::int)", {pid}).ok);
    const Outcome lost = exec(a.get(), "SELECT 1");
    ASSERT_FALSE(lost.ok);
    EXPECT_EQ(errorMessage(translator.get(), lost.errorText),
              "A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.")
        << lost.errorText;
    // The same message must come from a text that carries the connection failure's state, 08006,
    // in the server's usual layout.
    EXPECT_EQ(errorMessage(translator.get(), "ERROR:  08006: server closed the connection unexpectedly"),
              "A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.");
}

TEST(ErrorMessage, OtherTextsComeBackUnchanged)
{
    TestDatabase db;
    Session s = host(db);
    // These include near misses: "ERROR: 23505 duplicate key" has a state translated elsewhere,
    // but one space after "ERROR:" and no colon after the code, so it is left alone. The last two
    // are laid out properly but their states have no message of their own.
    const std::vector<std::string> texts = {
        "Atenção! Informe um usuário válido.",
        "Erro ao comunicar com o WebHooks \rURL API não informado.",
        "",
        "ERROR: 23505 duplicate key",
        "ERROR:  XX000: internal error\nSCHEMA NAME:  valna_mat",
        "ERROR:  42P01: relation \"valna_mat.grupos\" does not exist",
    };
    for (const std::string& t : texts)
        EXPECT_EQ(errorMessage(s.get(), t), t);
    // Called in SQL directly to pass a real NULL, which differs from the empty string above; at()
    // shows a null result as "<null>".
    EXPECT_EQ(exec(s.get(), "SELECT valna.pkg_erro_mensagem_erro(NULL)").at(), "<null>");
}
