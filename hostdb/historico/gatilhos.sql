-- The triggers that keep the groups' change history, on every table of a group. Each one is
-- told its table's columns from the catalogue when made: run this again after a table of a
-- group gains or loses a column.
SET client_min_messages = warning;
SET ROLE valna_owner;

DO $$
DECLARE
    r record;
    v_colunas text;
    v_contas text;
    v_historicos text;
BEGIN
    FOR r IN SELECT * FROM (VALUES
            -- table, how a row names its group, the columns naming a child row, those not recorded
            ('grupo', 'grupo', '', 'codigo_familia,codigo_grupo'),
            ('grupo_conta_contabil', 'grupo', 'codigo_empresa', 'id_grupo_conta_contabil,codigo_familia,codigo_grupo'),
            ('grupo_conta_venda_categoria', 'conta', 'sequencial_categoria_pedido',
             'id_grupo_conta_venda_categoria,id_grupo_conta_contabil'),
            ('grupo_conta_estoque_categoria', 'conta', 'sequencial_categoria_entrada',
             'id_grupo_conta_est_categoria,id_grupo_conta_contabil'),
            ('grupo_usuario', 'grupo', 'usuario', 'codigo_familia,codigo_grupo'),
            ('grupo_fornecedor', 'grupo', 'codigo_fornecedor', 'codigo_familia,codigo_grupo'),
            ('grupo_objeto_empenho', 'grupo', 'codigo_objeto_custo,codigo_empenho',
             'id_grupo_objeto_empenho,codigo_familia,codigo_grupo'),
            ('grupo_parametro_transferencia', 'grupo', 'codigo_empresa',
             'id_grupo_parametro_tran,codigo_familia,codigo_grupo'))
            AS t(tabela, como, chave, fora)
    LOOP
        SELECT string_agg(a.attname, ',' ORDER BY a.attnum) INTO v_colunas
          FROM pg_attribute a
         WHERE a.attrelid = ('valna_mat.' || r.tabela)::regclass AND a.attnum > 0 AND NOT a.attisdropped
           AND a.attname <> ALL (string_to_array(r.fora, ','));
        -- Columns that hold an account or an accounting history: their foreign keys say so.
        SELECT coalesce(string_agg(a.attname, ',') FILTER (WHERE c.confrelid = 'valna_fis.conta_contabil'::regclass), ''),
               coalesce(string_agg(a.attname, ',') FILTER (WHERE c.confrelid = 'valna_fis.historico'::regclass), '')
          INTO v_contas, v_historicos
          FROM pg_constraint c
          JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
         WHERE c.conrelid = ('valna_mat.' || r.tabela)::regclass AND c.contype = 'f' AND cardinality(c.conkey) = 1;
        EXECUTE format('DROP TRIGGER IF EXISTS %I ON valna_mat.%I', 'tg_' || r.tabela || '_historico', r.tabela);
        EXECUTE format('CREATE TRIGGER %I AFTER INSERT OR UPDATE OR DELETE ON valna_mat.%I FOR EACH ROW'
                       ' EXECUTE FUNCTION valna_mat.grupo_historico_registra(%L, %L, %L, %L, %L)',
                       'tg_' || r.tabela || '_historico', r.tabela, r.como, r.chave, v_colunas, v_contas, v_historicos);
    END LOOP;
END $$;

DROP TRIGGER IF EXISTS tg_grupo_conta_contabil_historico_antes ON valna_mat.grupo_conta_contabil;
CREATE TRIGGER tg_grupo_conta_contabil_historico_antes BEFORE DELETE ON valna_mat.grupo_conta_contabil
    FOR EACH ROW EXECUTE FUNCTION valna_mat.grupo_historico_conta_excluida();

-- The functions that write are the triggers' alone.
REVOKE ALL ON FUNCTION valna_mat.grupo_identidade_de(numeric, numeric, boolean),
    valna_mat.grupo_historico_escreve(numeric, numeric[], text, text[], text[], text[], text[], jsonb, jsonb),
    valna_mat.grupo_historico_registra(), valna_mat.grupo_historico_conta_excluida() FROM PUBLIC, valna_user;

RESET ROLE;
