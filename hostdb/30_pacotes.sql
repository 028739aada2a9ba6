-- Stored code the module calls. Oracle package members SCHEMA.PKG.MEMBER are functions named
-- schema.pkg_member; procedures return void. They run with the caller's rights, so they too
-- need the role VALNA_USER enabled (the checks below, and the row policies of what they read).
SET ROLE valna_owner;

-- Session date settings: dates typed as dd/mm/yyyy are read day first; dates are written in
-- ISO form.
CREATE FUNCTION valna.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM valna.papel_habilitado();
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
END $$;

-- PKG_VALNA: company of the session and rights of the connected user -----------------------

CREATE FUNCTION valna.pkg_valna_set_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM valna.papel_habilitado();
    PERFORM set_config('valna.empresa', coalesce(p_codigo_empresa::text, ''), false);
END $$;

-- The session's company; null until set_empresa ran.
CREATE FUNCTION valna.pkg_valna_get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('valna.empresa', true), '')::numeric
     WHERE (SELECT valna.papel_habilitado())
$$;

CREATE FUNCTION valna.pkg_valna_get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT r.no_insert FROM valna.restricao_usuario r
     WHERE r.usuario = upper(session_user::text) AND (SELECT valna.papel_habilitado())
$$;

CREATE FUNCTION valna.pkg_valna_get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT r.no_update FROM valna.restricao_usuario r
     WHERE r.usuario = upper(session_user::text) AND (SELECT valna.papel_habilitado())
$$;

CREATE FUNCTION valna.pkg_valna_get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT r.no_delete FROM valna.restricao_usuario r
     WHERE r.usuario = upper(session_user::text) AND (SELECT valna.papel_habilitado())
$$;

-- CNPJ (14 digits) or CPF (11 digits) with its punctuation; anything else as given.
CREATE FUNCTION valna.formata_cnpj(p_cnpj text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d text := regexp_replace(p_cnpj, '[^0-9]', '', 'g');
BEGIN
    IF length(d) = 14 THEN
        RETURN format('%s.%s.%s/%s-%s', substr(d, 1, 2), substr(d, 3, 3), substr(d, 6, 3),
                      substr(d, 9, 4), substr(d, 13, 2));
    ELSIF length(d) = 11 THEN
        RETURN format('%s.%s.%s-%s', substr(d, 1, 3), substr(d, 4, 3), substr(d, 7, 3),
                      substr(d, 10, 2));
    END IF;
    RETURN p_cnpj;
END $$;

-- PKG_CONTA_CONTABIL ---------------------------------------------------------------------------

-- 1 when the account has child accounts, 0 at the last level (or for no account).
CREATE FUNCTION valna_fis.pkg_conta_contabil_possui_filhos(p_codigo_conta_contabil numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM valna_fis.conta_contabil f
                              WHERE f.codigo_conta_contabil_pai = p_codigo_conta_contabil)
                THEN 1 ELSE 0 END
$$;

-- PKG_INCONSISTENCIA_CONTABIL ------------------------------------------------------------------
-- The online accounting registers what it finds (registra); grava_inconsistencia records it
-- in VALNA_FIS.INCONSISTENCIA_CONTABILIZACAO for the report; zera_inconsistencia forgets it.
-- Unlike an Oracle package's variables, what was registered goes with a transaction that is
-- rolled back: the accounting registers it in a transaction of its own.

CREATE FUNCTION valna_fis.pkg_inconsistencia_contabil_registra(
    p_codigo_empresa numeric, p_data timestamp, p_chave numeric, p_especie text,
    p_documento text, p_descricao_erro text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO valna_fis.inconsistencia_pendente
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
END $$;

CREATE FUNCTION valna_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM valna.papel_habilitado();
    INSERT INTO valna_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM valna_fis.inconsistencia_pendente
     WHERE sessao = valna.sessao_atual();
END $$;

CREATE FUNCTION valna_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM valna.papel_habilitado();
    DELETE FROM valna_fis.inconsistencia_pendente WHERE sessao = valna.sessao_atual();
END $$;

-- PKG_GRUPO_USUARIO ------------------------------------------------------------------------------

-- Creates the user's permission row of the group, or brings it to the given flags.
CREATE FUNCTION valna_mat.pkg_grupo_usuario_adiciona_permissao(
    p_codigo_familia numeric, p_codigo_grupo numeric, p_usuario text,
    p_autoriza_requisicao numeric, p_confirma_compra numeric, p_requisitar numeric,
    p_manutencao numeric, p_permite_compra_direta numeric, p_solicita_compra numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_usuario text := upper(btrim(p_usuario));
BEGIN
    PERFORM valna.papel_habilitado();
    IF coalesce(v_usuario, '') = '' THEN
        RAISE EXCEPTION 'Usuário não informado.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM valna_mat.grupo
                    WHERE codigo_familia = p_codigo_familia AND codigo_grupo = p_codigo_grupo) THEN
        RAISE EXCEPTION 'Grupo %/% não cadastrado.', p_codigo_familia, p_codigo_grupo;
    END IF;
    INSERT INTO valna_mat.grupo_usuario AS gu
           (codigo_familia, codigo_grupo, usuario, autoriza_requisicao, confirma_compra,
            requisitar, manutencao, permite_compra_direta, solicita_compra)
    VALUES (p_codigo_familia, p_codigo_grupo, v_usuario, p_autoriza_requisicao, p_confirma_compra,
            p_requisitar, p_manutencao, p_permite_compra_direta, p_solicita_compra)
    ON CONFLICT ON CONSTRAINT pk_grupo_usuario DO UPDATE
       SET autoriza_requisicao   = EXCLUDED.autoriza_requisicao,
           confirma_compra       = EXCLUDED.confirma_compra,
           requisitar            = EXCLUDED.requisitar,
           manutencao            = EXCLUDED.manutencao,
           permite_compra_direta = EXCLUDED.permite_compra_direta,
           solicita_compra       = EXCLUDED.solicita_compra;
END $$;

-- PKG_GRUPO ------------------------------------------------------------------------------------

-- Adds to the group one cost-object commitment per pair of a cost object (VALNA.CLAUSULA_IN
-- key 0) and a commitment (key 1) of the session's lists; pairs the group has already are
-- kept as they are.
CREATE FUNCTION valna_mat.pkg_grupo_gera_grupo_empenho(p_grupo numeric, p_familia numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_codigo numeric;
BEGIN
    PERFORM valna.papel_habilitado();
    IF NOT EXISTS (SELECT 1 FROM valna_mat.grupo
                    WHERE codigo_familia = p_familia AND codigo_grupo = p_grupo) THEN
        RAISE EXCEPTION 'Grupo %/% não cadastrado.', p_familia, p_grupo;
    END IF;
    SELECT c.numero INTO v_codigo
      FROM valna.clausula_in c
     WHERE c.chave = 0 AND c.numero IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM valna_ger.objeto_custo o WHERE o.codigo_objeto_custo = c.numero)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Objeto de custo % não cadastrado.', v_codigo;
    END IF;
    SELECT c.numero INTO v_codigo
      FROM valna.clausula_in c
     WHERE c.chave = 1 AND c.numero IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM valna_ger.empenho e WHERE e.codigo_empenho = c.numero)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Empenho % não cadastrado.', v_codigo;
    END IF;
    INSERT INTO valna_mat.grupo_objeto_empenho
           (codigo_familia, codigo_grupo, codigo_objeto_custo, codigo_empenho)
    SELECT p_familia, p_grupo, o.numero, e.numero
      FROM (SELECT DISTINCT numero FROM valna.clausula_in WHERE chave = 0 AND numero IS NOT NULL) o
     CROSS JOIN
           (SELECT DISTINCT numero FROM valna.clausula_in WHERE chave = 1 AND numero IS NOT NULL) e
    ON CONFLICT ON CONSTRAINT uk_grupo_objeto_empenho DO NOTHING;
END $$;

-- Integration log: purge --------------------------------------------------------------------

-- Deletes one batch (at most p_lote rows, the oldest first) of settled exchanges older than
-- p_dias days; a pending exchange and the newest row of each resource, operation word and key
-- are never deleted. Rows another session holds are skipped, not waited for. Returns how many
-- went: the caller repeats, each call in a transaction of its own, until fewer than p_lote go,
-- so that no lock is held for long. Runs as the owner: the log's rows are deleted only here,
-- and only by a session that enabled VALNA_USER with a user who may delete.
CREATE FUNCTION valna_mat.purga_integracao_log(p_dias numeric, p_lote numeric) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_apagadas integer;
BEGIN
    PERFORM valna.papel_habilitado();
    IF coalesce(valna.pkg_valna_get_no_delete(), 0) = 1 THEN
        RAISE EXCEPTION 'O usuário % não pode apagar registros.', upper(session_user)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_dias IS NULL OR p_dias < 1 OR p_dias <> trunc(p_dias) THEN
        RAISE EXCEPTION 'Informe os dias a manter no log: um número inteiro a partir de 1.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_lote IS NULL OR p_lote < 1 OR p_lote > 10000 OR p_lote <> trunc(p_lote) THEN
        RAISE EXCEPTION 'O lote da limpeza do log vai de 1 a 10000 linhas.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    DELETE FROM valna_mat.integracao_log
     WHERE id_integracao_log IN (
           SELECT o.id_integracao_log
             FROM valna_mat.integracao_log o
            WHERE o.resolve_integracao = 0
              AND o.timestamp_log < localtimestamp - make_interval(days => p_dias::integer)
              AND EXISTS (SELECT 1 FROM valna_mat.integracao_log n
                           WHERE n.id_integracao_recurso = o.id_integracao_recurso
                             AND n.identificador = o.identificador
                             AND n.chave IS NOT DISTINCT FROM o.chave
                             AND n.id_integracao_log > o.id_integracao_log)
            ORDER BY o.id_integracao_log
            LIMIT p_lote::integer
              FOR UPDATE SKIP LOCKED);
    GET DIAGNOSTICS v_apagadas = ROW_COUNT;
    RETURN v_apagadas;
END $$;

RESET ROLE;
