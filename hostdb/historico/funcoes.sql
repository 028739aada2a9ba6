-- The functions that write the groups' change history, run by the triggers of
-- gatilhos.sql as the schema's owner. Written to be run again: a database that has them
-- gets the current ones.
SET ROLE valna_owner;

-- The save the current transaction is: its own transaction id, past every save id the history
-- held when this was made (a database whose history numbered its saves otherwise keeps them
-- apart). Nothing a session sets can change it.
DO $$
DECLARE
    v_base numeric;
BEGIN
    SELECT coalesce(max(id_gravacao), 0) INTO v_base FROM valna_mat.grupo_historico;
    EXECUTE format($f$
        CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_gravacao() RETURNS numeric
        LANGUAGE sql VOLATILE PARALLEL UNSAFE AS 'SELECT pg_current_xact_id()::text::numeric + %s'
    $f$, v_base);
END $$;

-- The identity of the group with this key: the live one, or for a row that is not being added
-- (a change or removal after the group was deleted, a cascade) the newest one. One is made when
-- there is none. Runs with the rights of its caller: only the history's triggers may make one.
CREATE OR REPLACE FUNCTION valna_mat.grupo_identidade_de(p_familia numeric, p_grupo numeric, p_adiciona boolean)
RETURNS numeric
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_id numeric;
BEGIN
    SELECT i.id_grupo_identidade INTO v_id FROM valna_mat.grupo_identidade i
     WHERE i.codigo_familia = p_familia AND i.codigo_grupo = p_grupo AND i.excluido_em IS NULL;
    IF FOUND THEN
        RETURN v_id;
    END IF;
    IF NOT p_adiciona THEN
        SELECT i.id_grupo_identidade INTO v_id FROM valna_mat.grupo_identidade i
         WHERE i.codigo_familia = p_familia AND i.codigo_grupo = p_grupo
         ORDER BY i.id_grupo_identidade DESC LIMIT 1;
        IF FOUND THEN
            RETURN v_id;
        END IF;
    END IF;
    INSERT INTO valna_mat.grupo_identidade (codigo_familia, codigo_grupo) VALUES (p_familia, p_grupo)
        ON CONFLICT (codigo_familia, codigo_grupo) WHERE excluido_em IS NULL DO NOTHING
        RETURNING id_grupo_identidade INTO v_id;
    IF v_id IS NULL THEN   -- another session made it meanwhile
        SELECT i.id_grupo_identidade INTO v_id FROM valna_mat.grupo_identidade i
         WHERE i.codigo_familia = p_familia AND i.codigo_grupo = p_grupo AND i.excluido_em IS NULL;
    END IF;
    RETURN v_id;
END $$;

-- A field's value as the history keeps it: an account by its number, an accounting history by
-- its code, a number without trailing zeros, anything else as text; null stays null.
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_valor(p_linha jsonb, p_coluna text, p_contas text[],
                                                           p_historicos text[])
RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v jsonb := p_linha -> p_coluna;
    v_texto text;
BEGIN
    IF v IS NULL OR jsonb_typeof(v) = 'null' THEN
        RETURN NULL;
    END IF;
    IF p_coluna = ANY (p_contas) THEN
        SELECT c.conta::text INTO v_texto FROM valna_fis.conta_contabil c
         WHERE c.codigo_conta_contabil = (v #>> '{}')::numeric;
    ELSIF p_coluna = ANY (p_historicos) THEN
        SELECT h.codigo_historico::text INTO v_texto FROM valna_fis.historico h
         WHERE h.id_historico = (v #>> '{}')::numeric;
    END IF;
    IF v_texto IS NOT NULL THEN
        RETURN v_texto;
    ELSIF jsonb_typeof(v) = 'number' THEN
        RETURN trim_scale((v #>> '{}')::numeric)::text;
    END IF;
    RETURN v #>> '{}';
END $$;

-- A row as COLUNA=valor lines, of the columns named (null values left out).
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_linhas(p_linha jsonb, p_colunas text[], p_contas text[],
                                                            p_historicos text[])
RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT nullif(string_agg(upper(c) || '=' || v, chr(10) ORDER BY n), '')
      FROM unnest(p_colunas) WITH ORDINALITY AS t(c, n)
     CROSS JOIN LATERAL (SELECT valna_mat.grupo_historico_valor(p_linha, c, p_contas, p_historicos)) AS x(v)
     WHERE v IS NOT NULL
$$;

-- The key of a child row: COLUNA=valor lines of its key columns, null values as empty.
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_chave(p_linha jsonb, p_colunas text[])
RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT string_agg(upper(c) || '=' || coalesce(valna_mat.grupo_historico_valor(p_linha, c, '{}', '{}'), ''),
                      chr(10) ORDER BY n)
      FROM unnest(p_colunas) WITH ORDINALITY AS t(c, n)
$$;

-- The trigger of every table of a group: writes the entries of the row written. Arguments:
--   0 how the row names its group: 'grupo' (its codigo_familia and codigo_grupo), 'conta'
--     (its account record, id_grupo_conta_contabil);
--   1 the columns naming a child row to its readers, comma-separated ('' for the group);
--   2 the columns recorded, in the table's order;
--   3 the columns holding an account, 4 those holding an accounting history.
-- A change that changes no recorded value records nothing. The group's own change of key is
-- recorded as the change of its CODIGO_FAMILIA and CODIGO_GRUPO; a child row carried along by
-- it records nothing, one moved to another group that still exists is removed from one and
-- added to the other.
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_registra() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_grupo_tabela boolean := TG_TABLE_NAME = 'grupo';
    v_chave_colunas text[] := string_to_array(nullif(TG_ARGV[1], ''), ',');
    v_colunas text[] := string_to_array(TG_ARGV[2], ',');
    v_contas text[] := string_to_array(TG_ARGV[3], ',');
    v_historicos text[] := string_to_array(TG_ARGV[4], ',');
    v_tabela text := upper(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME);
    v_antes jsonb;
    v_depois jsonb;
    v_de numeric[];      -- the group's key as read, and as written
    v_para numeric[];
    v_identidade numeric;
    v_chave text;
    v_colunas_mudadas text[] := '{}';
    v_anteriores text[] := '{}';
    v_novos text[] := '{}';
    c text;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_antes := to_jsonb(OLD);
        v_de := valna_mat.grupo_historico_grupo(v_antes, TG_ARGV[0]);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_depois := to_jsonb(NEW);
        v_para := valna_mat.grupo_historico_grupo(v_depois, TG_ARGV[0]);
    END IF;

    IF TG_OP = 'UPDATE' AND v_de IS DISTINCT FROM v_para AND NOT v_grupo_tabela
       AND EXISTS (SELECT 1 FROM valna_mat.grupo g WHERE g.codigo_familia = v_de[1] AND g.codigo_grupo = v_de[2]) THEN
        -- Moved from a group that is still there: out of one, into the other.
        PERFORM valna_mat.grupo_historico_insere(valna_mat.grupo_identidade_de(v_de[1], v_de[2], false), v_de,
                    v_tabela, valna_mat.grupo_historico_chave(v_antes, v_chave_colunas), ARRAY[NULL],
                    ARRAY[valna_mat.grupo_historico_linhas(v_antes, v_colunas, v_contas, v_historicos)], ARRAY[NULL]);
        PERFORM valna_mat.grupo_historico_insere(valna_mat.grupo_identidade_de(v_para[1], v_para[2], true), v_para,
                    v_tabela, valna_mat.grupo_historico_chave(v_depois, v_chave_colunas), ARRAY[NULL], ARRAY[NULL],
                    ARRAY[valna_mat.grupo_historico_linhas(v_depois, v_colunas, v_contas, v_historicos)]);
        RETURN NULL;
    END IF;

    IF TG_OP = 'UPDATE' THEN
        IF v_grupo_tabela AND v_de[1] <> v_para[1] THEN
            v_colunas_mudadas := ARRAY['CODIGO_FAMILIA'];
            v_anteriores := ARRAY[v_de[1]::text];
            v_novos := ARRAY[v_para[1]::text];
        END IF;
        IF v_grupo_tabela AND v_de[2] <> v_para[2] THEN
            v_colunas_mudadas := v_colunas_mudadas || 'CODIGO_GRUPO'::text;
            v_anteriores := v_anteriores || v_de[2]::text;
            v_novos := v_novos || v_para[2]::text;
        END IF;
        FOREACH c IN ARRAY v_colunas LOOP
            IF (v_antes -> c) IS DISTINCT FROM (v_depois -> c) THEN
                v_colunas_mudadas := v_colunas_mudadas || upper(c);
                v_anteriores := v_anteriores || valna_mat.grupo_historico_valor(v_antes, c, v_contas, v_historicos);
                v_novos := v_novos || valna_mat.grupo_historico_valor(v_depois, c, v_contas, v_historicos);
            END IF;
        END LOOP;
        IF cardinality(v_colunas_mudadas) = 0 THEN
            RETURN NULL;
        END IF;
        IF v_grupo_tabela AND v_de IS DISTINCT FROM v_para THEN
            -- The group's identity takes its new key (a live one left for child rows written
            -- ahead under that key gives way).
            v_identidade := valna_mat.grupo_identidade_de(v_de[1], v_de[2], false);
            UPDATE valna_mat.grupo_identidade SET excluido_em = localtimestamp
             WHERE codigo_familia = v_para[1] AND codigo_grupo = v_para[2] AND excluido_em IS NULL;
            UPDATE valna_mat.grupo_identidade SET codigo_familia = v_para[1], codigo_grupo = v_para[2]
             WHERE id_grupo_identidade = v_identidade;
        ELSE
            v_identidade := valna_mat.grupo_identidade_de(v_para[1], v_para[2], false);
        END IF;
        PERFORM valna_mat.grupo_historico_insere(v_identidade, v_para, v_tabela,
                    valna_mat.grupo_historico_chave(v_depois, v_chave_colunas),
                    v_colunas_mudadas, v_anteriores, v_novos);
        RETURN NULL;
    END IF;

    IF TG_OP = 'INSERT' THEN
        v_identidade := valna_mat.grupo_identidade_de(v_para[1], v_para[2], true);
        PERFORM valna_mat.grupo_historico_insere(v_identidade, v_para, v_tabela,
                    valna_mat.grupo_historico_chave(v_depois, v_chave_colunas), ARRAY[NULL], ARRAY[NULL],
                    ARRAY[valna_mat.grupo_historico_linhas(v_depois, v_colunas, v_contas, v_historicos)]);
        RETURN NULL;
    END IF;

    v_identidade := valna_mat.grupo_identidade_de(v_de[1], v_de[2], false);
    PERFORM valna_mat.grupo_historico_insere(v_identidade, v_de, v_tabela,
                valna_mat.grupo_historico_chave(v_antes, v_chave_colunas), ARRAY[NULL],
                ARRAY[valna_mat.grupo_historico_linhas(v_antes, v_colunas, v_contas, v_historicos)], ARRAY[NULL]);
    IF v_grupo_tabela THEN
        UPDATE valna_mat.grupo_identidade
           SET excluido_em = localtimestamp, id_gravacao_exclusao = valna_mat.grupo_historico_gravacao()
         WHERE id_grupo_identidade = v_identidade;
    END IF;
    RETURN NULL;
END $$;

-- The group a row names: {codigo_familia, codigo_grupo}. A category row names its account
-- record; one that the deletion of its record removes finds the record's group where the
-- record's own trigger left it (grupo_historico_conta_excluida).
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_grupo(p_linha jsonb, p_como text)
RETURNS numeric[]
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_grupo numeric[];
    v_conta text;
    v_excluidas text;
BEGIN
    IF p_como = 'grupo' THEN
        RETURN ARRAY[(p_linha ->> 'codigo_familia')::numeric, (p_linha ->> 'codigo_grupo')::numeric];
    END IF;
    v_conta := p_linha ->> 'id_grupo_conta_contabil';
    SELECT ARRAY[r.codigo_familia, r.codigo_grupo] INTO v_grupo FROM valna_mat.grupo_conta_contabil r
     WHERE r.id_grupo_conta_contabil = v_conta::numeric;
    IF FOUND THEN
        RETURN v_grupo;
    END IF;
    -- ";id:familia,grupo" entries, the newest first: what a session set before is never read.
    v_excluidas := current_setting('valna_mat.contas_excluidas', true);
    RETURN string_to_array(substring(v_excluidas FROM ';' || v_conta || ':([0-9,]+)'), ',')::numeric[];
END $$;

-- Before an account record goes: its group, for the category rows its deletion removes.
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_conta_excluida() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM set_config('valna_mat.contas_excluidas',
                       ';' || OLD.id_grupo_conta_contabil || ':' || OLD.codigo_familia || ',' || OLD.codigo_grupo
                           || coalesce(current_setting('valna_mat.contas_excluidas', true), ''), true);
    RETURN OLD;
END $$;

-- Writes the entries of one row: one per changed column (coluna), or one with a null column for
-- a row added or removed. The user, time, program and save are the session's, whatever it says.
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_insere(p_identidade numeric, p_grupo numeric[], p_tabela text,
                                                            p_chave text, p_colunas text[], p_anteriores text[],
                                                            p_novos text[])
RETURNS void
LANGUAGE sql SET search_path = pg_catalog, pg_temp AS $$
    INSERT INTO valna_mat.grupo_historico
           (id_gravacao, id_grupo_identidade, codigo_familia, codigo_grupo, tabela, chave, coluna,
            valor_anterior, valor_novo, usuario, data_hora, programa, id_gravacao_restaurada)
    SELECT valna_mat.grupo_historico_gravacao(), p_identidade, p_grupo[1], p_grupo[2], p_tabela, p_chave, c, a, n,
           upper(session_user::text), localtimestamp, left(current_setting('application_name'), 64),
           nullif(current_setting('valna_mat.restaura', true), '')::numeric
      FROM unnest(p_colunas, p_anteriores, p_novos) AS t(c, a, n)
$$;

-- Nobody but the triggers writes the history or the identities; its readers read both.
REVOKE ALL ON valna_mat.grupo_historico, valna_mat.grupo_identidade FROM valna_user;
GRANT SELECT ON valna_mat.grupo_historico, valna_mat.grupo_identidade TO valna_user;
REVOKE ALL ON FUNCTION valna_mat.grupo_identidade_de(numeric, numeric, boolean),
    valna_mat.grupo_historico_insere(numeric, numeric[], text, text, text[], text[], text[]) FROM PUBLIC;

RESET ROLE;
