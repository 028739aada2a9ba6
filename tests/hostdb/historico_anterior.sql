-- A database as the previous release left it: the change history written by the module itself,
-- without the groups' identities nor triggers, with rows of a group that exists (1/1) and of
-- one deleted since (1/9).
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT tgrelid::regclass AS tabela, tgname FROM pg_trigger WHERE tgname LIKE 'tg\_%\_historico%' LOOP
        EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.tabela);
    END LOOP;
END $$;
DROP TABLE valna_mat.grupo_historico, valna_mat.grupo_identidade;
DROP SEQUENCE valna_mat.sq_grupo_historico, valna_mat.sq_grupo_identidade;
DROP FUNCTION valna_mat.grupo_historico_registra(), valna_mat.grupo_historico_conta_excluida(),
    valna_mat.grupo_historico_gravacao(), valna_mat.grupo_identidade_de(numeric, numeric, boolean),
    valna_mat.grupo_historico_grupo(jsonb, text),
    valna_mat.grupo_historico_escreve(numeric, numeric[], text, text[], text[], text[], text[], jsonb, jsonb);

SET ROLE valna_owner;

CREATE SEQUENCE valna_mat.sq_grupo_historico;
CREATE SEQUENCE valna_mat.sq_grupo_historico_gravacao;

-- The id of the save the current transaction is: drawn once, then the same for every row the
-- transaction writes (the setting is local to it, so the next transaction draws its own).
CREATE FUNCTION valna_mat.grupo_historico_gravacao() RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    v_gravacao text := current_setting('valna_mat.gravacao', true);
BEGIN
    IF coalesce(v_gravacao, '') = '' THEN
        v_gravacao := nextval('valna_mat.sq_grupo_historico_gravacao')::text;
        PERFORM set_config('valna_mat.gravacao', v_gravacao, true);
    END IF;
    RETURN v_gravacao::numeric;
END $$;

-- tabela: the table written (VALNA_MAT.GRUPO_CONTA_CONTABIL); chave: the child row as its
-- readers know it (COLUNA=valor lines, e.g. CODIGO_EMPRESA=1), null for the group itself;
-- coluna: the field changed, null when the whole row was added (valor_novo holds it) or removed
-- (valor_anterior holds it); values as text, the row's as COLUNA=valor lines.
CREATE TABLE valna_mat.grupo_historico (
    id_grupo_historico numeric(12) DEFAULT nextval('valna_mat.sq_grupo_historico') NOT NULL,
    id_gravacao        numeric(12) DEFAULT valna_mat.grupo_historico_gravacao() NOT NULL,
    codigo_familia     numeric(5) NOT NULL,
    codigo_grupo       numeric(5) NOT NULL,
    tabela             varchar(61) NOT NULL,
    chave              varchar(400),
    coluna             varchar(30),
    valor_anterior     varchar(4000),
    valor_novo         varchar(4000),
    usuario            varchar(30) DEFAULT upper(session_user::text) NOT NULL,
    data_hora          timestamp(0) DEFAULT localtimestamp NOT NULL,
    -- A group's history is read by its key; one index is all its writing keeps up.
    CONSTRAINT pk_grupo_historico PRIMARY KEY (codigo_familia, codigo_grupo, id_grupo_historico)
);

-- Whether the session's login may add to the history: not one held view-only (allowed to
-- insert, change and delete nothing). In PL/pgSQL, whose plan a session keeps: the check is
-- asked once for every statement that adds rows.
CREATE FUNCTION valna_mat.grupo_historico_gravavel() RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN NOT EXISTS (SELECT 1 FROM valna.restricao_usuario r
                        WHERE r.usuario = upper(session_user::text)
                          AND r.no_insert = 1 AND r.no_update = 1 AND r.no_delete = 1);
END $$;

-- The module's users add rows and read them, nothing more. (Reading and the row policy of the
-- enabled role come with every table, in 40_seguranca.sql.)
GRANT INSERT ON valna_mat.grupo_historico TO valna_user;
CREATE POLICY pl_grupo_historico_gravacao ON valna_mat.grupo_historico AS RESTRICTIVE FOR INSERT
    WITH CHECK ((SELECT valna_mat.grupo_historico_gravavel()));

RESET ROLE;
ALTER TABLE valna_mat.grupo_historico ENABLE ROW LEVEL SECURITY;
CREATE POLICY pl_papel ON valna_mat.grupo_historico
    USING ((SELECT valna.papel_habilitado())) WITH CHECK ((SELECT valna.papel_habilitado()));
GRANT SELECT ON valna_mat.grupo_historico TO valna_user;

INSERT INTO valna_mat.grupo_historico (id_gravacao, codigo_familia, codigo_grupo, tabela, coluna, valor_anterior,
                                       valor_novo, usuario, data_hora) VALUES
    (1, 1, 1, 'VALNA_MAT.GRUPO', 'INDICE_TOLERANCIA', '4', '5', 'JOAO', '2026-01-10 09:00:00'),
    (2, 1, 9, 'VALNA_MAT.GRUPO', 'NOME', 'Velho', 'Antigo', 'MARIA', '2026-01-11 10:00:00'),
    (3, 1, 9, 'VALNA_MAT.GRUPO', NULL, 'NOME=Antigo', NULL, 'MARIA', '2026-01-12 11:00:00');
