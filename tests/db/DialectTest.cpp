/*
 * Checks the translation of Oracle SQL into PostgreSQL against a table of statement pairs and
 * against texts it must refuse. The host tests compare translations with their expected text and
 * then hand the Oracle text to a Query or to conn, so a statement is shown to run as well as to
 * read right. The tests without the fixture call the code directly: they cover the translation
 * cache, the refusals with SQLSTATE 42601, the bounds on nesting and length, and the helpers for
 * parameter and field names. The pairs run in order on one connection, so their sequence matters.
 */
#include "HostSession.h"

#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TranslationCache.h"

#include <gtest/gtest.h>

using db::translateOracle;

namespace {

struct Pair {
    // As the caller writes it, in UTF-8, with named parameters, line breaks, comments and outer
    // blanks. The translation keeps the inner layout and comments but trims the ends, so ' SELECT
    // 1 FROM VALNA_PDV.PARAMETRO_EMPRESA ' is expected back without its leading and trailing
    // blank.
    const char* oracle;
    // A block gives its steps as separate statements: a procedure call becomes a SELECT of the
    // function, a DELETE stays a DELETE, NULL and empty steps give nothing. The block with
    // zera_inconsistencia and a DELETE therefore expects two statements, and 'BEGIN;; NULL; END;'
    // expects none. COMMIT is accepted as the last step; the refusal test below has one with a
    // DELETE after it.
    const char* postgres;   // statements joined with ";\n"
    // Named as in the Oracle text and listed once, even where the text uses the name again.
    // Numbers go by first appearance and ignore case: in the permission query USUARIO is $1,
    // SELECIONADO $2 and both uses of ATIVO $3, and ':COD ... :cod + 1' needs $1 alone.
    std::vector<std::pair<const char*, QVariant>> params = {};   // values for the run on the host database
};



// Every statement the module runs, as it holds it and as PostgreSQL runs it.
const std::vector<Pair>& pairs()
{
    // Built on the first call and kept. Rewrites to know when adding a pair: a package call
    // pkg.name becomes the lower-case function pkg_name with parentheses, even where Oracle leaves
    // them out; sequence.NEXTVAL becomes nextval('sequence'); FROM DUAL goes away; a derived table
    // with no alias gets valna_sub1, as older PostgreSQL releases demand one. A quoted name in
    // capitals, "NOME_GRUPO", goes to lower case, because PostgreSQL folds the unquoted alias it
    // refers to; a mixed-case one such as "Código" stays.
    static const std::vector<Pair> p{
        // session hand-over and after-connect steps
        {"select * from valna.valna_session where name like '*BDE*%' order by n_value",
         "select * from valna.valna_session where name like '*BDE*%' order by n_value"},
        {"delete valna.valna_session where name like '*BDE*%'",
         "delete FROM valna.valna_session where name like '*BDE*%'"},
        {"BEGIN VALNA.SET_NLS_PARAMETERS; END;", "SELECT VALNA.SET_NLS_PARAMETERS()"},
        {"BEGIN VALNA.PKG_VALNA.SET_EMPRESA(:empresa); END;", "SELECT valna.pkg_valna_set_empresa($1)",
         {{"empresa", 1.0}}},
        // shared routines
        {"select RAZAO_SOCIAL NOME from VALNA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         "select RAZAO_SOCIAL NOME from VALNA_FIS.EMPRESA WHERE Codigo_Empresa=$1", {{"empresa", 1.0}}},
        {"SELECT LOGOTIPO FROM VALNA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = VALNA.PKG_VALNA.GET_EMPRESA",
         "SELECT LOGOTIPO FROM VALNA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = valna.pkg_valna_get_empresa()"},
        {"SELECT id_historico FROM valna_fis.historico WHERE codigo_historico = :1",
         "SELECT id_historico FROM valna_fis.historico WHERE codigo_historico = $1", {{"1", QStringLiteral("10")}}},
        {"SELECT U.Username FROM Valna_Rh.Funcionario F, ALL_USERS U WHERE U.Username = :1\nAND (F.Username = U.UserName)",
         "SELECT U.Username FROM Valna_Rh.Funcionario F, ALL_USERS U WHERE U.Username = $1\nAND (F.Username = U.UserName)",
         {{"1", QStringLiteral("VALNA_DEMO")}}},
        {"SELECT utiliza_grupo_contas FROM VALNA.CONFIG_VALNA", "SELECT utiliza_grupo_contas FROM VALNA.CONFIG_VALNA"},
        {"select VALNA.PKG_VALNA.Get_Empresa EMPRESA from dual", "select valna.pkg_valna_get_empresa() EMPRESA"},
        {"SELECT VALNA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL SEQUENCIAL FROM DUAL",
         "SELECT nextval('valna_mat.sq_integracao_log') SEQUENCIAL"},
        {"select SYSDATE \"Data\" from DUAL", "select CAST(statement_timestamp() AS timestamp(0)) \"Data\""},
        {"DELETE VALNA.CLAUSULA_IN WHERE CHAVE = :Chave", "DELETE FROM VALNA.CLAUSULA_IN WHERE CHAVE = $1",
         {{"Chave", qint64(0)}}},
        {"INSERT INTO VALNA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
         "INSERT INTO VALNA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( $1 , $2 )",
         {{"CHAVE", qint64(5)}, {"DADOS", QStringLiteral("12")}}},
        {"INSERT INTO VALNA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
         "INSERT INTO VALNA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( $1 , $2 )",
         {{"CHAVE", qint64(5)}, {"DADOS", QStringLiteral("31/01/2024")}}},
        {"SELECT RAMO_ATIVIDADE FROM VALNA_FIS.EMPRESA \n WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ",
         "SELECT RAMO_ATIVIDADE FROM VALNA_FIS.EMPRESA \n WHERE CODIGO_EMPRESA = $1", {{"CODIGO_EMPRESA", 1.0}}},
        {" Select Ativa \n   from valna_ven.categoria_pedido \n  where sequencial_categoria_pedido = :sequencial_categoria_pedido",
         "Select Ativa \n   from valna_ven.categoria_pedido \n  where sequencial_categoria_pedido = $1",
         {{"sequencial_categoria_pedido", 1.0}}},
        {" select ativa \n   from valna_ven.entidade \n  where id_entidade = :id_entidade ",
         "select ativa \n   from valna_ven.entidade \n  where id_entidade = $1", {{"id_entidade", 1.0}}},
        {"select 1 from valna_mat.integracao_api ia, valna_mat.integracao_recurso ir where upper(ir.nome_recurso) = "
         "upper(:NomeRecurso) and ir.id_integracao_api = ia.id_integracao_api and upper(ia.nome) like '%' || "
         "upper(:nomeApi) || '%' and ia.url is not null",
         "select 1 from valna_mat.integracao_api ia, valna_mat.integracao_recurso ir where upper(ir.nome_recurso) = "
         "upper($1) and ir.id_integracao_api = ia.id_integracao_api and upper(ia.nome) like '%' || "
         "upper($2) || '%' and ia.url is not null",
         {{"NomeRecurso", QStringLiteral("Grupos")}, {"nomeApi", QStringLiteral("Brevimar")}}},
        // browse and detail bases: rights, ordering, refresh
        {"SELECT NVL(valna.pkg_valna.get_NO_INSERT,0) NO_INSERT, NVL(valna.pkg_valna.get_NO_UPDATE,0) NO_UPDATE, "
         "NVL(valna.pkg_valna.get_NO_DELETE,0) NO_DELETE from DUAL",
         "SELECT COALESCE(valna.pkg_valna_get_no_insert(),0) NO_INSERT, COALESCE(valna.pkg_valna_get_no_update(),0) "
         "NO_UPDATE, COALESCE(valna.pkg_valna_get_no_delete(),0) NO_DELETE"},
        {"SELECT * FROM (SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO FROM VALNA_MAT.GRUPO WHERE ATIVO = :ATIVO "
         "ORDER BY CODIGO_FAMILIA) X\n/* Clausula ORDER BY */\nORDER BY NOME_GRUPO ASC /* ORDER ASC */",
         "SELECT * FROM (SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO FROM VALNA_MAT.GRUPO WHERE ATIVO = $1 "
         "ORDER BY CODIGO_FAMILIA) X\n/* Clausula ORDER BY */\nORDER BY NOME_GRUPO ASC /* ORDER ASC */",
         {{"ATIVO", 1.0}}},
        {"SELECT * FROM ( SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO FROM VALNA_MAT.GRUPO WHERE ATIVO = :ATIVO "
         "ORDER BY CODIGO_FAMILIA )\n WHERE CODIGO_GRUPO = :pChaveUnica",
         "SELECT * FROM ( SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO FROM VALNA_MAT.GRUPO WHERE ATIVO = $1 "
         "ORDER BY CODIGO_FAMILIA ) valna_sub1\n WHERE CODIGO_GRUPO = $2",
         {{"ATIVO", 1.0}, {"pChaveUnica", 1.0}}},
        {"UPDATE DUAL SET DUMMY = DUMMY", "SELECT 1 WHERE false"},
        {"SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO FROM VALNA_MAT.GRUPO WHERE ATIVO = :ATIVO\n"
         "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME_GRUPO\"",
         "SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME NOME_GRUPO FROM VALNA_MAT.GRUPO WHERE ATIVO = $1\n"
         "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"nome_grupo\"",
         {{"ATIVO", 1.0}}},
        // search dialogs
        {"SELECT * FROM (\nSELECT /*PRG # 1672*/ CODIGO_FAMILIA \"Código\", NOME \"Família\" FROM VALNA_MAT.FAMILIA\n)\n"
         "/* Clausula WHERE */\nWHERE Upper(\"Família\") LIKE :Valor\n/* Clausula ORDER BY */\nORDER BY \"Código\"",
         "SELECT * FROM (\nSELECT /*PRG # 1672*/ CODIGO_FAMILIA \"Código\", NOME \"Família\" FROM VALNA_MAT.FAMILIA\n) valna_sub1\n"
         "/* Clausula WHERE */\nWHERE Upper(\"Família\") LIKE $1\n/* Clausula ORDER BY */\nORDER BY \"Código\"",
         {{"Valor", QStringLiteral("%MAT%")}}},
        {"select CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Empresa\" from VALNA_FIS.EMPRESA where upper(RAZAO_SOCIAL) "
         "like :WordSearch order by \"Empresa\" ASC /* ORDER ASC */",
         "select CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Empresa\" from VALNA_FIS.EMPRESA where upper(RAZAO_SOCIAL) "
         "like $1 order by \"Empresa\" ASC /* ORDER ASC */",
         {{"WordSearch", QStringLiteral("%A%")}}},
        // error dialog
        {"select valna.pkg_erro.mensagem_erro(:1) mensagem from dual", "select valna.pkg_erro_mensagem_erro($1) mensagem",
         {{"1", QStringLiteral("ERROR:  23505: duplicate key")}}},
        {"BEGIN  VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         "SELECT valna_fis.pkg_inconsistencia_contabil_grava_inconsistencia()"},
        {"BEGIN  VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VALNA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         "SELECT valna_fis.pkg_inconsistencia_contabil_zera_inconsistencia();\n"
         "DELETE FROM VALNA_FIS.INCONSISTENCIA_CONTABILIZACAO"},
        // group browse and detail
        {"SELECT /*PRG # 1671*/ GRUPO.CODIGO_FAMILIA, GRUPO.NOME NOME_GRUPO,\n"
         "       NVL(GRUPO.UTILIZA_CUSTO_VENDA_PRODUTO, 0) UTILIZA_CUSTO_VENDA_PRODUTO, FAMILIA.NOME NOME_FAMILIA,\n"
         "       EMPENHO.DESCRICAO, CONTA_CONTABIL.CONTA NUMERO_CONTA, HISTORICO.CODIGO_HISTORICO\n"
         "  FROM VALNA_MAT.GRUPO GRUPO\n"
         "  JOIN VALNA_MAT.FAMILIA FAMILIA ON FAMILIA.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA\n"
         "  LEFT JOIN VALNA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = GRUPO.CODIGO_EMPENHO\n"
         "  LEFT JOIN VALNA_FIS.CONTA_CONTABIL CONTA_CONTABIL ON CONTA_CONTABIL.CODIGO_CONTA_CONTABIL = GRUPO.CONTA_CONTABIL\n"
         "  LEFT JOIN VALNA_FIS.HISTORICO HISTORICO ON HISTORICO.ID_HISTORICO = GRUPO.ID_HISTORICO\n"
         " WHERE GRUPO.ATIVO = :ATIVO\n ORDER BY GRUPO.CODIGO_FAMILIA",
         "SELECT /*PRG # 1671*/ GRUPO.CODIGO_FAMILIA, GRUPO.NOME NOME_GRUPO,\n"
         "       COALESCE(GRUPO.UTILIZA_CUSTO_VENDA_PRODUTO, 0) UTILIZA_CUSTO_VENDA_PRODUTO, FAMILIA.NOME NOME_FAMILIA,\n"
         "       EMPENHO.DESCRICAO, CONTA_CONTABIL.CONTA NUMERO_CONTA, HISTORICO.CODIGO_HISTORICO\n"
         "  FROM VALNA_MAT.GRUPO GRUPO\n"
         "  JOIN VALNA_MAT.FAMILIA FAMILIA ON FAMILIA.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA\n"
         "  LEFT JOIN VALNA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = GRUPO.CODIGO_EMPENHO\n"
         "  LEFT JOIN VALNA_FIS.CONTA_CONTABIL CONTA_CONTABIL ON CONTA_CONTABIL.CODIGO_CONTA_CONTABIL = GRUPO.CONTA_CONTABIL\n"
         "  LEFT JOIN VALNA_FIS.HISTORICO HISTORICO ON HISTORICO.ID_HISTORICO = GRUPO.ID_HISTORICO\n"
         " WHERE GRUPO.ATIVO = $1\n ORDER BY GRUPO.CODIGO_FAMILIA",
         {{"ATIVO", 1.0}}},
        {"UPDATE /*PRG # 1671*/ VALNA_MAT.GRUPO SET NOME = :NOME_GRUPO, MARGEM_LUCRO = :MARGEM_LUCRO\n"
         " WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO",
         "UPDATE /*PRG # 1671*/ VALNA_MAT.GRUPO SET NOME = $1, MARGEM_LUCRO = $2\n"
         " WHERE CODIGO_FAMILIA = $3 AND CODIGO_GRUPO = $4",
         {{"NOME_GRUPO", QStringLiteral("Papelaria")}, {"MARGEM_LUCRO", 25.0}, {"OLD_CODIGO_FAMILIA", 1.0},
          {"OLD_CODIGO_GRUPO", 1.0}}},
        {"INSERT /*PRG # 1671*/ INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, INDICE_TOLERANCIA)\n"
         "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :NOME_GRUPO, :INDICE_TOLERANCIA)",
         "INSERT /*PRG # 1671*/ INTO VALNA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, INDICE_TOLERANCIA)\n"
         "VALUES ($1, $2, $3, $4)",
         {{"CODIGO_FAMILIA", 5.0}, {"CODIGO_GRUPO", 1.0}, {"NOME_GRUPO", QStringLiteral("Novo")}, {"INDICE_TOLERANCIA", 0.0}}},
        {"DELETE /*PRG # 1671*/ VALNA_MAT.GRUPO WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO",
         "DELETE /*PRG # 1671*/ FROM VALNA_MAT.GRUPO WHERE CODIGO_FAMILIA = $1 AND CODIGO_GRUPO = $2",
         {{"OLD_CODIGO_FAMILIA", 5.0}, {"OLD_CODIGO_GRUPO", 1.0}}},
        {"select /*PRG # 1672*/ max(codigo_grupo) + 1 \"Sequencial\" from valna_mat.grupo where codigo_familia = :familia",
         "select /*PRG # 1672*/ max(codigo_grupo) + 1 \"Sequencial\" from valna_mat.grupo where codigo_familia = $1",
         {{"familia", 1.0}}},
        {"SELECT /*PRG # 1671*/ codigo_conta_contabil, valna_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) "
         "possui_filhos \n  FROM VALNA_FIS.Conta_Contabil \n WHERE conta = :numero_conta ",
         "SELECT /*PRG # 1671*/ codigo_conta_contabil, valna_fis.pkg_conta_contabil_possui_filhos(codigo_conta_contabil) "
         "possui_filhos \n  FROM VALNA_FIS.Conta_Contabil \n WHERE conta = $1",
         {{"numero_conta", 1.0}}},
        {" SELECT 1 FROM VALNA_PDV.PARAMETRO_EMPRESA ", "SELECT 1 FROM VALNA_PDV.PARAMETRO_EMPRESA"},
        {"SELECT /*PRG # 1672*/ CONTA \"Conta\", DESCRICAO \"Descrição\", CLASSIFICACAO \"Classificação\" FROM "
         "VALNA_FIS.CONTA_CONTABIL WHERE valna_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0",
         "SELECT /*PRG # 1672*/ CONTA \"Conta\", DESCRICAO \"Descrição\", CLASSIFICACAO \"Classificação\" FROM "
         "VALNA_FIS.CONTA_CONTABIL WHERE valna_fis.pkg_conta_contabil_possui_filhos(codigo_conta_contabil) = 0"},
        // permission wizard
        {"SELECT F.CODIGO_FAMILIA, F.NOME NOME_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO,\n"
         " NVL((SELECT 1 FROM VALNA_MAT.grupo_usuario GU WHERE GU.USUARIO = :USUARIO AND GU.CODIGO_FAMILIA = F.CODIGO_FAMILIA"
         " AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO), :SELECIONADO) SELECIONADO, ROWNUM\n"
         " FROM VALNA_MAT.FAMILIA F, VALNA_MAT.GRUPO G\n WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA\n"
         " AND NVL(G.ATIVO, 1) = decode(:ATIVO, 2, NVL(G.ATIVO, 1), :ATIVO)\n"
         " AND EXISTS (SELECT 1 FROM VALNA_MAT.V_Material M WHERE M.codigo_grupo = G.CODIGO_GRUPO"
         " AND M.codigo_familia = F.CODIGO_FAMILIA AND M.tipo_material <> 'P')\n ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO",
         "SELECT F.CODIGO_FAMILIA, F.NOME NOME_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO,\n"
         " COALESCE((SELECT 1 FROM VALNA_MAT.grupo_usuario GU WHERE GU.USUARIO = $1 AND GU.CODIGO_FAMILIA = F.CODIGO_FAMILIA"
         " AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO), $2) SELECIONADO, row_number() OVER () AS rownum\n"
         " FROM VALNA_MAT.FAMILIA F, VALNA_MAT.GRUPO G\n WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA\n"
         " AND COALESCE(G.ATIVO, 1) = CASE WHEN $3 IS NOT DISTINCT FROM 2 THEN COALESCE(G.ATIVO, 1) ELSE $3 END\n"
         " AND EXISTS (SELECT 1 FROM VALNA_MAT.V_Material M WHERE M.codigo_grupo = G.CODIGO_GRUPO"
         " AND M.codigo_familia = F.CODIGO_FAMILIA AND M.tipo_material <> 'P')\n ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO",
         {{"USUARIO", QStringLiteral("xxxxxxxxxx")}, {"SELECIONADO", 0.0}, {"ATIVO", 2.0}}},
        {"SELECT U.USERNAME \"Usuário\", F.NOME \"Funcionário\" FROM ALL_USERS U, VALNA_RH.FUNCIONARIO F, VALNA_VEN.V_ENTIDADE E "
         "WHERE U.USERNAME = F.USERNAME AND F.ID_ENTIDADE = E.ID_ENTIDADE",
         "SELECT U.USERNAME \"Usuário\", F.NOME \"Funcionário\" FROM ALL_USERS U, VALNA_RH.FUNCIONARIO F, VALNA_VEN.V_ENTIDADE E "
         "WHERE U.USERNAME = F.USERNAME AND F.ID_ENTIDADE = E.ID_ENTIDADE"},
        {"BEGIN VALNA_MAT.PKG_GRUPO_USUARIO.ADICIONA_PERMISSAO(:CODIGO_FAMILIA, :CODIGO_GRUPO, :USUARIO, "
         ":AUTORIZA_REQUISICAO, :CONFIRMA_COMPRA, :REQUISITAR, :MANUTENCAO, :PERMITE_COMPRA_DIRETA, :SOLICITA_COMPRA); END;",
         "SELECT valna_mat.pkg_grupo_usuario_adiciona_permissao($1, $2, $3, $4, $5, $6, $7, $8, $9)",
         {{"CODIGO_FAMILIA", 1.0}, {"CODIGO_GRUPO", 1.0}, {"USUARIO", QStringLiteral("VALNA_DEMO")},
          {"AUTORIZA_REQUISICAO", 1.0}, {"CONFIRMA_COMPRA", 0.0}, {"REQUISITAR", 1.0}, {"MANUTENCAO", 0.0},
          {"PERMITE_COMPRA_DIRETA", 0.0}, {"SOLICITA_COMPRA", 1.0}}},
        {"BEGIN\n  DELETE FROM VALNA_MAT.GRUPO_USUARIO WHERE USUARIO = :USUARIO AND CODIGO_FAMILIA = :CODIGO_FAMILIA"
         " AND CODIGO_GRUPO = :CODIGO_GRUPO;\n  COMMIT;\nEND;",
         "DELETE FROM VALNA_MAT.GRUPO_USUARIO WHERE USUARIO = $1 AND CODIGO_FAMILIA = $2 AND CODIGO_GRUPO = $3;\nCOMMIT",
         {{"USUARIO", QStringLiteral("VALNA_DEMO")}, {"CODIGO_FAMILIA", 1.0}, {"CODIGO_GRUPO", 1.0}}},
        // commitment assistant
        {"SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM VALNA_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO",
         "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM VALNA_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO"},
        {"begin\n   valna_mat.pkg_grupo.gera_grupo_empenho(:p_grupo, :p_familia);\nend;",
         "SELECT valna_mat.pkg_grupo_gera_grupo_empenho($1, $2)", {{"p_grupo", 1.0}, {"p_familia", 1.0}}},
        // integration
        {"select ir.stored_procedure Servico from VALNA_MAT.integracao_recurso ir, VALNA_MAT.integracao_api ia "
         "where upper(ir.nome_recurso) = upper(:NomeRecurso) and ir.id_integracao_api = ia.id_integracao_api "
         "and upper(ia.nome) like '%' || upper(:nomeApi) || '%' and ia.url is not null",
         "select ir.stored_procedure Servico from VALNA_MAT.integracao_recurso ir, VALNA_MAT.integracao_api ia "
         "where upper(ir.nome_recurso) = upper($1) and ir.id_integracao_api = ia.id_integracao_api "
         "and upper(ia.nome) like '%' || upper($2) || '%' and ia.url is not null",
         {{"NomeRecurso", QStringLiteral("Grupos")}, {"nomeApi", QStringLiteral("Brevimar")}}},
        {"select id_integracao_api, nome, decode(substr(url, -1), '/', substr(url, 1, length(url) - 1), url) url, "
         "trim(usuario) usuario, trim(senha) senha from VALNA_MAT.integracao_api where upper(nome) = :nome_api",
         "select id_integracao_api, nome, CASE WHEN substr(url, length(url)) IS NOT DISTINCT FROM '/' THEN "
         "substr(url, 1, length(url) - 1) ELSE url END url, "
         "trim(usuario) usuario, trim(senha) senha from VALNA_MAT.integracao_api where upper(nome) = $1",
         {{"nome_api", QStringLiteral("BREVIMARWEBHOOKS")}}},
        {"select id_integracao_recurso, nome_recurso, ponteiro_integracao from VALNA_MAT.integracao_recurso "
         "where upper(nome_recurso) = upper(:nome_recurso) and upper(stored_procedure) like '%' || "
         "upper(:stored_procedure) || '%' and rownum <= 1",
         "select id_integracao_recurso, nome_recurso, ponteiro_integracao from VALNA_MAT.integracao_recurso "
         "where upper(nome_recurso) = upper($1) and upper(stored_procedure) like '%' || "
         "upper($2) || '%' LIMIT 1",
         {{"nome_recurso", QStringLiteral("Grupos")}, {"stored_procedure", QStringLiteral("GRUPOS")}}},
        {"select id_integracao_log, resolve_integracao, id_resolve_integracao from VALNA_MAT.integracao_log "
         "where id_integracao_recurso = :id_integracao_recurso and id_integracao_log < :id_integracao_log "
         "and identificador = :identificador and resolve_integracao = 1 and chave = :chave",
         "select id_integracao_log, resolve_integracao, id_resolve_integracao from VALNA_MAT.integracao_log "
         "where id_integracao_recurso = $1 and id_integracao_log < $2 "
         "and identificador = $3 and resolve_integracao = 1 and chave = $4",
         {{"id_integracao_recurso", 1.0}, {"id_integracao_log", 10.0}, {"identificador", QStringLiteral("INCLUSÃO")},
          {"chave", QStringLiteral("1;1")}}},
        // constructs the module's texts may take beyond the above
        {"SELECT * FROM VALNA_MAT.FAMILIA WHERE rownum = 1 ORDER BY NOME", "SELECT * FROM VALNA_MAT.FAMILIA ORDER BY NOME LIMIT 1"},
        {"SELECT NOME FROM VALNA_MAT.FAMILIA WHERE ROWNUM < 3 AND codigo_familia > 0",
         "SELECT NOME FROM VALNA_MAT.FAMILIA WHERE codigo_familia > 0 LIMIT 2"},
        {"SELECT (SELECT NOME FROM VALNA_MAT.FAMILIA WHERE rownum <= 1) X FROM DUAL",
         "SELECT (SELECT NOME FROM VALNA_MAT.FAMILIA LIMIT 1) X"},
        {"SELECT TO_DATE('31/01/2024 10:30', 'DD/MM/YYYY HH24:MI') D, NVL2(NULL, 1, 2) N, SUBSTR('abc', 2) S FROM DUAL",
         "SELECT CAST(to_timestamp('31/01/2024 10:30', 'DD/MM/YYYY HH24:MI') AS timestamp) D, "
         "CASE WHEN NULL IS NOT NULL THEN 1 ELSE 2 END N, substr('abc', 2) S"},
        {"SELECT TO_DATE(:D) A, TO_DATE('31/01/24', 'DD/MM/RR') B FROM DUAL",
         "SELECT CAST(to_timestamp($1, 'DD/MM/YYYY HH24:MI:SS') AS timestamp) A, "
         "CAST(to_timestamp('31/01/24', 'DD/MM/YY') AS timestamp) B",
         {{"D", QStringLiteral("31/01/2024")}}},
        {"SELECT codigo_familia FROM VALNA_MAT.FAMILIA MINUS SELECT codigo_familia FROM VALNA_MAT.GRUPO",
         "SELECT codigo_familia FROM VALNA_MAT.FAMILIA EXCEPT SELECT codigo_familia FROM VALNA_MAT.GRUPO"},
        {"SELECT ':x' \"a:b\", 1 /* :y */ -- :z\n FROM DUAL", "SELECT ':x' \"a:b\", 1 /* :y */ -- :z"},
        {"SELECT VALNA_MAT.SQ_GRUPO_OBJETO_EMPENHO.NEXTVAL A, VALNA_MAT.SQ_GRUPO_OBJETO_EMPENHO.CURRVAL B FROM DUAL",
         "SELECT nextval('valna_mat.sq_grupo_objeto_empenho') A, currval('valna_mat.sq_grupo_objeto_empenho') B"},
        {"SELECT NOME FROM VALNA_MAT.FAMILIA WHERE CODIGO_FAMILIA = :COD OR CODIGO_FAMILIA = :cod + 1",
         "SELECT NOME FROM VALNA_MAT.FAMILIA WHERE CODIGO_FAMILIA = $1 OR CODIGO_FAMILIA = $1 + 1", {{"COD", 1.0}}},
        // found by fuzzing: a block of empty statements has nothing to run, and runs
        {"BEGIN;; NULL; END;", ""},
    };
    return p;
}

} // namespace

// Adds nothing to HostSession: it gives these tests a suite name of their own, while conn still
// comes from the base.
class DialectOnHost : public HostSession {};

// Pairs run in table order on one connection, and what one leaves behind can meet the next: the
// INSERT of group 5/1 is followed by the DELETE that takes it away. A new pair that writes rows
// must fit in with its neighbours' keys. currval has an order to keep too, since PostgreSQL
// refuses it until nextval has been called on that sequence in the same session; the pair that
// uses it asks for NEXTVAL first.
TEST_F(DialectOnHost, everyModuleStatementTranslatesAndRuns)
{
    // Where Oracle has an implied rule the expected text spells it out. SYSDATE is cast to
    // timestamp(0) because an Oracle date holds whole seconds, and is taken from
    // statement_timestamp() so that it moves on between the statements of a transaction, where
    // now() would stand still. TO_DATE without a format gets 'DD/MM/YYYY HH24:MI:SS', and the RR
    // year becomes YY, a form PostgreSQL knows.
    for (const Pair& p : pairs()) {
        SCOPED_TRACE(p.oracle);
        db::Translation t;
        // A refusal ends the whole test here, leaving the later pairs untried, whereas a wrong
        // text or a failing run only adds a failure and goes on.
        ASSERT_NO_THROW(t = translateOracle(QString::fromUtf8(p.oracle)));
        // Compared character by character, so the form of a rewrite counts. DECODE becomes CASE
        // with IS NOT DISTINCT FROM rather than '=', because Oracle's DECODE takes two nulls as
        // equal. In the permission query ATIVO = 2 meets the first branch, which compares
        // COALESCE(G.ATIVO, 1) with itself, so the condition drops no group; with 1 the column is
        // compared with 1. substr(url, -1) becomes substr(url, length(url)), since PostgreSQL does
        // not count a negative start from the end.
        EXPECT_EQ(t.text(), QString::fromUtf8(p.postgres));

        db::Query q(conn);
        // The Query gets the Oracle text, not the translation above, so its own path through the
        // translation and the numbering of its parameters is exercised too. The text goes in
        // before the values, since the parameters are looked up by the names in it.
        q.setSqlText(QString::fromUtf8(p.oracle));
        for (const auto& [name, value] : p.params)
            q.paramByName(QString::fromUtf8(name)).setValue(value);
        try {
            // Used for SELECTs as well: the point is that the server accepts the statement, not
            // which rows come back.
            q.execSql();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
}

TEST_F(DialectOnHost, setRoleSendsThePasswordAsAParameterOnly)
{
    const QString oracle = QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + testsupport::TestDatabase::rolePassword();
    const db::Translation t = translateOracle(oracle);
    // ASSERT because the next lines index statements[0] and params[0], which must not be read from
    // an empty list.
    ASSERT_EQ(t.statements.size(), 1u);
    // The role name is written into the SQL as a string, but the password is only $1, so the SQL
    // text of a failed statement does not hold it.
    EXPECT_EQ(t.statements[0].sql, QStringLiteral("SELECT valna.habilita_papel('VALNA_USER', $1)"));
    ASSERT_EQ(t.statements[0].params.size(), 1u);
    // The value was cut out of the Oracle text and is kept in literal, so the caller has nothing
    // to bind.
    EXPECT_EQ(t.statements[0].params[0].literal, testsupport::TestDatabase::rolePassword());
    // Hence the empty parameter list: execute must fill $1 from the literal itself.
    EXPECT_NO_THROW(conn.execute(oracle, {}));

    try {
        // A wrong password must be turned down, and the error text is then searched for it, since
        // a message could quote the value it refused.
        conn.execute(QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY WRONGPASSWORD123"), {});
        ADD_FAILURE() << "a wrong role password was accepted";
    } catch (const db::DbError& e) {
        EXPECT_FALSE(e.text().contains(QLatin1String("WRONGPASSWORD123"))) << e.text().toStdString();
    }
}

// A session translates a text once while it is among the recently used ones; a text the
// translation refuses is never kept.
TEST(Dialect, aSessionTranslatesEachTextOnceAndKeepsTheRecentOnes)
{
    db::TranslationCache cache(2);
    const QString a = QStringLiteral("SELECT NVL(A, 0) FROM DUAL"), b = QStringLiteral("SELECT SYSDATE FROM DUAL"),
                  c = QStringLiteral("SELECT :X FROM DUAL");
    // of() gives back a handle to the stored translation. Equal handles mean the same stored
    // object, so the second call for a did not translate again; the text is compared apart, with a
    // fresh translation.
    const auto first = cache.of(a);
    EXPECT_EQ(cache.of(a), first);
    EXPECT_EQ(first->text(), translateOracle(a).text());
    const auto firstB = cache.of(b);
    // This use makes a more recent than b. Then c comes in and pushes b out, leaving c and a.
    // Without this line a would be the older one and would go instead.
    cache.of(a);
    cache.of(c);   // b, the least recently used, goes
    EXPECT_EQ(cache.size(), 2u);
    // a must be asked for before b. With c and a in the cache, a is the older, and bringing b back
    // first would push it out; this hit makes c the one to go.
    EXPECT_EQ(cache.of(a), first);
    EXPECT_NE(cache.of(b), firstB);
    // DUMMY = 1 is refused although DUMMY = DUMMY is among the accepted pairs; the throw passes
    // through the cache and its size stays at two.
    EXPECT_THROW(cache.of(QStringLiteral("UPDATE DUAL SET DUMMY = 1")), db::DbError);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(Dialect, refusesWhatItDoesNotKnow)
{
    // Several lie next to forms the pairs accept. A ROWNUM bound becomes a LIMIT: '<= 1' and '= 1'
    // give LIMIT 1, '< 3' gives LIMIT 2, placed after ORDER BY, or inside the parentheses of a
    // subquery. That works when the bound stands alone or is joined by AND; under OR a row may
    // pass by the other condition, '> 1' is no upper bound, and two bounds on one query are not
    // merged. COMMIT is accepted at the end of a block but not before a DELETE, and DECODE with a
    // single argument has nothing to compare.
    for (const char* sql : {"SELECT A FROM T1, T2 WHERE T1.X = T2.X(+)", "DECLARE X NUMBER; BEGIN NULL; END;",
                            "BEGIN X := 1; END;", "BEGIN IF 1 = 1 THEN NULL; END IF; END;",
                            "BEGIN COMMIT; DELETE T; END;", "SELECT A FROM T WHERE ROWNUM > 1",
                            "SELECT A FROM T WHERE X = 1 OR ROWNUM <= 2", "SELECT A FROM T START WITH X = 1 CONNECT BY PRIOR A = B",
                            "UPDATE DUAL SET DUMMY = 1", "SELECT DECODE(A) FROM T", "SET TRANSACTION READ ONLY",
                            "SELECT A FROM T WHERE ROWNUM <= 2 AND ROWNUM < 5"}) {
        SCOPED_TRACE(sql);
        try {
            translateOracle(QString::fromUtf8(sql));
            ADD_FAILURE() << "translated";
        } catch (const db::DbError& e) {
            // 42601 is PostgreSQL's own syntax error, so a caller can treat a refusal here and one
            // by the server alike.
            EXPECT_EQ(e.sqlState(), QStringLiteral("42601"));
            EXPECT_TRUE(e.text().contains(QStringLiteral("Construção SQL não suportada: "))) << e.text().toStdString();
        }
    }
}

// Texts found by fuzzing: what the user types into a filter can nest without end or run long;
// beyond the bounds the translation refuses at once instead of running out of stack or time.
TEST(Dialect, refusesTextsBeyondItsBounds)
{
    // Writes open depth times, inner once, then close depth times: depth 2 of 'NVL(', 'A, 0' and
    // ')' gives NVL(NVL(A, 0)). Only the innermost call has two arguments.
    const auto nested = [](const char* open, int depth, const char* inner, const char* close) {
        return QString::fromLatin1(open).repeated(depth) + QString::fromLatin1(inner)
               + QString::fromLatin1(close).repeated(depth);
    };
    // Three texts go too deep and one is too long. 101 SUBSTR calls are one more than the 100
    // nested NVL calls accepted at the end of the test, so the two mark the edge; the 20000 levels
    // stand far beyond it. The last text does not nest at all: 6000 times the nine characters of
    // 'A = 1 OR ' make a flat condition of 54000 characters.
    for (const QString& sql : {QStringLiteral("SELECT ") + nested("DECODE(", 20000, "1, 2, 3", ")") + " FROM T",
                               QStringLiteral("SELECT ") + nested("SUBSTR(", 101, "'x', -1", ")") + " FROM T",
                               QStringLiteral("SELECT * FROM ") + nested("(SELECT * FROM ", 20000, "T", ") X"),
                               QStringLiteral("SELECT 1 FROM T WHERE ") + QStringLiteral("A = 1 OR ").repeated(6000)
                                   + QStringLiteral("1 = 1")}) {
        // Cut to 40 characters, enough to tell the texts apart; the DECODE openings alone are
        // 140000 characters.
        SCOPED_TRACE(sql.left(40).toStdString());
        try {
            translateOracle(sql);
            ADD_FAILURE() << "translated";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("42601"));
        }
    }
    // The accepted side of the bound: the same 100 levels come back in full with NVL renamed to
    // COALESCE, the outer calls with their single argument included.
    EXPECT_EQ(translateOracle(QStringLiteral("SELECT ") + nested("NVL(", 100, "A, 0", ")") + " FROM T").text(),
              QStringLiteral("SELECT ") + nested("COALESCE(", 100, "A, 0", ")") + " FROM T");
}

TEST(Dialect, namesParametersOnceEachOutsideQuotesAndComments)
{
    // Traced from the left: a is new; ':b' is a string and ":c" a quoted name; :A is a again, as
    // case does not count, and the first spelling stays; 1 is new; :d and :e lie in comments, the
    // second ending at the line break; ':=' is an assignment, so only the :f after it counts. The
    // list keeps the order of first use, which is also how the pairs number $1, $2 and so on.
    EXPECT_EQ(db::parameterNames(QStringLiteral("select :a, ':b', \":c\", :A, :1 /* :d */ -- :e\n from t where x := :f")),
              (QStringList{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("f")}));
}

TEST(Dialect, givesResultNamesBackAsOracleNamesThem)
{
    // A name all in lower case is what PostgreSQL makes of an unquoted one, which Oracle would
    // have folded to capitals.
    EXPECT_EQ(db::oracleFieldName(QStringLiteral("nome_grupo")), QStringLiteral("NOME_GRUPO"));
    // Mixed case points to a quoted alias, so the name is left as it is.
    EXPECT_EQ(db::oracleFieldName(QStringLiteral("Código")), QStringLiteral("Código"));
    EXPECT_EQ(db::oracleFieldName(QStringLiteral("Sequencial")), QStringLiteral("Sequencial"));
}

TEST(Dialect, quotesFieldNamesAsIdentifiers)
{
    // The quotes keep the case here, but when such a name stands in an Oracle text the translation
    // lowers it if it is all capitals, as in ORDER BY "NOME_GRUPO" among the pairs.
    EXPECT_EQ(db::quotedIdentifier(QStringLiteral("NOME")), QStringLiteral("\"NOME\""));
    // An inner quote is doubled, so the one in A"B does not end the identifier early.
    EXPECT_EQ(db::quotedIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}
