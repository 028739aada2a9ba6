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
LANGUAGE plpgsql AS $$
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

-- Writes the entries of one row of a group's table: one per recorded column whose value changed
-- (p_antes and p_depois given), or one for the row added (p_depois) or removed (p_antes) with
-- its values as COLUNA=valor lines, null values left out. A value is kept as its readers know
-- it: an account (p_contas) by its number, an accounting history (p_historicos) by its code, a
-- number without trailing zeros. The key of a child row (p_chave) is COLUNA=valor lines. The
-- user, time, program and save are the session's, whatever it says. One statement, whatever the
-- number of columns: it runs for every row written.
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_escreve(p_identidade numeric, p_grupo numeric[], p_tabela text,
                                                             p_chave text[], p_colunas text[], p_contas text[],
                                                             p_historicos text[], p_antes jsonb, p_depois jsonb)
RETURNS void
-- PL/pgSQL keeps the statement's plan for the session; planned once for any values, as a plan
-- made for each row's values would cost more than the statement.
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    WITH valores AS (
        SELECT t.c, t.n, x.a IS NOT DISTINCT FROM x.b AS igual,
               CASE WHEN coalesce(jsonb_typeof(x.a), 'null') = 'null' THEN NULL
                    WHEN t.c = ANY (p_contas) THEN coalesce((SELECT cc.conta::text FROM valna_fis.conta_contabil cc
                                                              WHERE cc.codigo_conta_contabil = (x.a #>> '{}')::numeric),
                                                            x.a #>> '{}')
                    WHEN t.c = ANY (p_historicos) THEN coalesce((SELECT h.codigo_historico::text FROM valna_fis.historico h
                                                                  WHERE h.id_historico = (x.a #>> '{}')::numeric),
                                                                x.a #>> '{}')
                    WHEN jsonb_typeof(x.a) = 'number' THEN trim_scale((x.a #>> '{}')::numeric)::text
                    ELSE x.a #>> '{}' END AS antes,
               CASE WHEN coalesce(jsonb_typeof(x.b), 'null') = 'null' THEN NULL
                    WHEN t.c = ANY (p_contas) THEN coalesce((SELECT cc.conta::text FROM valna_fis.conta_contabil cc
                                                              WHERE cc.codigo_conta_contabil = (x.b #>> '{}')::numeric),
                                                            x.b #>> '{}')
                    WHEN t.c = ANY (p_historicos) THEN coalesce((SELECT h.codigo_historico::text FROM valna_fis.historico h
                                                                  WHERE h.id_historico = (x.b #>> '{}')::numeric),
                                                                x.b #>> '{}')
                    WHEN jsonb_typeof(x.b) = 'number' THEN trim_scale((x.b #>> '{}')::numeric)::text
                    ELSE x.b #>> '{}' END AS depois
          FROM unnest(p_colunas) WITH ORDINALITY AS t(c, n)
         CROSS JOIN LATERAL (SELECT p_antes -> t.c, p_depois -> t.c) AS x(a, b)
    ), entradas AS (
        SELECT upper(c) AS coluna, antes, depois, n FROM valores
         WHERE p_antes IS NOT NULL AND p_depois IS NOT NULL AND NOT igual
        UNION ALL
        SELECT NULL, string_agg(upper(c) || '=' || antes, chr(10) ORDER BY n), NULL, 0 FROM valores
         WHERE antes IS NOT NULL HAVING p_depois IS NULL
        UNION ALL
        SELECT NULL, NULL, string_agg(upper(c) || '=' || depois, chr(10) ORDER BY n), 0 FROM valores
         WHERE depois IS NOT NULL HAVING p_antes IS NULL
    )
    INSERT INTO valna_mat.grupo_historico
           (id_gravacao, id_grupo_identidade, codigo_familia, codigo_grupo, tabela, chave, coluna,
            valor_anterior, valor_novo, usuario, data_hora, programa, id_gravacao_restaurada)
    SELECT valna_mat.grupo_historico_gravacao(), p_identidade, p_grupo[1], p_grupo[2], p_tabela,
           (SELECT string_agg(upper(k) || '=' || coalesce(coalesce(p_depois, p_antes) ->> k, ''), chr(10) ORDER BY m)
              FROM unnest(p_chave) WITH ORDINALITY AS kk(k, m)),
           e.coluna, e.antes, e.depois, upper(session_user::text), localtimestamp,
           left(current_setting('application_name'), 64), nullif(current_setting('valna_mat.restaura', true), '')::numeric
      FROM entradas e
     ORDER BY e.n;
END $$;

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
    v_chave text[] := string_to_array(nullif(TG_ARGV[1], ''), ',');
    v_colunas text[] := string_to_array(TG_ARGV[2], ',');
    v_contas text[] := string_to_array(TG_ARGV[3], ',');
    v_historicos text[] := string_to_array(TG_ARGV[4], ',');
    v_tabela text := upper(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME);
    v_antes jsonb;
    v_depois jsonb;
    v_de numeric[];      -- the group's key as read, and as written
    v_para numeric[];
    v_identidade numeric;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_antes := to_jsonb(OLD);
        v_de := valna_mat.grupo_historico_grupo(v_antes, TG_ARGV[0]);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_depois := to_jsonb(NEW);
        v_para := valna_mat.grupo_historico_grupo(v_depois, TG_ARGV[0]);
    END IF;

    IF TG_OP = 'INSERT' THEN
        PERFORM valna_mat.grupo_historico_escreve(valna_mat.grupo_identidade_de(v_para[1], v_para[2], true), v_para,
                    v_tabela, v_chave, v_colunas, v_contas, v_historicos, NULL, v_depois);
    ELSIF TG_OP = 'DELETE' THEN
        v_identidade := valna_mat.grupo_identidade_de(v_de[1], v_de[2], false);
        PERFORM valna_mat.grupo_historico_escreve(v_identidade, v_de, v_tabela, v_chave, v_colunas, v_contas,
                    v_historicos, v_antes, NULL);
        IF v_grupo_tabela THEN
            UPDATE valna_mat.grupo_identidade
               SET excluido_em = localtimestamp
             WHERE id_grupo_identidade = v_identidade;
        END IF;
    ELSIF v_antes = v_depois THEN
        NULL;   -- written as it was
    ELSIF v_de IS DISTINCT FROM v_para AND NOT v_grupo_tabela
          AND EXISTS (SELECT 1 FROM valna_mat.grupo g WHERE g.codigo_familia = v_de[1] AND g.codigo_grupo = v_de[2]) THEN
        -- Moved from a group that is still there: out of one, into the other.
        PERFORM valna_mat.grupo_historico_escreve(valna_mat.grupo_identidade_de(v_de[1], v_de[2], false), v_de,
                    v_tabela, v_chave, v_colunas, v_contas, v_historicos, v_antes, NULL);
        PERFORM valna_mat.grupo_historico_escreve(valna_mat.grupo_identidade_de(v_para[1], v_para[2], true), v_para,
                    v_tabela, v_chave, v_colunas, v_contas, v_historicos, NULL, v_depois);
    ELSIF v_grupo_tabela AND v_de IS DISTINCT FROM v_para THEN
        -- The group's identity takes its new key (a live one left for child rows written ahead
        -- under that key gives way); the change of key is recorded as a change of its columns.
        v_identidade := valna_mat.grupo_identidade_de(v_de[1], v_de[2], false);
        UPDATE valna_mat.grupo_identidade SET excluido_em = localtimestamp
         WHERE codigo_familia = v_para[1] AND codigo_grupo = v_para[2] AND excluido_em IS NULL;
        UPDATE valna_mat.grupo_identidade SET codigo_familia = v_para[1], codigo_grupo = v_para[2]
         WHERE id_grupo_identidade = v_identidade;
        PERFORM valna_mat.grupo_historico_escreve(v_identidade, v_para, v_tabela, v_chave,
                    ARRAY['codigo_familia', 'codigo_grupo'] || v_colunas, v_contas, v_historicos, v_antes, v_depois);
    ELSE
        -- A child row carried along by its group's change of key records nothing of the key.
        PERFORM valna_mat.grupo_historico_escreve(valna_mat.grupo_identidade_de(v_para[1], v_para[2], false), v_para,
                    v_tabela, v_chave, v_colunas, v_contas, v_historicos, v_antes, v_depois);
    END IF;
    RETURN NULL;
END $$;

-- The group a row names: {codigo_familia, codigo_grupo}. A category row names its account
-- record; one that the deletion of its record removes finds the record's group where the
-- record's own trigger left it (grupo_historico_conta_excluida).
CREATE OR REPLACE FUNCTION valna_mat.grupo_historico_grupo(p_linha jsonb, p_como text)
RETURNS numeric[]
LANGUAGE plpgsql STABLE AS $$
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

-- Nobody but the triggers writes the history or the identities; its readers read both.
REVOKE ALL ON valna_mat.grupo_historico, valna_mat.grupo_identidade FROM valna_user;
GRANT SELECT ON valna_mat.grupo_historico, valna_mat.grupo_identidade TO valna_user;

RESET ROLE;
