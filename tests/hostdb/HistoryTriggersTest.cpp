// The groups' change history the database writes: every path that writes a group's tables is
// recorded with its writer, nobody it records can write it, and a group keeps its own past.
#include "Pg.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace hostdb;
using testsupport::TestDatabase;

namespace {

// The entries, one line each, oldest first:
// "table|key|column|before|after|user|program" (lines of a key or a row joined by ",").
std::string entries(TestDatabase& db)
{
    return db
        .scalar(QStringLiteral(
                    "SELECT coalesce(string_agg(concat_ws('|', tabela, replace(coalesce(chave, ''), chr(10), ','),"
                    "  coalesce(coluna, ''), replace(coalesce(valor_anterior, ''), chr(10), ','),"
                    "  replace(coalesce(valor_novo, ''), chr(10), ','), usuario, programa), chr(10)"
                    "  ORDER BY id_grupo_historico), '')"
                    "  FROM valna_mat.grupo_historico"))
        .toStdString();
}

void run(PGconn* s, const std::vector<std::string>& statements)
{
    for (const std::string& sql : statements) {
        const Outcome o = exec(s, sql);
        ASSERT_TRUE(o.ok) << sql << "\n" << o.errorText;
    }
}

} // namespace

// Each way a group's tables are written leaves its entries, with the login and program of the
// session that wrote, whatever it is.
TEST(HistoryTriggers, EveryWritingPathIsRecordedWithItsWriter)
{
    struct Case {
        const char* path;
        bool module;   // the module's login with the role enabled; otherwise another program as superuser
        std::vector<std::string> statements;
        std::string expected;   // %U: the writing login, %P: its program
    };
    const std::string category = "VALNA_MAT.GRUPO_CONTA_VENDA_CATEGORIA|SEQUENCIAL_CATEGORIA_PEDIDO=1||"
                                 "SEQUENCIAL_CATEGORIA_PEDIDO=1,CODIGO_CONTA_CONTABIL=31101||%U|%P\n";
    const std::vector<Case> cases = {
        {"a plain UPDATE by the module's login", true,
         {"UPDATE valna_mat.grupo SET indice_tolerancia = 7, nome = 'Papelaria' WHERE codigo_familia = 1 AND codigo_grupo = 1"},
         "VALNA_MAT.GRUPO||INDICE_TOLERANCIA|5|7|%U|%P"},
        {"an UPDATE by another program", false,
         {"UPDATE valna_mat.grupo SET conta_contabil = (SELECT codigo_conta_contabil FROM valna_fis.conta_contabil"
          " WHERE codigo_empresa = 1 AND conta = 11404) WHERE codigo_familia = 1 AND codigo_grupo = 1"},
         "VALNA_MAT.GRUPO||CONTA_CONTABIL|11401|11404|%U|%P"},
        {"an update that changes nothing", true,
         {"UPDATE valna_mat.grupo SET nome = nome, margem = 0.00 WHERE codigo_familia = 1 AND codigo_grupo = 1"}, ""},
        {"the commitment generation assistant", true,
         {"INSERT INTO valna.clausula_in (chave, numero) VALUES (0, 3), (1, 101)",
          "SELECT valna_mat.pkg_grupo_gera_grupo_empenho(1, 1)"},
         "VALNA_MAT.GRUPO_OBJETO_EMPENHO|CODIGO_OBJETO_CUSTO=3,CODIGO_EMPENHO=101||"
         "|CODIGO_OBJETO_CUSTO=3,CODIGO_EMPENHO=101,PADRAO=0|%U|%P"},
        {"an account record deleted with its category lists", true,
         {"DELETE FROM valna_mat.grupo_conta_contabil WHERE codigo_familia = 1 AND codigo_grupo = 1 AND codigo_empresa = 1"},
         category.substr(0, category.size() - 1)},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        Session s = c.module ? host(db) : Session(PQconnectdb(db.serverName().toUtf8().constData()));
        run(s.get(), {c.module ? "SET application_name = 'valna_grupos'" : "SET application_name = 'outro programa'"});
        run(s.get(), c.statements);
        std::string expected = c.expected;
        const std::string user = exec(s.get(), "SELECT upper(session_user)").at();
        const std::string program = c.module ? "valna_grupos" : "outro programa";
        for (std::size_t at; (at = expected.find("%U")) != std::string::npos;)
            expected.replace(at, 2, user);
        for (std::size_t at; (at = expected.find("%P")) != std::string::npos;)
            expected.replace(at, 2, program);
        const std::string got = entries(db);
        if (std::string(c.path).find("category") != std::string::npos)
            EXPECT_TRUE(got.find(expected) != std::string::npos &&
                        got.find("VALNA_MAT.GRUPO_CONTA_CONTABIL|CODIGO_EMPRESA=1||") != std::string::npos)
                << c.path << "\n" << got;
        else
            EXPECT_EQ(got, expected) << c.path;
    }
}

// A group deleted by the host's own cascade: the rows of every child table are recorded under it.
TEST(HistoryTriggers, ACascadeRecordsEveryChildRowItRemoves)
{
    TestDatabase db;
    db.exec("DELETE FROM valna_mat.material WHERE codigo_familia = 1 AND codigo_grupo = 1");
    Session s = host(db);
    run(s.get(), {"DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 1"});
    EXPECT_EQ(db.scalar("SELECT string_agg(DISTINCT tabela, ',' ORDER BY tabela) FROM valna_mat.grupo_historico"
                        " WHERE codigo_familia = 1 AND codigo_grupo = 1 AND valor_novo IS NULL AND coluna IS NULL"),
              "VALNA_MAT.GRUPO,VALNA_MAT.GRUPO_CONTA_CONTABIL,VALNA_MAT.GRUPO_CONTA_ESTOQUE_CATEGORIA,"
              "VALNA_MAT.GRUPO_CONTA_VENDA_CATEGORIA,VALNA_MAT.GRUPO_FORNECEDOR,VALNA_MAT.GRUPO_USUARIO");
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT id_gravacao) || '/' || count(DISTINCT id_grupo_identidade)"
                        " FROM valna_mat.grupo_historico"),
              "1/1");
}

// The history is the database's: its readers, the module's users and the view-only login,
// cannot add, change or remove an entry, nor an identity, even with the role enabled.
TEST(HistoryTriggers, NobodyItRecordsCanWriteIt)
{
    TestDatabase db;
    {
        Session s = host(db);
        run(s.get(), {"UPDATE valna_mat.grupo SET indice_tolerancia = 7 WHERE codigo_familia = 1 AND codigo_grupo = 1"});
    }
    const std::vector<std::string> writes = {
        "INSERT INTO valna_mat.grupo_historico (id_gravacao, id_grupo_identidade, codigo_familia, codigo_grupo, tabela,"
        " usuario, data_hora) VALUES (1, 1, 1, 1, 'VALNA_MAT.GRUPO', 'MARIA', '2020-01-01')",
        "UPDATE valna_mat.grupo_historico SET usuario = 'MARIA'",
        "DELETE FROM valna_mat.grupo_historico",
        "INSERT INTO valna_mat.grupo_identidade (codigo_familia, codigo_grupo) VALUES (1, 99)",
        "UPDATE valna_mat.grupo_identidade SET excluido_em = localtimestamp",
        "SELECT valna_mat.grupo_identidade_de(1, 99, true)",
    };
    for (const char* login : {"valna_demo", "valna_consulta"}) {
        Session s = host(db, login);
        EXPECT_EQ(exec(s.get(), "SELECT count(*) FROM valna_mat.grupo_historico").at(), "1") << login << " reads it";
        for (const std::string& sql : writes)
            EXPECT_EQ(exec(s.get(), sql).sqlState, "42501") << login << ": " << sql;
    }
    EXPECT_EQ(db.scalar("SELECT count(*) || usuario FROM valna_mat.grupo_historico GROUP BY usuario"), "1VALNA_DEMO");
}

// The save is the writing transaction, whatever the session sets: one id for all it wrote, another
// for the next one.
TEST(HistoryTriggers, ASaveIsItsTransaction)
{
    TestDatabase db;
    Session s = host(db);
    run(s.get(), {"BEGIN", "SELECT set_config('valna_mat.gravacao', '1', true)",
                  "UPDATE valna_mat.grupo SET indice_tolerancia = 7 WHERE codigo_familia = 1 AND codigo_grupo = 1",
                  "UPDATE valna_mat.grupo_usuario SET requisitar = 0 WHERE codigo_familia = 1 AND codigo_grupo = 1"
                  " AND usuario = 'VALNA_DEMO'",
                  "COMMIT",
                  "UPDATE valna_mat.grupo SET indice_tolerancia = 8 WHERE codigo_familia = 1 AND codigo_grupo = 1"});
    EXPECT_EQ(db.scalar("SELECT string_agg(n::text, ',' ORDER BY g) FROM (SELECT id_gravacao g, count(*) n"
                        " FROM valna_mat.grupo_historico GROUP BY id_gravacao) x"),
              "2,1");
    EXPECT_EQ(db.scalar("SELECT bool_and(id_gravacao > 1) FROM valna_mat.grupo_historico"), "t");
}

// A group whose key changes keeps its past under its new key; a new group that takes a deleted
// group's key starts a history of its own, and the deleted one's stays apart.
TEST(HistoryTriggers, AGroupKeepsItsPastAcrossKeys)
{
    TestDatabase db;
    Session s = host(db);
    const auto identityOf = [&](const char* family, const char* group) {
        return exec(s.get(),
                    "SELECT string_agg(coluna || ':' || coalesce(valor_anterior, '') || '>' || coalesce(valor_novo, ''),"
                    " ',' ORDER BY id_grupo_historico) FROM valna_mat.grupo_historico h JOIN valna_mat.grupo_identidade i"
                    " USING (id_grupo_identidade) WHERE i.codigo_familia = $1 AND i.codigo_grupo = $2"
                    " AND i.excluido_em IS NULL AND h.coluna IS NOT NULL",
                    {family, group})
            .at();
    };
    run(s.get(), {"UPDATE valna_mat.grupo SET indice_tolerancia = 9 WHERE codigo_familia = 1 AND codigo_grupo = 7",
                  "UPDATE valna_mat.grupo SET codigo_grupo = 8 WHERE codigo_familia = 1 AND codigo_grupo = 7"});
    EXPECT_EQ(identityOf("1", "8"), "INDICE_TOLERANCIA:0>9,CODIGO_GRUPO:7>8");
    EXPECT_EQ(identityOf("1", "7"), "<null>");

    run(s.get(), {"DELETE FROM valna_mat.grupo WHERE codigo_familia = 1 AND codigo_grupo = 8",
                  "INSERT INTO valna_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario) VALUES (1, 8, 'MARIA')",
                  "INSERT INTO valna_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 8, 'Outro')",
                  "UPDATE valna_mat.grupo SET indice_tolerancia = 3 WHERE codigo_familia = 1 AND codigo_grupo = 8"});
    EXPECT_EQ(identityOf("1", "8"), "INDICE_TOLERANCIA:0>3") << "the new group's users came before it and are its own";
    EXPECT_EQ(db.scalar("SELECT count(*) FROM valna_mat.grupo_historico h JOIN valna_mat.grupo_identidade i"
                        " USING (id_grupo_identidade) WHERE i.excluido_em IS NULL AND i.codigo_grupo = 8"
                        " AND h.tabela = 'VALNA_MAT.GRUPO_USUARIO'"),
              "1");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM valna_mat.grupo_identidade WHERE codigo_familia = 1 AND codigo_grupo = 8"
                        " AND excluido_em IS NOT NULL"),
              "1");
}

// A database whose history the module wrote itself is brought to the database's history by the
// upgrade script: its rows kept, each under the group that has its key now or a deleted one.
TEST(HistoryTriggers, TheUpgradeKeepsTheRowsOfAnOlderHistory)
{
    TestDatabase db;
    const QString source = qEnvironmentVariable("VALNA_SOURCE_DIR");
    const auto psql = [&](const QString& file) {
        QProcess p;
        p.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-1"),
                                         QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                                         db.name(), QStringLiteral("-f"), source + file});
        p.waitForFinished(60000);
        return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
    };
    ASSERT_EQ(psql(QStringLiteral("/tests/hostdb/historico_anterior.sql")), QString());
    ASSERT_EQ(psql(QStringLiteral("/hostdb/upgrade/historico_gatilhos.sql")), QString());
    EXPECT_EQ(db.scalar("SELECT string_agg(h.id_gravacao || ':' || h.codigo_grupo || ':' || h.usuario || ':'"
                        " || (i.excluido_em IS NULL), ',' ORDER BY h.id_grupo_historico)"
                        " FROM valna_mat.grupo_historico h JOIN valna_mat.grupo_identidade i USING (id_grupo_identidade)"),
              "1:1:JOAO:true,2:9:MARIA:false,3:9:MARIA:false");

    Session s = host(db);
    run(s.get(), {"UPDATE valna_mat.grupo SET indice_tolerancia = 7 WHERE codigo_familia = 1 AND codigo_grupo = 1"});
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT id_grupo_identidade) || '/' || bool_and(id_gravacao > 3)::text"
                        " FROM valna_mat.grupo_historico WHERE codigo_grupo = 1 AND usuario = 'VALNA_DEMO'"),
              "1/true");
    EXPECT_EQ(exec(s.get(), "INSERT INTO valna_mat.grupo_historico (id_gravacao, id_grupo_identidade, codigo_familia,"
                            " codigo_grupo, tabela, usuario, data_hora) VALUES (1, 1, 1, 1, 'X', 'MARIA', localtimestamp)")
                  .sqlState,
              "42501");
}
