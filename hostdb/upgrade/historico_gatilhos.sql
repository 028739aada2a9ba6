-- Brings a database whose change history the module wrote itself (the history table without
-- the groups' identities) to the history the database keeps, keeping every row. Run once, as
-- the cluster's superuser, in one transaction:
--     psql -X -1 -v ON_ERROR_STOP=1 -d DBNAME -f hostdb/upgrade/historico_gatilhos.sql
-- The rows kept are given the identity of the group that has their key now, or of a group
-- deleted since when none has it.
SET ROLE valna_owner;

DROP POLICY IF EXISTS pl_grupo_historico_gravacao ON valna_mat.grupo_historico;
ALTER TABLE valna_mat.grupo_historico
    ALTER id_gravacao DROP DEFAULT, ALTER usuario DROP DEFAULT, ALTER data_hora DROP DEFAULT,
    ALTER id_gravacao TYPE numeric(20),
    ADD id_grupo_identidade numeric(12), ADD programa varchar(64), ADD id_gravacao_restaurada numeric(20);
DROP FUNCTION IF EXISTS valna_mat.grupo_historico_gravavel();
DROP FUNCTION IF EXISTS valna_mat.grupo_historico_gravacao();
DROP SEQUENCE IF EXISTS valna_mat.sq_grupo_historico_gravacao;

RESET ROLE;
\ir ../historico/identidade.sql
SET ROLE valna_owner;
ALTER TABLE valna_mat.grupo_identidade ENABLE ROW LEVEL SECURITY;
CREATE POLICY pl_papel ON valna_mat.grupo_identidade
    USING ((SELECT valna.papel_habilitado())) WITH CHECK ((SELECT valna.papel_habilitado()));

INSERT INTO valna_mat.grupo_identidade (codigo_familia, codigo_grupo, excluido_em)
SELECT h.codigo_familia, h.codigo_grupo,
       CASE WHEN EXISTS (SELECT 1 FROM valna_mat.grupo g
                          WHERE g.codigo_familia = h.codigo_familia AND g.codigo_grupo = h.codigo_grupo)
            THEN NULL ELSE max(h.data_hora) END
  FROM valna_mat.grupo_historico h
 GROUP BY h.codigo_familia, h.codigo_grupo;
UPDATE valna_mat.grupo_historico h SET id_grupo_identidade = i.id_grupo_identidade
  FROM valna_mat.grupo_identidade i
 WHERE i.codigo_familia = h.codigo_familia AND i.codigo_grupo = h.codigo_grupo;

ALTER TABLE valna_mat.grupo_historico
    ALTER id_grupo_identidade SET NOT NULL,
    DROP CONSTRAINT pk_grupo_historico,
    ADD CONSTRAINT pk_grupo_historico PRIMARY KEY (id_grupo_historico);
CREATE INDEX ix_grupo_historico_identidade ON valna_mat.grupo_historico (id_grupo_identidade, id_grupo_historico);
CREATE INDEX ix_grupo_historico_gravacao ON valna_mat.grupo_historico (id_gravacao);

RESET ROLE;

\ir ../historico/funcoes.sql
\ir ../historico/gatilhos.sql
