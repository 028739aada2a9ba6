-- Privileges of valna_user and the row policies that tie them to the enabled role.
SET ROLE valna_owner;

-- Reading: every host table and view; the role's password hashes excepted.
GRANT SELECT ON ALL TABLES IN SCHEMA valna, valna_mat, valna_fis, valna_ger, valna_ven,
    valna_rh, valna_pdv TO valna_user;
REVOKE ALL ON valna.papel_senha FROM valna_user;
GRANT SELECT ON public.all_users TO valna_user;

-- Writing: the group tables, the session work tables and the integration log.
GRANT INSERT, UPDATE, DELETE ON
    valna.valna_session, valna.valna_session_dados, valna.clausula_in, valna.clausula_in_dados,
    valna_mat.grupo, valna_mat.grupo_usuario, valna_mat.grupo_fornecedor,
    valna_mat.grupo_objeto_empenho, valna_mat.grupo_conta_contabil,
    valna_mat.grupo_conta_venda_categoria, valna_mat.grupo_conta_estoque_categoria,
    valna_mat.grupo_parametro_transferencia,
    valna_fis.inconsistencia_pendente, valna_fis.inconsistencia_contabilizacao,
    valna_fis.inconsistencia_contabilizacao_dados
    TO valna_user;
GRANT INSERT, UPDATE ON valna_mat.integracao_log TO valna_user;
GRANT UPDATE ON valna_mat.integracao_recurso TO valna_user;

GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA valna_mat TO valna_user;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA valna, valna_mat, valna_fis FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA valna, valna_mat, valna_fis TO valna_user;
REVOKE EXECUTE ON FUNCTION valna.define_senha_papel(text, text) FROM valna_user;

-- Row policies. Session work tables: the session's own rows. Every other table: any row,
-- once the session enabled VALNA_USER. valna.papel_senha has no policy: only its owner
-- reads it.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT c.oid::regclass AS tabela,
                    EXISTS (SELECT 1 FROM pg_attribute a
                             WHERE a.attrelid = c.oid AND a.attname = 'sessao' AND NOT a.attisdropped)
                        AS da_sessao
               FROM pg_class c
               JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'r' AND NOT c.relrowsecurity
                AND n.nspname IN ('valna', 'valna_mat', 'valna_fis', 'valna_ger', 'valna_ven',
                                  'valna_rh', 'valna_pdv')
    LOOP
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t.tabela);
        IF t.da_sessao THEN
            EXECUTE format('CREATE POLICY pl_sessao ON %s'
                           ' USING (sessao = (SELECT valna.sessao_atual()))'
                           ' WITH CHECK (sessao = (SELECT valna.sessao_atual()))', t.tabela);
        ELSE
            EXECUTE format('CREATE POLICY pl_papel ON %s'
                           ' USING ((SELECT valna.papel_habilitado()))'
                           ' WITH CHECK ((SELECT valna.papel_habilitado()))', t.tabela);
        END IF;
    END LOOP;
END $$;

-- Readable messages (pkg_erro.mensagem_erro) for the 0/1 flags of every table.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT c.conname, c.conrelid::regclass AS tabela, a.attname
               FROM pg_constraint c
               JOIN pg_namespace n ON n.oid = c.connamespace
               JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
              WHERE c.contype = 'c' AND cardinality(c.conkey) = 1
                AND n.nspname LIKE 'valna%'
                AND pg_get_constraintdef(c.oid) LIKE '%ANY (ARRAY[(0)::numeric, (1)::numeric])%'
                AND obj_description(c.oid, 'pg_constraint') IS NULL
    LOOP
        EXECUTE format('COMMENT ON CONSTRAINT %I ON %s IS %L', r.conname, r.tabela,
                       format('O campo %s aceita somente 0 (não) ou 1 (sim).', upper(r.attname)));
    END LOOP;
END $$;

RESET ROLE;

-- Under a row policy the planner uses a comparison as an index condition only when the
-- comparison is marked as revealing nothing about the rows it rejects (LEAKPROOF).
-- PostgreSQL leaves the numeric comparisons unmarked although they raise no error for any
-- pair of values; every key of the host is numeric, so without the mark each keyed read of
-- a host table by the module would scan the whole table. (Superuser only; per database,
-- kept by its copies.)
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) LEAKPROOF;
