-- Product groups and what hangs off them; materials; integration with outside services;
-- accounting inconsistencies.
SET ROLE valna_owner;

CREATE SEQUENCE valna_mat.sq_grupo_conta_contabil;
CREATE SEQUENCE valna_mat.sq_grupo_objeto_empenho;
CREATE SEQUENCE valna_mat.sq_grupo_parametro_trans;
CREATE SEQUENCE valna_mat.sq_grupo_conta_venda_categoria;
CREATE SEQUENCE valna_mat.sq_grupo_conta_est_categoria;
CREATE SEQUENCE valna_mat.sq_integracao_log;

CREATE TABLE valna_mat.grupo (
    codigo_familia               numeric(5) NOT NULL
                                 CONSTRAINT fk_grupo_familia REFERENCES valna_mat.familia,
    codigo_grupo                 numeric(5) NOT NULL,
    nome                         varchar(60) NOT NULL,
    codigo_empenho               numeric(10)
                                 CONSTRAINT fk_grupo_empenho REFERENCES valna_ger.empenho,
    semana_compra                varchar(7) CONSTRAINT ck_grupo_semana_compra CHECK (semana_compra IN
                                 ('Domingo', 'Segunda', 'Terca', 'Quarta', 'Quinta', 'Sexta', 'Sabado')),
    conta_contabil               numeric(10)
                                 CONSTRAINT fk_grupo_conta_contabil REFERENCES valna_fis.conta_contabil,
    indice_tolerancia            numeric(5,2) DEFAULT 0 NOT NULL
                                 CONSTRAINT ck_grupo_indice_tolerancia
                                 CHECK (indice_tolerancia BETWEEN 0 AND 100),
    indice_tolerancia_valor      numeric(5,2) DEFAULT 0
                                 CONSTRAINT ck_grupo_indice_tolerancia_valor
                                 CHECK (indice_tolerancia_valor BETWEEN 0 AND 100),
    id_historico                 numeric(10)
                                 CONSTRAINT fk_grupo_historico REFERENCES valna_fis.historico,
    ativo                        numeric(1) DEFAULT 1 CONSTRAINT ck_grupo_ativo CHECK (ativo IN (0, 1)),
    margem                       numeric(7,2) DEFAULT 0,
    gera_solicitacao_automatica  numeric(1) DEFAULT 0
                                 CONSTRAINT ck_grupo_gera_solicitacao_automatica
                                 CHECK (gera_solicitacao_automatica IN (0, 1)),
    permite_todas_contas_consumo numeric(1) DEFAULT 0
                                 CONSTRAINT ck_grupo_permite_todas_contas_consumo
                                 CHECK (permite_todas_contas_consumo IN (0, 1)),
    exportar_modulo_pdv          numeric(1) DEFAULT 0
                                 CONSTRAINT ck_grupo_exportar_modulo_pdv
                                 CHECK (exportar_modulo_pdv IN (0, 1)),
    utiliza_custo_venda_produto  numeric(1) DEFAULT 0
                                 CONSTRAINT ck_grupo_utiliza_custo_venda_produto
                                 CHECK (utiliza_custo_venda_produto IN (0, 1)),
    margem_lucro                 numeric(7,2),
    CONSTRAINT pk_grupo PRIMARY KEY (codigo_familia, codigo_grupo)
);
COMMENT ON CONSTRAINT ck_grupo_indice_tolerancia ON valna_mat.grupo IS
    'O índice de tolerância deve estar entre 0 e 100%.';
COMMENT ON CONSTRAINT ck_grupo_indice_tolerancia_valor ON valna_mat.grupo IS
    'O índice de tolerância de valor deve estar entre 0 e 100%.';
COMMENT ON CONSTRAINT ck_grupo_semana_compra ON valna_mat.grupo IS
    'Semana de compra inválida: informe Domingo, Segunda, Terca, Quarta, Quinta, Sexta ou Sabado.';
-- The browse lists the groups of one situation by family: read in this index's order, its first
-- screen comes without sorting the table, and the groups of a family keep their code order.
CREATE INDEX ix_grupo_ativo ON valna_mat.grupo (ativo, codigo_familia, codigo_grupo);

-- Materials and services (tipo_material M material, S service, P product). A group that
-- still has materials cannot be deleted.
CREATE TABLE valna_mat.material (
    codigo_material numeric(10) CONSTRAINT pk_material PRIMARY KEY,
    descricao       varchar(60) NOT NULL,
    codigo_familia  numeric(5) NOT NULL,
    codigo_grupo    numeric(5) NOT NULL,
    tipo_material   varchar(1) NOT NULL
                    CONSTRAINT ck_material_tipo_material CHECK (tipo_material IN ('M', 'S', 'P')),
    CONSTRAINT fk_material_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
        REFERENCES valna_mat.grupo ON UPDATE CASCADE
);
CREATE INDEX ix_material_grupo ON valna_mat.material (codigo_familia, codigo_grupo);

CREATE VIEW valna_mat.v_material WITH (security_invoker = true) AS
SELECT codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material
  FROM valna_mat.material;

-- Children of a group. The rows follow a change of the group's key and go with the group
-- when it is deleted. Users, commitments and transfer parameters may be written before
-- the group itself is stored (the screens allow it), so those three tables carry no foreign
-- key to the group: the trigger on valna_mat.grupo below carries them along instead.

CREATE TABLE valna_mat.grupo_usuario (
    codigo_familia        numeric(5) NOT NULL,
    codigo_grupo          numeric(5) NOT NULL,
    usuario               varchar(30) NOT NULL
                          CONSTRAINT ck_grupo_usuario_usuario CHECK (usuario = upper(usuario)),
    autoriza_requisicao   numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_grupo_usuario_autoriza_requisicao
                          CHECK (autoriza_requisicao IN (0, 1)),
    requisitar            numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_grupo_usuario_requisitar CHECK (requisitar IN (0, 1)),
    confirma_compra       numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_grupo_usuario_confirma_compra CHECK (confirma_compra IN (0, 1)),
    manutencao            numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_grupo_usuario_manutencao CHECK (manutencao IN (0, 1)),
    permite_compra_direta numeric(1) DEFAULT 0
                          CONSTRAINT ck_grupo_usuario_permite_compra_direta
                          CHECK (permite_compra_direta IN (0, 1)),
    solicita_compra       numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_grupo_usuario_solicita_compra CHECK (solicita_compra IN (0, 1)),
    CONSTRAINT pk_grupo_usuario PRIMARY KEY (codigo_familia, codigo_grupo, usuario)
);
CREATE INDEX ix_grupo_usuario_usuario ON valna_mat.grupo_usuario (usuario);
COMMENT ON CONSTRAINT ck_grupo_usuario_usuario ON valna_mat.grupo_usuario IS
    'O nome do usuário deve estar em letras maiúsculas.';

CREATE TABLE valna_mat.grupo_fornecedor (
    codigo_familia    numeric(5) NOT NULL,
    codigo_grupo      numeric(5) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL
                      CONSTRAINT fk_grupo_fornecedor_fornecedor REFERENCES valna_mat.fornecedor,
    CONSTRAINT pk_grupo_fornecedor PRIMARY KEY (codigo_familia, codigo_grupo, codigo_fornecedor),
    CONSTRAINT fk_grupo_fornecedor_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
        REFERENCES valna_mat.grupo ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX ix_grupo_fornecedor_fornecedor ON valna_mat.grupo_fornecedor (codigo_fornecedor);

-- Cost objects and commitments allowed for consumption (also the consumption accounts of a
-- unified chart of accounts). A commitment code is stored as given: the screens list only
-- those that exist.
CREATE TABLE valna_mat.grupo_objeto_empenho (
    id_grupo_objeto_empenho numeric(10) DEFAULT nextval('valna_mat.sq_grupo_objeto_empenho')
                            CONSTRAINT pk_grupo_objeto_empenho PRIMARY KEY,
    codigo_familia          numeric(5) NOT NULL,
    codigo_grupo            numeric(5) NOT NULL,
    codigo_objeto_custo     numeric(10)
                            CONSTRAINT fk_grupo_objeto_empenho_objeto REFERENCES valna_ger.objeto_custo,
    codigo_empenho          numeric(10) NOT NULL,
    padrao                  numeric(1) DEFAULT 0 NOT NULL
                            CONSTRAINT ck_grupo_objeto_empenho_padrao CHECK (padrao IN (0, 1)),
    CONSTRAINT uk_grupo_objeto_empenho UNIQUE NULLS NOT DISTINCT
        (codigo_familia, codigo_grupo, codigo_objeto_custo, codigo_empenho)
);
CREATE INDEX ix_grupo_objeto_empenho_objeto ON valna_mat.grupo_objeto_empenho (codigo_objeto_custo);

-- Accounts and histories of a group per company: one record per group and company.
CREATE TABLE valna_mat.grupo_conta_contabil (
    id_grupo_conta_contabil        numeric(10) CONSTRAINT pk_grupo_conta_contabil PRIMARY KEY,
    codigo_familia                 numeric(5) NOT NULL,
    codigo_grupo                   numeric(5) NOT NULL,
    codigo_empresa                 numeric(5) NOT NULL
                                   CONSTRAINT fk_grupo_conta_contabil_empresa REFERENCES valna_fis.empresa,
    conta_estoque                  numeric(10) CONSTRAINT fk_gcc_conta_estoque REFERENCES valna_fis.conta_contabil,
    conta_devolucao_venda          numeric(10) CONSTRAINT fk_gcc_conta_devolucao_venda REFERENCES valna_fis.conta_contabil,
    conta_devolucao_compra         numeric(10) CONSTRAINT fk_gcc_conta_devolucao_compra REFERENCES valna_fis.conta_contabil,
    conta_venda                    numeric(10) CONSTRAINT fk_gcc_conta_venda REFERENCES valna_fis.conta_contabil,
    conta_custo                    numeric(10) CONSTRAINT fk_gcc_conta_custo REFERENCES valna_fis.conta_contabil,
    id_historico_estoque           numeric(10) CONSTRAINT fk_gcc_historico_estoque REFERENCES valna_fis.historico,
    id_historico_devolucao_venda   numeric(10) CONSTRAINT fk_gcc_historico_devolucao_venda REFERENCES valna_fis.historico,
    id_historico_devolucao_compra  numeric(10) CONSTRAINT fk_gcc_historico_devolucao_compra REFERENCES valna_fis.historico,
    id_historico_venda             numeric(10) CONSTRAINT fk_gcc_historico_venda REFERENCES valna_fis.historico,
    id_historico_custo             numeric(10) CONSTRAINT fk_gcc_historico_custo REFERENCES valna_fis.historico,
    conta_transferencia_expedida   numeric(10) CONSTRAINT fk_gcc_conta_transf_expedida REFERENCES valna_fis.conta_contabil,
    conta_transferencia_recebida   numeric(10) CONSTRAINT fk_gcc_conta_transf_recebida REFERENCES valna_fis.conta_contabil,
    id_historico_transf_expedida   numeric(10) CONSTRAINT fk_gcc_historico_transf_expedida REFERENCES valna_fis.historico,
    id_historico_transf_recebida   numeric(10) CONSTRAINT fk_gcc_historico_transf_recebida REFERENCES valna_fis.historico,
    conta_acerto_estoque_entrada   numeric(10) CONSTRAINT fk_gcc_conta_acerto_entrada REFERENCES valna_fis.conta_contabil,
    id_hist_acerto_estoque_entrada numeric(10) CONSTRAINT fk_gcc_historico_acerto_entrada REFERENCES valna_fis.historico,
    conta_acerto_estoque_saida     numeric(10) CONSTRAINT fk_gcc_conta_acerto_saida REFERENCES valna_fis.conta_contabil,
    id_hist_acerto_estoque_saida   numeric(10) CONSTRAINT fk_gcc_historico_acerto_saida REFERENCES valna_fis.historico,
    conta_ordem_producao           numeric(10) CONSTRAINT fk_gcc_conta_ordem_producao REFERENCES valna_fis.conta_contabil,
    id_historico_ordem_producao    numeric(10) CONSTRAINT fk_gcc_historico_ordem_producao REFERENCES valna_fis.historico,
    id_historico_despesa_estoque   numeric(10) CONSTRAINT fk_gcc_historico_despesa_estoque REFERENCES valna_fis.historico,
    conta_despesa_estoque          numeric(10) CONSTRAINT fk_gcc_conta_despesa_estoque REFERENCES valna_fis.conta_contabil,
    codigo_obj_custo_ajuste_saida  numeric(10) CONSTRAINT fk_gcc_objeto_ajuste_saida REFERENCES valna_ger.objeto_custo,
    id_historico_ajuste_saida      numeric(10) CONSTRAINT fk_gcc_historico_ajuste_saida REFERENCES valna_fis.historico,
    conta_ajuste_saida             numeric(10) CONSTRAINT fk_gcc_conta_ajuste_saida REFERENCES valna_fis.conta_contabil,
    CONSTRAINT uk_grupo_conta_contabil_empresa UNIQUE (codigo_familia, codigo_grupo, codigo_empresa),
    CONSTRAINT fk_grupo_conta_contabil_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
        REFERENCES valna_mat.grupo ON UPDATE CASCADE ON DELETE CASCADE
);

-- Sales account per sales-order category, under one account record.
CREATE TABLE valna_mat.grupo_conta_venda_categoria (
    id_grupo_conta_venda_categoria numeric(10) CONSTRAINT pk_grupo_conta_venda_categoria PRIMARY KEY,
    id_grupo_conta_contabil        numeric(10) NOT NULL
                                   CONSTRAINT fk_gcvc_grupo_conta_contabil
                                   REFERENCES valna_mat.grupo_conta_contabil ON DELETE CASCADE,
    sequencial_categoria_pedido    numeric(6) NOT NULL
                                   CONSTRAINT fk_gcvc_categoria_pedido REFERENCES valna_ven.categoria_pedido,
    codigo_conta_contabil          numeric(10) NOT NULL
                                   CONSTRAINT fk_gcvc_conta_contabil REFERENCES valna_fis.conta_contabil,
    CONSTRAINT uk_grupo_conta_venda_categoria UNIQUE (id_grupo_conta_contabil, sequencial_categoria_pedido)
);

-- Stock account per purchase-entry category, under one account record.
CREATE TABLE valna_mat.grupo_conta_estoque_categoria (
    id_grupo_conta_est_categoria numeric(10) CONSTRAINT pk_grupo_conta_estoque_categoria PRIMARY KEY,
    id_grupo_conta_contabil      numeric(10) NOT NULL
                                 CONSTRAINT fk_gcec_grupo_conta_contabil
                                 REFERENCES valna_mat.grupo_conta_contabil ON DELETE CASCADE,
    sequencial_categoria_entrada numeric(6) NOT NULL
                                 CONSTRAINT fk_gcec_categoria_entrada REFERENCES valna_mat.categoria_nota_entrada,
    codigo_conta_contabil        numeric(10) NOT NULL
                                 CONSTRAINT fk_gcec_conta_contabil REFERENCES valna_fis.conta_contabil,
    CONSTRAINT uk_grupo_conta_estoque_categoria UNIQUE (id_grupo_conta_contabil, sequencial_categoria_entrada)
);

-- Transfer parameters per company. A carrier code is kept as given (0 stands for none).
CREATE TABLE valna_mat.grupo_parametro_transferencia (
    id_grupo_parametro_tran   numeric(10) CONSTRAINT pk_grupo_parametro_transferencia PRIMARY KEY,
    codigo_familia            numeric(5) NOT NULL,
    codigo_grupo              numeric(5) NOT NULL,
    codigo_empresa            numeric(5)
                              CONSTRAINT fk_gpt_empresa REFERENCES valna_fis.empresa,
    categoria_saida           numeric(6)
                              CONSTRAINT fk_gpt_categoria_saida REFERENCES valna_ven.categoria_pedido,
    sequencial_transportadora numeric(6)
);

CREATE INDEX ix_grupo_usuario_grupo ON valna_mat.grupo_usuario (codigo_familia, codigo_grupo);
CREATE INDEX ix_grupo_objeto_empenho_grupo ON valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo);
CREATE INDEX ix_grupo_conta_contabil_grupo ON valna_mat.grupo_conta_contabil (codigo_familia, codigo_grupo);
CREATE INDEX ix_gpt_grupo ON valna_mat.grupo_parametro_transferencia (codigo_familia, codigo_grupo);

CREATE FUNCTION valna_mat.grupo_propaga_chave() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM valna_mat.grupo_usuario
         WHERE codigo_familia = OLD.codigo_familia AND codigo_grupo = OLD.codigo_grupo;
        DELETE FROM valna_mat.grupo_objeto_empenho
         WHERE codigo_familia = OLD.codigo_familia AND codigo_grupo = OLD.codigo_grupo;
        DELETE FROM valna_mat.grupo_parametro_transferencia
         WHERE codigo_familia = OLD.codigo_familia AND codigo_grupo = OLD.codigo_grupo;
        RETURN OLD;
    END IF;
    UPDATE valna_mat.grupo_usuario
       SET codigo_familia = NEW.codigo_familia, codigo_grupo = NEW.codigo_grupo
     WHERE codigo_familia = OLD.codigo_familia AND codigo_grupo = OLD.codigo_grupo;
    UPDATE valna_mat.grupo_objeto_empenho
       SET codigo_familia = NEW.codigo_familia, codigo_grupo = NEW.codigo_grupo
     WHERE codigo_familia = OLD.codigo_familia AND codigo_grupo = OLD.codigo_grupo;
    UPDATE valna_mat.grupo_parametro_transferencia
       SET codigo_familia = NEW.codigo_familia, codigo_grupo = NEW.codigo_grupo
     WHERE codigo_familia = OLD.codigo_familia AND codigo_grupo = OLD.codigo_grupo;
    RETURN NEW;
END $$;

CREATE TRIGGER tg_grupo_exclui_filhos
    AFTER DELETE ON valna_mat.grupo
    FOR EACH ROW EXECUTE FUNCTION valna_mat.grupo_propaga_chave();
CREATE TRIGGER tg_grupo_propaga_chave
    AFTER UPDATE OF codigo_familia, codigo_grupo ON valna_mat.grupo
    FOR EACH ROW
    WHEN (OLD.codigo_familia <> NEW.codigo_familia OR OLD.codigo_grupo <> NEW.codigo_grupo)
    EXECUTE FUNCTION valna_mat.grupo_propaga_chave();

-- Integration with outside services ---------------------------------------------------------

-- An outside API; url null means not configured. usuario and senha are the service's HTTP
-- Basic credentials, which the module must send as they are. entrega_posterior 1: a save does
-- not wait for the service; it queues its document in the log, in its own transaction, and the
-- document is delivered after the commit (see integracao_log.tentativas).
CREATE TABLE valna_mat.integracao_api (
    id_integracao_api numeric(10) CONSTRAINT pk_integracao_api PRIMARY KEY,
    nome              varchar(100) NOT NULL CONSTRAINT uk_integracao_api_nome UNIQUE,
    url               varchar(500),
    usuario           varchar(100),
    senha             varchar(100),
    entrega_posterior numeric(1) DEFAULT 0 NOT NULL
                      CONSTRAINT ck_integracao_api_entrega_posterior CHECK (entrega_posterior IN (0, 1))
);

CREATE TABLE valna_mat.integracao_recurso (
    id_integracao_recurso numeric(10) CONSTRAINT pk_integracao_recurso PRIMARY KEY,
    id_integracao_api     numeric(10) NOT NULL
                          CONSTRAINT fk_integracao_recurso_api REFERENCES valna_mat.integracao_api,
    nome_recurso          varchar(100) NOT NULL,
    stored_procedure      varchar(100),
    frequencia            numeric(10),
    id_job                numeric(10),
    ponteiro_integracao   timestamp(0),
    ultima_mensagem       varchar(200),
    resolve_automatico    numeric(1) DEFAULT 0
                          CONSTRAINT ck_integracao_recurso_resolve_automatico
                          CHECK (resolve_automatico IN (0, 1)),
    CONSTRAINT uk_integracao_recurso_nome UNIQUE (id_integracao_api, nome_recurso)
);

-- One row per exchange. id_resolve_integracao names the later row that resolved a pending
-- one; it is written before that row exists, so it carries no foreign key. usuario is the
-- database user the row was written for. A queued document (an API with entrega_posterior)
-- has tentativas, the attempts made so far, and while pending proxima_tentativa, when the next
-- one is due; the rows of an exchange made at once have neither.
CREATE TABLE valna_mat.integracao_log (
    id_integracao_log     numeric(12) CONSTRAINT pk_integracao_log PRIMARY KEY,
    id_integracao_recurso numeric(10) NOT NULL
                          CONSTRAINT fk_integracao_log_recurso REFERENCES valna_mat.integracao_recurso,
    timestamp_log         timestamp(0) NOT NULL,
    identificador         varchar(30) NOT NULL,
    chave                 varchar(100),
    situacao              varchar(100),
    json_envio            text,
    json_retorno          text,
    mensagem_retorno      text,
    resolve_integracao    numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_integracao_log_resolve_integracao
                          CHECK (resolve_integracao IN (0, 1)),
    id_resolve_integracao numeric(12),
    usuario               varchar(30) DEFAULT upper(session_user),
    tentativas            numeric(6),
    proxima_tentativa     timestamp(0)
);
CREATE INDEX ix_integracao_log_pendente ON valna_mat.integracao_log
    (id_integracao_recurso, identificador, chave) WHERE resolve_integracao = 1;
CREATE INDEX ix_integracao_log_fila ON valna_mat.integracao_log
    (id_integracao_recurso, chave, id_integracao_log) WHERE resolve_integracao = 1 AND tentativas IS NOT NULL;

-- Accounting inconsistencies -------------------------------------------------------------------

-- Inconsistencies found by the online accounting of the session, kept until it records them
-- (grava_inconsistencia) or resets them (zera_inconsistencia).
CREATE TABLE valna_fis.inconsistencia_pendente (
    sessao         uuid NOT NULL DEFAULT valna.sessao_atual(),
    codigo_empresa numeric(5),
    data           timestamp(0),
    chave          numeric(12),
    especie        varchar(30),
    documento      varchar(30),
    descricao_erro varchar(4000)
);

-- The session's recorded inconsistencies, which the inconsistency report lists.
CREATE TABLE valna_fis.inconsistencia_contabilizacao_dados (
    sessao         uuid NOT NULL DEFAULT valna.sessao_atual(),
    codigo_empresa numeric(5),
    data           timestamp(0),
    chave          numeric(12),
    especie        varchar(30),
    documento      varchar(30),
    descricao_erro varchar(4000)
);

CREATE VIEW valna_fis.inconsistencia_contabilizacao WITH (security_invoker = true) AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM valna_fis.inconsistencia_contabilizacao_dados
 WHERE sessao = valna.sessao_atual();

RESET ROLE;
