#pragma once

// A small plant for the integration tests and benchmarks: one company, three
// production lines (API on-line, no API, API in contingency), and purchase orders
// with receipts, weighings, pens and producer invoices.
//   10: line 1, integration id 5510, receipts 101 (weighed, one pen) and 102 (not weighed),
//       invoices 301 (property, model 5, two items) and 302 (no property, model 2, no items)
//   20: line 2 (does not use the API), one receipt, one invoice
//   30: line 3 (contingency period 7 open), integration id 5530, one receipt (not weighed), one invoice
//   40: line 1 without integration id; 50: line 1, integration id 5550, no invoices
inline const char* kIntegrationPlant = R"SQL(
INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf, cgc) VALUES (1, 'Frigorífico São João', 'MT', '12.345.678/0001-90');
INSERT INTO tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1901, 'Compra de gado'), (5101, 'Venda');
INSERT INTO tulka_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (1, 1);
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo,
                                      utiliza_integ_api_quendral, modo_operacao_integracao)
VALUES (1, 1, 'Abate on-line', 'M', 1, 0), (2, 1, 'Abate sem API', 'M', 0, 0), (3, 1, 'Abate em contingência', 'M', 1, 1);
INSERT INTO tulka_pcp.quendralapi_contingencia (id_quendralapi_contingencia, id_linha_producao, data_inicio)
VALUES (6, 3, LOCALTIMESTAMP(0) - interval '2 days');
UPDATE tulka_pcp.quendralapi_contingencia SET data_fim = LOCALTIMESTAMP(0) - interval '1 day' WHERE id_quendralapi_contingencia = 6;
INSERT INTO tulka_pcp.quendralapi_contingencia (id_quendralapi_contingencia, id_linha_producao, data_inicio)
VALUES (7, 3, LOCALTIMESTAMP(0) - interval '2 hours');
INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) VALUES (1, 1, 'José Produtor', '123.456.789-09');
INSERT INTO tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cnpj_propriedade)
VALUES (1, 1, 'Fazenda Boa Vista', '98765432000111');
INSERT INTO tulka_ven.produto (codigo_produto, descricao) VALUES ('BOI-GORDO', 'Boi gordo');
INSERT INTO tulka_pec.especie_gado (id_especie_gado, descricao, sexo, codigo_material_recebimento)
VALUES (1, 'Boi', 'M', 'BOI-GORDO'), (2, 'Vaca', 'F', NULL);

INSERT INTO tulka_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, id_entidade_proprietario,
        id_propriedade_rural, situacao, id_ordem_compra_integracao)
VALUES (10, 1, 1, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', 5510),
       (20, 1, 2, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', 5520),
       (30, 1, 3, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', 5530),
       (40, 1, 1, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', NULL),
       (50, 1, 1, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', 5550);
INSERT INTO tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, peso_liquido, placa_caminhao, data)
VALUES (201, 10, 34120.5, 15870, 18250.5, 'QBX4F56', timestamp '2026-12-15 05:10:00');
INSERT INTO tulka_pec.recebimento_gado
       (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, id_entidade_proprietario,
        id_propriedade_rural, id_pesagem_gado, observacao, placa_caminhao, km_recebimento)
VALUES (101, 10, 'ana', timestamp '2026-12-15 06:00:00', 1, 1, 201, 'Carga "boa"', 'QBX4F56', 120.5),
       (102, 10, 'ana', timestamp '2026-12-15 07:00:00', 1, 1, NULL, NULL, NULL, NULL),
       (103, 20, 'ana', timestamp '2026-12-15 07:00:00', 1, 1, NULL, NULL, NULL, NULL),
       (104, 30, 'ana', timestamp '2026-12-15 07:00:00', 1, 1, NULL, NULL, NULL, NULL),
       (105, 40, 'ana', timestamp '2026-12-15 07:00:00', 1, 1, NULL, NULL, NULL, NULL),
       (106, 50, 'ana', timestamp '2026-12-15 07:00:00', 1, 1, NULL, NULL, NULL, NULL);
INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (1001, 101, 1, 10), (1002, 102, 2, 5);
INSERT INTO tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data)
VALUES (601, 10, 1, 1, timestamp '2026-12-16 00:00:00');
INSERT INTO tulka_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade)
VALUES (701, 601, 1001, 12, 10);
INSERT INTO tulka_pec.nota_fiscal_produtor
       (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, id_propriedade_rural, codigo_natureza_operacao,
        numero_nota_fiscal_produtor, serie, data_emissao, data_entrada, valor_total, modelo_documento_fiscal, chave_acesso)
VALUES (301, 10, 1, 1, 1901, 4455, 1, timestamp '2026-12-14 00:00:00', timestamp '2026-12-15 06:30:00', 30000.00, 5,
        '51261212345678000190550010000044551000044550'),
       (302, 10, 1, NULL, 5101, 4456, 1, timestamp '2026-12-14 00:00:00', NULL, 12000.00, 2, NULL),
       (303, 20, 1, 1, 1901, 4457, 1, timestamp '2026-12-14 00:00:00', NULL, 1000.00, 4, NULL),
       (304, 30, 1, 1, 1901, 4458, 1, timestamp '2026-12-14 00:00:00', NULL, 1000.00, 4, NULL);
INSERT INTO tulka_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
VALUES (3011, 301, 1, 10, 20000.00), (3012, 301, 2, 3, 10000.00);

INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
VALUES (1, 'QUENDRALAPI', NULL, 'tulka', 'segredo-api'), (2, 'QuendralWebhooks', NULL, 'tulka', 'segredo-webhook');
INSERT INTO tulka_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
VALUES (1, 1, 'Recebimento', '/recebimento'), (2, 1, 'EscalaAbate', '/escalaabate'), (3, 1, 'PesagemAbate', '/pesagemabate'),
       (4, 2, 'RecebimentoAnimais', 'recebimento-animais');
)SQL";
