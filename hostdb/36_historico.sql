-- The change history of the groups: one row per field a write changed, or per child row it
-- added or removed. The database writes it (97_historico_gatilhos.sql), in the writing
-- transaction, whoever writes: the module, the host's routines, any other program. Nobody it
-- records may write it; rows stay when their group is deleted (no foreign key).
\ir historico/identidade.sql
SET ROLE valna_owner;

CREATE SEQUENCE valna_mat.sq_grupo_historico;

-- tabela: the table written (VALNA_MAT.GRUPO_CONTA_CONTABIL); chave: the child row as its
-- readers know it (COLUNA=valor lines, e.g. CODIGO_EMPRESA=1), null for the group itself;
-- coluna: the field changed, null when the whole row was added (valor_novo holds it) or removed
-- (valor_anterior holds it); values as text, the row's as COLUNA=valor lines. codigo_familia
-- and codigo_grupo: the group's key when the row was written. usuario: the session's login;
-- programa: the session's application_name; id_gravacao: the writing transaction, the same
-- for all it wrote; id_gravacao_restaurada: the save a restore put back.
CREATE TABLE valna_mat.grupo_historico (
    id_grupo_historico     numeric(12) DEFAULT nextval('valna_mat.sq_grupo_historico') NOT NULL,
    id_gravacao            numeric(20) NOT NULL,
    id_grupo_identidade    numeric(12) NOT NULL,
    codigo_familia         numeric(5) NOT NULL,
    codigo_grupo           numeric(5) NOT NULL,
    tabela                 varchar(61) NOT NULL,
    chave                  varchar(400),
    coluna                 varchar(30),
    valor_anterior         varchar(4000),
    valor_novo             varchar(4000),
    usuario                varchar(30) NOT NULL,
    data_hora              timestamp(0) NOT NULL,
    programa               varchar(64),
    id_gravacao_restaurada numeric(20),
    CONSTRAINT pk_grupo_historico PRIMARY KEY (id_grupo_historico)
);
-- A group's history is read by its identity; a save's rows by their save (a restore).
CREATE INDEX ix_grupo_historico_identidade ON valna_mat.grupo_historico (id_grupo_identidade, id_grupo_historico);
CREATE INDEX ix_grupo_historico_gravacao ON valna_mat.grupo_historico (id_gravacao);

RESET ROLE;

\ir historico/funcoes.sql
