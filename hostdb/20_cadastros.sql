-- Host tables the group program reads: configuration, session work tables, companies, chart
-- of accounts, histories, commitments, cost objects, entities, suppliers, carriers,
-- categories, staff, point-of-sale parameters, materials.
SET ROLE valna_owner;

-- valna ---------------------------------------------------------------------------------

-- The host's configuration: one row.
CREATE TABLE valna.config_valna (
    id                     numeric(1) DEFAULT 1 CONSTRAINT pk_config_valna PRIMARY KEY
                           CONSTRAINT ck_config_valna_id CHECK (id = 1),
    utiliza_grupo_contas   numeric(1) CONSTRAINT ck_config_valna_utiliza_grupo_contas
                           CHECK (utiliza_grupo_contas IN (0, 1)),
    plano_contas_unificado numeric(1) CONSTRAINT ck_config_valna_plano_contas_unificado
                           CHECK (plano_contas_unificado IN (0, 1))
);
COMMENT ON CONSTRAINT ck_config_valna_id ON valna.config_valna IS
    'A configuração do sistema tem uma única linha.';

-- Restrictions of each database user (VALNA.PKG_VALNA.get_NO_INSERT/UPDATE/DELETE):
-- 1 forbids the operation; no row, 0 or null allow it.
CREATE TABLE valna.restricao_usuario (
    usuario   varchar(30) CONSTRAINT pk_restricao_usuario PRIMARY KEY
              CONSTRAINT ck_restricao_usuario_usuario CHECK (usuario = upper(usuario)),
    no_insert numeric(1) CONSTRAINT ck_restricao_usuario_no_insert CHECK (no_insert IN (0, 1)),
    no_update numeric(1) CONSTRAINT ck_restricao_usuario_no_update CHECK (no_update IN (0, 1)),
    no_delete numeric(1) CONSTRAINT ck_restricao_usuario_no_delete CHECK (no_delete IN (0, 1))
);

-- Session work tables. Each session sees and writes only its own rows, as with Oracle's
-- global temporary tables: the rows carry the session's token (valna.sessao_atual), the
-- policy of the table keeps to it, and the view of the same name as the host's table shows
-- the host's columns. The hand-over rows briefly hold the login password: the table is
-- UNLOGGED, so they never reach the write-ahead log, an archive or a replica.
CREATE UNLOGGED TABLE valna.valna_session_dados (
    sessao  uuid NOT NULL DEFAULT valna.sessao_atual(),
    name    varchar(100) NOT NULL,
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX ix_valna_session_dados ON valna.valna_session_dados (sessao, name);

CREATE VIEW valna.valna_session WITH (security_invoker = true) AS
SELECT name, c_value, n_value
  FROM valna.valna_session_dados
 WHERE sessao = valna.sessao_atual();

-- Lists of values handed to stored code: the rows of one chave form one list.
CREATE TABLE valna.clausula_in_dados (
    sessao   uuid NOT NULL DEFAULT valna.sessao_atual(),
    chave    numeric(10) NOT NULL,
    numero   numeric,
    data     timestamp(0),
    caracter varchar(4000)
);
CREATE INDEX ix_clausula_in_dados ON valna.clausula_in_dados (sessao, chave);

CREATE VIEW valna.clausula_in WITH (security_invoker = true) AS
SELECT chave, numero, data, caracter
  FROM valna.clausula_in_dados
 WHERE sessao = valna.sessao_atual();

-- valna_fis: companies ---------------------------------------------------------------------

CREATE TABLE valna_fis.empresa (
    codigo_empresa numeric(5) CONSTRAINT pk_empresa PRIMARY KEY,
    razao_social   varchar(60) NOT NULL,
    nome_fantasia  varchar(60),
    cnpj           varchar(14),
    ramo_atividade varchar(10),
    logotipo       bytea
);

-- Company structure: codigo_empresa_filial is a branch (coligada 0) or an associated company
-- (coligada 1) of codigo_empresa. A branch uses its head company's chart of accounts.
CREATE TABLE valna_fis.filial (
    codigo_empresa        numeric(5) NOT NULL
                          CONSTRAINT fk_filial_empresa REFERENCES valna_fis.empresa,
    codigo_empresa_filial numeric(5) NOT NULL
                          CONSTRAINT fk_filial_empresa_filial REFERENCES valna_fis.empresa,
    coligada              numeric(1) DEFAULT 0 NOT NULL
                          CONSTRAINT ck_filial_coligada CHECK (coligada IN (0, 1)),
    CONSTRAINT pk_filial PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);
CREATE INDEX ix_filial_empresa_filial ON valna_fis.filial (codigo_empresa_filial);

-- Companies each database user may work with; VALNA.EMPRESAS_PERMITIDAS shows those of the
-- connected user.
CREATE TABLE valna.empresa_usuario (
    usuario        varchar(30) NOT NULL
                   CONSTRAINT ck_empresa_usuario_usuario CHECK (usuario = upper(usuario)),
    codigo_empresa numeric(5) NOT NULL
                   CONSTRAINT fk_empresa_usuario_empresa REFERENCES valna_fis.empresa,
    CONSTRAINT pk_empresa_usuario PRIMARY KEY (usuario, codigo_empresa)
);

CREATE VIEW valna.empresas_permitidas WITH (security_invoker = true) AS
SELECT eu.codigo_empresa
  FROM valna.empresa_usuario eu
 WHERE eu.usuario = upper(session_user::text);

-- Chart of accounts. conta is the account's short number (what users type), classificacao
-- its structured code; a child account names its parent in codigo_conta_contabil_pai.
-- tipo_classificacao: A asset, P liability, R revenue, C cost, D expense.
CREATE TABLE valna_fis.conta_contabil (
    codigo_conta_contabil     numeric(10) CONSTRAINT pk_conta_contabil PRIMARY KEY,
    codigo_empresa            numeric(5) NOT NULL
                              CONSTRAINT fk_conta_contabil_empresa REFERENCES valna_fis.empresa,
    conta                     numeric(10) NOT NULL,
    classificacao             varchar(30) NOT NULL,
    descricao                 varchar(60) NOT NULL,
    tipo_classificacao        varchar(1) NOT NULL,
    ativa                     numeric(1) DEFAULT 1 NOT NULL
                              CONSTRAINT ck_conta_contabil_ativa CHECK (ativa IN (0, 1)),
    codigo_conta_contabil_pai numeric(10)
                              CONSTRAINT fk_conta_contabil_pai REFERENCES valna_fis.conta_contabil,
    CONSTRAINT uk_conta_contabil_conta UNIQUE (codigo_empresa, conta)
);
CREATE INDEX ix_conta_contabil_conta ON valna_fis.conta_contabil (conta);
CREATE INDEX ix_conta_contabil_pai ON valna_fis.conta_contabil (codigo_conta_contabil_pai);
CREATE INDEX ix_conta_contabil_classificacao ON valna_fis.conta_contabil (codigo_empresa, classificacao);

-- Accounting histories.
CREATE TABLE valna_fis.historico (
    id_historico     numeric(10) CONSTRAINT pk_historico PRIMARY KEY,
    codigo_historico numeric(8) NOT NULL CONSTRAINT uk_historico_codigo UNIQUE,
    descricao        varchar(60) NOT NULL,
    tipo             varchar(1)
);

-- valna_ger ------------------------------------------------------------------------------

-- Budget commitments. With a unified chart of accounts the financial commitments
-- (tipo_empenho_financeiro 1) carry the account number as their code.
CREATE TABLE valna_ger.empenho (
    codigo_empenho          numeric(10) CONSTRAINT pk_empenho PRIMARY KEY,
    descricao               varchar(60) NOT NULL,
    tipo_empenho_financeiro numeric(1) DEFAULT 0 NOT NULL
                            CONSTRAINT ck_empenho_tipo_empenho_financeiro
                            CHECK (tipo_empenho_financeiro IN (0, 1)),
    ativo                   numeric(1) DEFAULT 1 NOT NULL
                            CONSTRAINT ck_empenho_ativo CHECK (ativo IN (0, 1))
);

CREATE TABLE valna_ger.objeto_custo (
    codigo_objeto_custo numeric(10) CONSTRAINT pk_objeto_custo PRIMARY KEY,
    descricao           varchar(60) NOT NULL,
    ativo               numeric(1) DEFAULT 1 NOT NULL
                        CONSTRAINT ck_objeto_custo_ativo CHECK (ativo IN (0, 1))
);

-- valna_ven ------------------------------------------------------------------------------

-- Entities: every person or company the host deals with (staff, suppliers, carriers).
CREATE TABLE valna_ven.entidade (
    id_entidade numeric(10) CONSTRAINT pk_entidade PRIMARY KEY,
    nome        varchar(60) NOT NULL,
    cnpj_cpf    varchar(14),
    ativa       numeric(1) DEFAULT 1 NOT NULL CONSTRAINT ck_entidade_ativa CHECK (ativa IN (0, 1))
);

CREATE VIEW valna_ven.v_entidade WITH (security_invoker = true) AS
SELECT id_entidade, nome, cnpj_cpf, ativa
  FROM valna_ven.entidade;

CREATE TABLE valna_ven.categoria_pedido (
    sequencial_categoria_pedido numeric(6) CONSTRAINT pk_categoria_pedido PRIMARY KEY,
    descricao                   varchar(60) NOT NULL,
    ativa                       numeric(1) DEFAULT 1 NOT NULL
                                CONSTRAINT ck_categoria_pedido_ativa CHECK (ativa IN (0, 1))
);

CREATE TABLE valna_ven.transportadora (
    sequencial_transportadora numeric(6) CONSTRAINT pk_transportadora PRIMARY KEY,
    razao_social              varchar(60) NOT NULL,
    id_entidade               numeric(10)
                              CONSTRAINT fk_transportadora_entidade REFERENCES valna_ven.entidade
);

-- valna_mat: lookups -------------------------------------------------------------------------

CREATE TABLE valna_mat.familia (
    codigo_familia numeric(5) CONSTRAINT pk_familia PRIMARY KEY,
    nome           varchar(60) NOT NULL
);

CREATE TABLE valna_mat.fornecedor (
    codigo_fornecedor numeric(10) CONSTRAINT pk_fornecedor PRIMARY KEY,
    razao_social      varchar(60) NOT NULL,
    nome_fantasia     varchar(60),
    cgc               varchar(14),
    cidade            varchar(40),
    fax               varchar(20),
    fone              varchar(20),
    id_entidade       numeric(10) NOT NULL
                      CONSTRAINT fk_fornecedor_entidade REFERENCES valna_ven.entidade
);

CREATE TABLE valna_mat.categoria_nota_entrada (
    sequencial_categoria_entrada numeric(6) CONSTRAINT pk_categoria_nota_entrada PRIMARY KEY,
    descricao                    varchar(60) NOT NULL
);

-- valna_rh --------------------------------------------------------------------------------

-- Employees; username ties an employee to a database user (upper case, as ALL_USERS shows it).
CREATE TABLE valna_rh.funcionario (
    codigo_funcionario numeric(6) CONSTRAINT pk_funcionario PRIMARY KEY,
    nome               varchar(60) NOT NULL,
    username           varchar(30) CONSTRAINT uk_funcionario_username UNIQUE
                       CONSTRAINT ck_funcionario_username CHECK (username = upper(username)),
    id_entidade        numeric(10) NOT NULL
                       CONSTRAINT fk_funcionario_entidade REFERENCES valna_ven.entidade
);

-- valna_pdv -------------------------------------------------------------------------------

CREATE TABLE valna_pdv.parametro_empresa (
    codigo_empresa      numeric(5) CONSTRAINT pk_parametro_empresa PRIMARY KEY
                        CONSTRAINT fk_parametro_empresa_empresa REFERENCES valna_fis.empresa,
    margem_lucro_padrao numeric(7,2) DEFAULT 0 NOT NULL
);

-- Database users, as Oracle's ALL_USERS lists them: login roles, names in upper case.
CREATE VIEW public.all_users AS
SELECT upper(r.rolname::text)::varchar(128) AS username,
       r.oid::bigint::numeric               AS user_id,
       NULL::timestamp(0)                   AS created
  FROM pg_catalog.pg_roles r
 WHERE r.rolcanlogin;

RESET ROLE;
