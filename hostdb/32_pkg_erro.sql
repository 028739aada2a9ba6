-- PKG_ERRO.MENSAGEM_ERRO: the readable message for an error text.
--
-- The text comes in libpq's verbose layout (without LOCATION):
--
--   ERROR:  23505: duplicate key value violates unique constraint "pk_grupo"
--   DETAIL:  Key (codigo_familia, codigo_grupo)=(1, 1) already exists.
--   SCHEMA NAME:  valna_mat
--   TABLE NAME:  grupo
--   CONSTRAINT NAME:  pk_grupo
--
-- The wording is chosen by SQLSTATE, with the schema, table, column and constraint named in
-- the text and the catalog's description of the constraint; the server's own wording, which
-- depends on its language, is never read. Errors raised by the host's own code (P0001) carry
-- their message as it stands. A text in another layout, or of a state without a message of
-- its own, comes back unchanged.
SET ROLE valna_owner;

-- "Key (a, b)=(1, 2) ..." of a DETAIL line as "(A, B) = (1, 2)"; "A = 1" for one column.
CREATE FUNCTION valna.pkg_erro_chave(p_detalhe text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    m text[] := regexp_match(p_detalhe, '\(([^)]*)\)=\((.*)\)');
BEGIN
    IF m IS NULL THEN
        RETURN NULL;
    ELSIF position(',' IN m[1]) > 0 THEN
        RETURN format('(%s) = (%s)', upper(m[1]), m[2]);
    END IF;
    RETURN format('%s = %s', upper(m[1]), m[2]);
END $$;

CREATE FUNCTION valna.pkg_erro_mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_linhas    text[];
    v_linha     text;
    m           text[];
    v_estado    text;
    v_principal text;
    v_detalhe   text;
    v_esquema   text;
    v_tabela    text;
    v_coluna    text;
    v_restricao text;
    v_chave     text;
    v_em        text := '';
    v_outra     text;
BEGIN
    IF p_texto IS NULL THEN
        RETURN NULL;
    END IF;
    v_linhas := regexp_split_to_array(p_texto, '\r?\n');
    m := regexp_match(v_linhas[1], '^[[:upper:]]+:  ([0-9A-Z]{5}): (.*)$');
    IF m IS NULL THEN
        RETURN p_texto;
    END IF;
    v_estado := m[1];
    v_principal := m[2];
    FOREACH v_linha IN ARRAY v_linhas[2:] LOOP
        m := regexp_match(v_linha, '^([A-Z][A-Z ]*):  (.*)$');
        CONTINUE WHEN m IS NULL;
        CASE m[1]
            WHEN 'DETAIL' THEN v_detalhe := m[2];
            WHEN 'SCHEMA NAME' THEN v_esquema := m[2];
            WHEN 'TABLE NAME' THEN v_tabela := m[2];
            WHEN 'COLUMN NAME' THEN v_coluna := m[2];
            WHEN 'CONSTRAINT NAME' THEN v_restricao := m[2];
            ELSE NULL;
        END CASE;
    END LOOP;
    v_chave := valna.pkg_erro_chave(v_detalhe);
    IF v_tabela IS NOT NULL THEN
        v_em := ' em ' || upper(concat_ws('.', v_esquema, v_tabela));
    END IF;

    CASE
    WHEN v_estado = '23505' THEN
        IF v_chave IS NOT NULL THEN
            RETURN format('Registro já cadastrado: já existe%s um registro com %s.', v_em, v_chave);
        END IF;
        RETURN format('Registro já cadastrado%s.', v_em);

    WHEN v_estado = '23503' THEN
        -- The message names two objects when the row refers to a missing one, three (the
        -- referenced table too) when rows elsewhere still refer to it.
        IF (SELECT count(*) FROM regexp_matches(v_principal, '"[^"]*"', 'g')) >= 3 THEN
            RETURN format('O registro não pode ser excluído nem ter a chave alterada: '
                          'existem registros dependentes%s.', v_em);
        END IF;
        SELECT upper(rn.nspname || '.' || rc.relname) INTO v_outra
          FROM pg_constraint c
          JOIN pg_class t ON t.oid = c.conrelid
          JOIN pg_namespace tn ON tn.oid = t.relnamespace
          JOIN pg_class rc ON rc.oid = c.confrelid
          JOIN pg_namespace rn ON rn.oid = rc.relnamespace
         WHERE c.contype = 'f' AND c.conname = v_restricao
           AND t.relname = v_tabela AND tn.nspname = v_esquema;
        IF v_chave IS NOT NULL AND v_outra IS NOT NULL THEN
            RETURN format('Registro relacionado não cadastrado: %s não existe em %s.', v_chave, v_outra);
        ELSIF v_outra IS NOT NULL THEN
            RETURN format('Registro relacionado não cadastrado em %s.', v_outra);
        END IF;
        RETURN format('Registro relacionado não cadastrado (%s).', upper(v_restricao));

    WHEN v_estado = '23502' THEN
        IF v_coluna IS NOT NULL THEN
            RETURN format('Campo obrigatório não informado: %s%s.', upper(v_coluna), v_em);
        END IF;
        RETURN 'Campo obrigatório não informado.';

    WHEN v_estado = '23514' THEN
        SELECT obj_description(c.oid, 'pg_constraint') INTO v_outra
          FROM pg_constraint c
          JOIN pg_class t ON t.oid = c.conrelid
          JOIN pg_namespace tn ON tn.oid = t.relnamespace
         WHERE c.conname = v_restricao AND t.relname = v_tabela AND tn.nspname = v_esquema;
        IF v_outra IS NOT NULL THEN
            RETURN v_outra;
        END IF;
        RETURN format('Valor não permitido pela regra %s%s.', upper(v_restricao), v_em);

    WHEN v_estado = '22001' THEN
        RETURN 'O texto informado é maior que o tamanho permitido para o campo.';
    WHEN v_estado = '22003' THEN
        RETURN 'O valor informado está fora do intervalo permitido para o campo.';
    WHEN v_estado IN ('22P02', '22018') THEN
        RETURN 'Valor inválido: o conteúdo informado não é um número ou valor válido para o campo.';
    WHEN v_estado IN ('22007', '22008') THEN
        RETURN 'Data ou hora inválida.';
    WHEN v_estado = '40P01' THEN
        RETURN 'A operação foi desfeita por conflito (deadlock) com outro usuário. Tente novamente.';
    WHEN v_estado = '55P03' THEN
        RETURN 'O registro está bloqueado por outro usuário. Tente novamente em instantes.';
    WHEN v_estado = '42501' THEN
        RETURN 'Acesso negado: o usuário não tem permissão para esta operação no banco de dados.';
    WHEN v_estado = '28P01' THEN
        RETURN 'Usuário ou senha inválidos.';
    WHEN v_estado LIKE '08%' OR v_estado IN ('57P01', '57P02', '57P03') THEN
        RETURN 'A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.';
    WHEN v_estado = 'P0001' THEN
        RETURN v_principal;
    ELSE
        RETURN p_texto;
    END CASE;
END $$;

RESET ROLE;
