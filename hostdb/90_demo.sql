-- Demonstration data: four companies (one a branch, one an associated company), a chart of
-- accounts on several levels, families and groups with their accounts, commitments, users,
-- suppliers and transfer parameters, and the integration API switched off (no URL).
SET ROLE valna_owner;

INSERT INTO valna.config_valna (id, utiliza_grupo_contas, plano_contas_unificado) VALUES (1, 1, 0);

INSERT INTO valna_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, ramo_atividade, logotipo) VALUES
  (1, 'VALNA DEMONSTRAÇÃO LTDA', 'Valna Matriz', '12345678000195', 'COM',
   decode('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64')),
  (2, 'VALNA DEMONSTRAÇÃO LTDA - FILIAL NORTE', 'Valna Norte', '12345678000276', 'COM', NULL),
  (3, 'AGROPECUÁRIA VALNA S.A.', 'Valna Agro', '98765432000110', 'AGRI', NULL),
  (4, 'VALNA SERVIÇOS LTDA', 'Valna Serviços', '11222333000181', 'SERV', NULL);

-- Company 2 is a branch of company 1; company 4 is associated with it and keeps its own
-- chart of accounts.
INSERT INTO valna_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES
  (1, 2, 0),
  (1, 4, 1);

INSERT INTO valna.empresa_usuario (usuario, codigo_empresa) VALUES
  ('VALNA_DEMO', 1), ('VALNA_DEMO', 2), ('VALNA_DEMO', 3), ('VALNA_DEMO', 4),
  ('VALNA_CONSULTA', 1),
  ('JOAO', 1), ('JOAO', 3),
  ('MARIA', 1);

-- MARIA has no row: nothing is forbidden to her.
INSERT INTO valna.restricao_usuario (usuario, no_insert, no_update, no_delete) VALUES
  ('VALNA_DEMO', 0, 0, 0),
  ('VALNA_CONSULTA', 1, 1, 1),
  ('JOAO', 0, 0, 1);

INSERT INTO valna_fis.conta_contabil
  (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, tipo_classificacao, ativa, codigo_conta_contabil_pai)
VALUES
  ( 1, 1,     1, '1',          'ATIVO',                                   'A', 1, NULL),
  ( 2, 1,    11, '1.1',        'ATIVO CIRCULANTE',                        'A', 1, 1),
  ( 3, 1,   114, '1.1.04',     'ESTOQUES',                                'A', 1, 2),
  ( 4, 1, 11401, '1.1.04.001', 'Estoque de materiais',                    'A', 1, 3),
  ( 5, 1, 11402, '1.1.04.002', 'Estoque de produtos acabados',            'A', 1, 3),
  ( 6, 1, 11403, '1.1.04.003', 'Estoque em poder de terceiros',           'A', 0, 3),
  ( 7, 1, 11404, '1.1.04.004', 'Acerto de inventário - entradas',         'A', 1, 3),
  ( 8, 1, 11405, '1.1.04.005', 'Acerto de inventário - saídas',           'A', 1, 3),
  ( 9, 1,   115, '1.1.05',     'TRANSFERÊNCIAS',                          'A', 1, 2),
  (10, 1, 11501, '1.1.05.001', 'Transferências expedidas',                'A', 1, 9),
  (11, 1, 11502, '1.1.05.002', 'Transferências recebidas',                'A', 1, 9),
  (12, 1, 11601, '1.1.06.001', 'Ordens de produção em andamento',         'A', 1, 2),
  (13, 1,     3, '3',          'RECEITAS',                                'R', 1, NULL),
  (14, 1,    31, '3.1',        'RECEITA BRUTA DE VENDAS',                 'R', 1, 13),
  (15, 1, 31101, '3.1.01.001', 'Venda de mercadorias',                    'R', 1, 14),
  (16, 1, 31102, '3.1.01.002', 'Devolução de vendas',                     'R', 1, 14),
  (17, 1, 31103, '3.1.01.003', 'Devolução de compras',                    'R', 1, 14),
  (18, 1,     4, '4',          'CUSTOS',                                  'C', 1, NULL),
  (19, 1, 41101, '4.1.01.001', 'Custo das mercadorias vendidas',          'C', 1, 18),
  (20, 1,     5, '5',          'DESPESAS',                                'D', 1, NULL),
  (21, 1,    51, '5.1',        'DESPESAS OPERACIONAIS',                   'D', 1, 20),
  (22, 1, 51101, '5.1.01.001', 'Despesas com materiais de consumo',       'D', 1, 21),
  (23, 1, 51102, '5.1.01.002', 'Ajustes de recepção física',              'D', 1, 21),
  (24, 1, 51103, '5.1.01.003', 'Despesas diversas',                       'D', 0, 21),
  (25, 3,    91, '1',          'ATIVO',                                   'A', 1, NULL),
  (26, 3, 91401, '1.1.04.001', 'Estoque de insumos',                      'A', 1, 25),
  (27, 3,    95, '5',          'DESPESAS',                                'D', 1, NULL),
  (28, 3, 95101, '5.1.01.001', 'Despesas com insumos',                    'D', 1, 27),
  (29, 4, 81401, '1.1.04.001', 'Estoque de materiais de serviço',         'A', 1, NULL);

INSERT INTO valna_fis.historico (id_historico, codigo_historico, descricao, tipo) VALUES
  (1, 101, 'Entrada de mercadorias em estoque', 'D'),
  (2, 102, 'Saída de mercadorias por venda',    'C'),
  (3, 103, 'Devolução de mercadorias',          'D'),
  (4, 104, 'Transferência entre empresas',      'D'),
  (5, 105, 'Ajuste de inventário',              'D'),
  (6, 106, 'Apropriação de despesas',           'D');

-- Commitments; the financial ones carry the number of an expense account.
INSERT INTO valna_ger.empenho (codigo_empenho, descricao, tipo_empenho_financeiro, ativo) VALUES
  (101,   'Manutenção predial',                 0, 1),
  (102,   'Material de expediente',             0, 1),
  (103,   'Eventos institucionais',             0, 0),
  (51101, 'Despesas com materiais de consumo',  1, 1),
  (51102, 'Ajustes de recepção física',         1, 1),
  (51103, 'Despesas diversas',                  1, 0);

INSERT INTO valna_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
  (1, 'Administração', 1),
  (2, 'Produção', 1),
  (3, 'Comercial', 1),
  (4, 'Projeto encerrado', 0);

INSERT INTO valna_ven.entidade (id_entidade, nome, cnpj_cpf, ativa) VALUES
  ( 1, 'Administrador de demonstração',  '11144477735', 1),
  ( 2, 'Usuário de consulta',            '22255588846', 1),
  ( 3, 'João da Silva',                  '33366699957', 1),
  ( 4, 'Maria Souza',                    '44477700068', 1),
  ( 5, 'Pedro Lima',                     '55588811179', 1),
  (10, 'Papelaria Central Ltda',         '45678912000134', 1),
  (11, 'Limpa Tudo Distribuidora Ltda',  '32165498000177', 1),
  (12, 'Comercial Antiga ME',            '74185296000110', 0),
  (20, 'Transportes Rápidos Ltda',       '96385274000155', 1),
  (21, 'Transportadora Parada Ltda',     '15975348000102', 0);

INSERT INTO valna_rh.funcionario (codigo_funcionario, nome, username, id_entidade) VALUES
  (1, 'Administrador de demonstração', 'VALNA_DEMO', 1),
  (2, 'Usuário de consulta', 'VALNA_CONSULTA', 2),
  (3, 'João da Silva', 'JOAO', 3),
  (4, 'Maria Souza', 'MARIA', 4),
  (5, 'Pedro Lima', NULL, 5);

INSERT INTO valna_mat.fornecedor
  (codigo_fornecedor, razao_social, nome_fantasia, cgc, cidade, fax, fone, id_entidade) VALUES
  (1, 'Papelaria Central Ltda', 'Papelaria Central', '45678912000134', 'Curitiba', '(41) 3333-0001', '(41) 3333-0000', 10),
  (2, 'Limpa Tudo Distribuidora Ltda', 'Limpa Tudo', '32165498000177', 'Joinville', NULL, '(47) 3444-1000', 11),
  (3, 'Comercial Antiga ME', 'Antiga', '74185296000110', 'Londrina', NULL, '(43) 3555-2000', 12);

INSERT INTO valna_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES
  (1, 'Transportes Rápidos Ltda', 20),
  (2, 'Transportadora Parada Ltda', 21),
  (3, 'Frete próprio', NULL);

INSERT INTO valna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) VALUES
  (1, 'Venda de mercadorias', 1),
  (2, 'Transferência entre empresas', 1),
  (3, 'Bonificação', 0);

INSERT INTO valna_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES
  (1, 'Compra para revenda'),
  (2, 'Compra para consumo'),
  (3, 'Retorno de conserto');

INSERT INTO valna_pdv.parametro_empresa (codigo_empresa, margem_lucro_padrao) VALUES (1, 30);

INSERT INTO valna_mat.familia (codigo_familia, nome) VALUES
  (1, 'Materiais de escritório'),
  (2, 'Materiais de limpeza'),
  (3, 'Produtos acabados'),
  (4, 'Insumos agrícolas'),
  (5, 'Família sem grupos');

-- Family 1 has groups 1, 2 and 7; group 2/2 has no status (counts as active).
INSERT INTO valna_mat.grupo
  (codigo_familia, codigo_grupo, nome, codigo_empenho, semana_compra, conta_contabil,
   indice_tolerancia, indice_tolerancia_valor, id_historico, ativo, margem,
   gera_solicitacao_automatica, permite_todas_contas_consumo, exportar_modulo_pdv,
   utiliza_custo_venda_produto, margem_lucro)
VALUES
  (1, 1, 'Papelaria',             102,  'Segunda', 4,    5,  0, 1,    1,    0, 1, 0, 0, 0, 25),
  (1, 2, 'Informática',           NULL, 'Quarta',  NULL, 10, 0, NULL, 1,    0, 0, 0, 0, 0, NULL),
  (1, 7, 'Descontinuados',        NULL, NULL,      NULL, 0,  0, NULL, 0,    0, 0, 0, 0, 0, NULL),
  (2, 1, 'Limpeza geral',         101,  'Sexta',   4,    0,  0, 1,    1,    0, 0, 0, 0, 0, NULL),
  (2, 2, 'Descartáveis',          NULL, NULL,      NULL, 0,  0, NULL, NULL, 0, 0, 1, 0, NULL, NULL),
  (3, 1, 'Linha casa',            NULL, 'Terca',   NULL, 2,  0, NULL, 1,    0, 0, 0, 1, 1, 40),
  (3, 2, 'Linha jardim',          NULL, 'Terca',   NULL, 2,  0, NULL, 1,    0, 0, 0, 1, 0, 35),
  (4, 1, 'Fertilizantes',         NULL, 'Quinta',  NULL, 3,  0, NULL, 1,    12, 0, 1, 0, 0, NULL),
  (4, 2, 'Defensivos',            NULL, NULL,      NULL, 0,  0, NULL, 0,    0, 0, 0, 0, 0, NULL);

INSERT INTO valna_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material) VALUES
  (1, 'Caneta esferográfica azul', 1, 1, 'M'),
  (2, 'Papel sulfite A4', 1, 1, 'M'),
  (3, 'Manutenção de impressoras', 1, 2, 'S'),
  (4, 'Detergente neutro 5 L', 2, 1, 'M'),
  (5, 'Copo descartável 200 ml', 2, 2, 'M'),
  (6, 'Jogo de panelas', 3, 1, 'P'),
  (7, 'Mangueira de jardim 20 m', 3, 2, 'P'),
  (8, 'Adubo NPK 10-10-10', 4, 1, 'M');

INSERT INTO valna_mat.grupo_conta_contabil
  (id_grupo_conta_contabil, codigo_familia, codigo_grupo, codigo_empresa,
   conta_estoque, conta_devolucao_venda, conta_devolucao_compra, conta_venda, conta_custo,
   id_historico_estoque, id_historico_devolucao_venda, id_historico_devolucao_compra,
   id_historico_venda, id_historico_custo,
   conta_transferencia_expedida, conta_transferencia_recebida,
   id_historico_transf_expedida, id_historico_transf_recebida,
   conta_acerto_estoque_entrada, id_hist_acerto_estoque_entrada,
   conta_acerto_estoque_saida, id_hist_acerto_estoque_saida,
   conta_ordem_producao, id_historico_ordem_producao,
   id_historico_despesa_estoque, conta_despesa_estoque,
   codigo_obj_custo_ajuste_saida, id_historico_ajuste_saida, conta_ajuste_saida)
VALUES
  (nextval('valna_mat.sq_grupo_conta_contabil'), 1, 1, 1, 4, 16, 17, 15, 19, 1, 3, 3, 2, 2,
   10, 11, 4, 4, 7, 5, 8, 5, 12, NULL, 6, 22, 2, 5, 23),
  (nextval('valna_mat.sq_grupo_conta_contabil'), 3, 1, 1, 5, 16, 17, 15, 19, 1, 3, 3, 2, 2,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO valna_mat.grupo_conta_venda_categoria
  (id_grupo_conta_venda_categoria, id_grupo_conta_contabil, sequencial_categoria_pedido, codigo_conta_contabil)
VALUES (nextval('valna_mat.sq_grupo_conta_venda_categoria'), 1, 1, 15);

INSERT INTO valna_mat.grupo_conta_estoque_categoria
  (id_grupo_conta_est_categoria, id_grupo_conta_contabil, sequencial_categoria_entrada, codigo_conta_contabil)
VALUES (nextval('valna_mat.sq_grupo_conta_est_categoria'), 1, 1, 4);

-- Group 1/2 charges several commitments, by cost object.
INSERT INTO valna_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_objeto_custo, codigo_empenho)
VALUES (1, 2, 1, 101), (1, 2, 2, 102);

INSERT INTO valna_mat.grupo_usuario
  (codigo_familia, codigo_grupo, usuario, autoriza_requisicao, requisitar, confirma_compra,
   manutencao, permite_compra_direta, solicita_compra)
VALUES
  (1, 1, 'VALNA_DEMO', 1, 1, 1, 1, 1, 1),
  (1, 2, 'VALNA_DEMO', 0, 1, 1, 1, 1, 1),
  (1, 1, 'JOAO', 0, 1, 0, 1, NULL, 1);

INSERT INTO valna_mat.grupo_fornecedor (codigo_familia, codigo_grupo, codigo_fornecedor) VALUES
  (1, 1, 1),
  (2, 1, 2);

INSERT INTO valna_mat.grupo_parametro_transferencia
  (id_grupo_parametro_tran, codigo_familia, codigo_grupo, codigo_empresa, categoria_saida, sequencial_transportadora)
VALUES (nextval('valna_mat.sq_grupo_parametro_trans'), 3, 1, 2, 2, 1);

-- The outside API: off until its URL is set.
INSERT INTO valna_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
VALUES (1, 'BrevimarWebhooks', NULL, NULL, NULL);
INSERT INTO valna_mat.integracao_recurso
  (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, frequencia, id_job,
   ponteiro_integracao, ultima_mensagem, resolve_automatico)
VALUES (1, 1, 'Grupos', 'grupos', NULL, NULL, NULL, NULL, 0);

RESET ROLE;
