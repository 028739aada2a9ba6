SET ROLE valna_owner;

CREATE SEQUENCE valna_mat.sq_grupo_identidade;

-- A group's life, from its first row to its deletion, whatever keys it takes meanwhile: the
-- history is kept by it, so that a group whose key changes keeps its past, and a new group
-- that takes the key of a deleted one starts its own. The key is the group's current one, or
-- the last one of a deleted group. A key has at most one live identity; one made for child
-- rows written before their group (the screens allow it) is taken by that group.
CREATE TABLE valna_mat.grupo_identidade (
    id_grupo_identidade  numeric(12) DEFAULT nextval('valna_mat.sq_grupo_identidade')
                         CONSTRAINT pk_grupo_identidade PRIMARY KEY,
    codigo_familia       numeric(5) NOT NULL,
    codigo_grupo         numeric(5) NOT NULL,
    excluido_em          timestamp(0)
);
CREATE UNIQUE INDEX uk_grupo_identidade_viva ON valna_mat.grupo_identidade (codigo_familia, codigo_grupo)
    WHERE excluido_em IS NULL;
CREATE INDEX ix_grupo_identidade_chave ON valna_mat.grupo_identidade (codigo_familia, codigo_grupo, id_grupo_identidade);

RESET ROLE;
