-- Large data set for the benchmarks, loaded over the demonstration data:
--   1,000,000 groups: 10,000 families (codes 1001-11000) of 100 groups, every tenth inactive
--     (so 100,000 inactive ones); the groups of the first 1,000 families each with one
--     material (types M, S and P in turn);
--   200,000 accounts of company 1: 2,000 synthetic accounts under its asset root and
--     198,000 last-level accounts under them, every fiftieth inactive, every fourth of
--     expense type (D);
--   1,000,000 accounting histories: the lookup of the history fields lists every row of
--     VALNA_FIS.HISTORICO, unordered, so it is the screens' million-row lookup.
-- Loaded as it stands: the change history records nothing of it.
SET session_replication_role = replica;
SET ROLE valna_owner;

INSERT INTO valna_mat.familia (codigo_familia, nome)
SELECT 1000 + f, 'Família de volume ' || f
  FROM generate_series(1, 10000) AS f;

INSERT INTO valna_mat.grupo
  (codigo_familia, codigo_grupo, nome, semana_compra, indice_tolerancia, id_historico, ativo,
   margem, gera_solicitacao_automatica, permite_todas_contas_consumo, exportar_modulo_pdv,
   utiliza_custo_venda_produto)
SELECT 1000 + f, g, format('Grupo %s da família %s', g, f),
       (ARRAY['Domingo', 'Segunda', 'Terca', 'Quarta', 'Quinta', 'Sexta', 'Sabado'])[1 + g % 7],
       g % 20, 1 + g % 6, CASE WHEN g % 10 = 0 THEN 0 ELSE 1 END, 0, 0, 0, 0, 0
  FROM generate_series(1, 10000) AS f, generate_series(1, 100) AS g;

INSERT INTO valna_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material)
SELECT 1000000 + (f - 1) * 100 + g, format('Material %s/%s', f, g), 1000 + f, g,
       (ARRAY['M', 'S', 'P'])[1 + g % 3]
  FROM generate_series(1, 1000) AS f, generate_series(1, 100) AS g;

INSERT INTO valna_fis.conta_contabil
  (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, tipo_classificacao,
   ativa, codigo_conta_contabil_pai)
SELECT 1000000 + p, 1, 1000000 + p, format('1.9.%s', lpad(p::text, 4, '0')),
       'Conta sintética ' || p, 'A', 1, 1
  FROM generate_series(1, 2000) AS p;

INSERT INTO valna_fis.conta_contabil
  (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, tipo_classificacao,
   ativa, codigo_conta_contabil_pai)
SELECT 2000000 + n, 1, 2000000 + n,
       format('1.9.%s.%s', lpad((1 + n % 2000)::text, 4, '0'), lpad(n::text, 6, '0')),
       'Conta analítica ' || n, CASE WHEN n % 4 = 0 THEN 'D' ELSE 'A' END,
       CASE WHEN n % 50 = 0 THEN 0 ELSE 1 END, 1000000 + 1 + n % 2000
  FROM generate_series(1, 198000) AS n;

INSERT INTO valna_fis.historico (id_historico, codigo_historico, descricao, tipo)
SELECT 1000000 + h, 1000000 + h, 'Histórico de volume ' || h, CASE WHEN h % 2 = 0 THEN 'D' ELSE 'C' END
  FROM generate_series(1, 1000000) AS h;

RESET ROLE;

ANALYZE valna_mat.familia, valna_mat.grupo, valna_mat.material, valna_fis.conta_contabil,
        valna_fis.historico;
