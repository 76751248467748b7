-- Demo plant: production lines and tomorrow's slaughter day, with purchase
-- orders in every situation, and the receipts, truck weighings, pens, slaughter
-- lots and producer invoices of the orders already received.

INSERT INTO tulka_pcp.linha_producao
       (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, pesagem_item_recebimento,
        utiliza_integ_api_quendral, modo_operacao_integracao) VALUES
    (1, 1, 'Abate Bovino - Linha 1', 1, 'M', 0, 0, 0),
    (2, 1, 'Abate Bovino - Linha 2 (pesagem por curral)', 1, 'M', 1, 1, 1),
    (3, 1, 'Desossa', 1, 'D', 0, 0, 0),
    (4, 2, 'Abate Bovino', 1, 'M', 0, 0, 0),
    (5, 1, 'Abate Bovino - Linha 3 (desativada)', 0, 'M', 0, 0, 0);

-- Line 2 works in contingency (off-line) with the integration API.
INSERT INTO tulka_pcp.quendralapi_contingencia (id_linha_producao, data_inicio, usuario_inicio)
VALUES (2, LOCALTIMESTAMP(0) - interval '2 hours', 'postgres');

-- The received orders come with their receipts already closed, written as they stand:
-- the receiving rules that let only the closing routine close them are off for the load.
CALL tulka_pec.regras_recebimento(false);

-- Purchase orders of tomorrow's slaughter -------------------------------------------
-- Company 1 approves its orders (AP and RE are receivable, FE is not);
-- company 2 does not (FE and RE are receivable, AP is not).
INSERT INTO tulka_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra, data_abate, id_entidade_acessor,
        id_entidade_proprietario, id_propriedade_rural, id_entidade_proprietario_receb, id_propriedade_rural_receb,
        usuario, valor_total, situacao, usuario_fechamento, data_fechamento, usuario_aprovacao, data_aprovacao,
        pesar_balanca, sequencial_transportadora, observacao_recebimento, id_destino_abate, peso_morto, rastreado,
        id_ordem_compra_integracao)
SELECT o.id, o.empresa, o.linha, (CURRENT_DATE - o.dias_compra)::timestamp(0) + time '09:30',
       (CURRENT_DATE + 1)::timestamp(0), o.acessor, o.produtor, o.propriedade, o.produtor_receb, o.propriedade_receb,
       o.comprador, o.valor, o.situacao,
       CASE WHEN o.situacao <> 'AB' THEN o.comprador END,
       CASE WHEN o.situacao <> 'AB' THEN (CURRENT_DATE - o.dias_compra)::timestamp(0) + time '11:00' END,
       CASE WHEN o.situacao IN ('AP', 'RE') AND o.empresa = 1 THEN 'gerente.compras' END,
       CASE WHEN o.situacao IN ('AP', 'RE') AND o.empresa = 1 THEN (CURRENT_DATE - o.dias_compra + 1)::timestamp(0) + time '08:15' END,
       o.pesar, o.transportadora, o.observacao, o.destino, o.peso_morto, o.rastreado, o.integracao
  FROM (VALUES
    -- id,  emp, linha, dias, acessor, produtor, prop, prod_receb, prop_receb, comprador, valor, sit, pesar, transp, observação, destino, peso_morto, rastreado, integração
    (1001, 1, 1, 6, 201, 101, 501, NULL::int, NULL::int, 'marcos.compras', 168000.00, 'AP', 1, 1,
     'Lote rastreado para a Lista Trace. Conferir brincos SISBOV na descarga.', 1, 0, 1, NULL::int),
    (1002, 1, 1, 5, 201, 102, 502, NULL, NULL, 'marcos.compras', 127500.00, 'AP', 1, 2,
     'Entregar em duas cargas.', 3, 0, 0, NULL),
    (1003, 1, 1, 4, 202, 103, 503, NULL, NULL, 'renata.compras', 236000.00, 'AP', 1, 1,
     NULL, 2, 0, 1, NULL),
    (1004, 1, 1, 4, 202, 105, 505, NULL, NULL, 'renata.compras', 171000.00, 'AP', 0, NULL,
     'Produtor sem cartão de assinatura vigente: providenciar antes da descarga.', 1, 0, 1, NULL),
    (1005, 1, 1, 3, 201, 107, 507, NULL, NULL, 'marcos.compras', 129800.00, 'AP', 1, 2,
     NULL, 3, 0, 0, NULL),
    (1006, 1, 1, 7, 201, 104, 504, NULL, NULL, 'marcos.compras', 171000.00, 'RE', 1, 1,
     NULL, 3, 0, 0, NULL),
    (1007, 1, 1, 8, 202, 108, 508, NULL, NULL, 'renata.compras', 118000.00, 'RE', 1, 2,
     'Acerto encerrado com o produtor.', 4, 0, 0, NULL),
    (1008, 1, 1, 8, 201, 101, 509, NULL, NULL, 'marcos.compras', 94400.00, 'RE', 1, 1,
     'Recebimento importado pela API de integração.', 3, 0, 0, NULL),
    (1009, 1, 1, 2, 202, 102, 502, NULL, NULL, 'renata.compras', 88500.00, 'FE', 1, NULL,
     'Aguardando aprovação da gerência.', 3, 0, 0, NULL),
    (1010, 1, 1, 9, 201, 104, 504, NULL, NULL, 'marcos.compras', 61200.00, 'CA', 0, NULL,
     'Cancelada a pedido do produtor.', 3, 0, 0, NULL),
    (1011, 1, 1, 3, 201, 101, 501, 108, 508, 'marcos.compras', 106200.00, 'AP', 1, 1,
     'Gado entregue pela vizinha Fazenda Serra Dourada.', 3, 0, 0, NULL),
    (1012, 1, 2, 5, 202, 103, 503, NULL, NULL, 'renata.compras', 147500.00, 'AP', 0, 1,
     NULL, 3, 1, 0, 55012),
    (1013, 1, 2, 6, 202, 105, 505, NULL, NULL, 'renata.compras', 112100.00, 'RE', 0, 2,
     NULL, 3, 0, 0, 55013),
    (1014, 2, 4, 4, 202, 102, 502, NULL, NULL, 'ana.compras', 135000.00, 'FE', 0, 2,
     NULL, 3, 0, 0, NULL),
    (1015, 2, 4, 6, 202, 105, 505, NULL, NULL, 'ana.compras', 177000.00, 'RE', 1, 2,
     NULL, 3, 0, 0, NULL),
    (1016, 2, 4, 3, 201, 103, 503, NULL, NULL, 'ana.compras', 82600.00, 'AP', 0, NULL,
     NULL, 3, 0, 0, NULL)
  ) AS o(id, empresa, linha, dias_compra, acessor, produtor, propriedade, produtor_receb, propriedade_receb,
         comprador, valor, situacao, pesar, transportadora, observacao, destino, peso_morto, rastreado, integracao);

INSERT INTO tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade) VALUES
    (1001, 1, 18), (1001, 2, 12),
    (1002, 2, 25),
    (1003, 1, 40),
    (1004, 3, 20), (1004, 1, 10),
    (1005, 1, 22),
    (1006, 1, 15), (1006, 2, 15),
    (1007, 1, 20),
    (1008, 2, 16),
    (1009, 2, 15),
    (1010, 1, 12),
    (1011, 1, 18),
    (1012, 1, 25),
    (1013, 4, 10), (1013, 1, 9),
    (1014, 1, 25),
    (1015, 1, 30),
    (1016, 2, 14);

-- Settled order: the settlement with the producer is closed.
INSERT INTO tulka_pec.acerto (id_ordem_compra_gado, data_acerto, encerrado, cancelado) VALUES
    (1007, LOCALTIMESTAMP(0) - interval '1 hour', 1, 0),
    (1006, LOCALTIMESTAMP(0) - interval '3 days', 1, 1);

-- Truck weighings. Company 1 weighs inside each receipt; company 2 weighs apart
-- on the order and its receipts point to the weighing.
INSERT INTO tulka_pec.pesagem_gado
       (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido, balanceiro,
        quantidade_bovino, placa_caminhao, uf_placa, km_rodado, motorista, data_embarque, data_chegada, observacao,
        data, id_propriedade_rural)
SELECT w.id, w.ordem, w.bruto, CURRENT_DATE + w.hora_bruto, w.tara, CURRENT_DATE + w.hora_tara, w.bruto - w.tara,
       'conferente', w.cabecas, w.placa, w.uf, w.km, w.motorista,
       CURRENT_DATE + w.hora_bruto - w.viagem, CURRENT_DATE + w.hora_bruto - interval '10 minutes', w.observacao,
       CURRENT_DATE + w.hora_bruto, w.propriedade
  FROM (VALUES
    (3001, 1006, 33850.0, time '05:40', 15920.0, time '06:25', 15, 'ABC1D23', 'MT', 222.0, 'Valdir Pereira Santos',
     interval '4 hours 35 minutes', NULL, NULL::int),
    (3002, 1006, 31240.0, time '06:55', 15880.0, time '07:35', 14, 'QBX4F56', 'GO', 222.0, 'Edson Luiz Macedo',
     interval '4 hours 20 minutes', 'Uma vaca morta no transporte.', NULL),
    (3003, 1007, 36410.0, time '07:10', 16050.0, time '07:50', 20, 'ABC1D23', 'MT', 239.0, 'Valdir Pereira Santos',
     interval '3 hours 5 minutes', NULL, NULL),
    (3004, 1008, 23180.0, time '08:05', 11400.0, time '08:40', 16, 'NJK7H89', 'MT', 607.0, 'Edson Luiz Macedo',
     interval '9 hours 50 minutes', NULL, NULL),
    (3005, 1013, 25760.0, time '04:50', 12210.0, time '05:30', 19, 'QBX4F56', 'GO', 250.0, 'Edson Luiz Macedo',
     interval '5 hours 15 minutes', NULL, NULL),
    (3006, 1015, 38920.0, time '06:15', 16180.0, time '07:05', 30, 'HTR5C67', 'MS', 755.0, 'Valdir Pereira Santos',
     interval '11 hours 40 minutes', 'Carga única.', 505)
  ) AS w(id, ordem, bruto, hora_bruto, tara, hora_tara, cabecas, placa, uf, km, motorista, viagem, observacao, propriedade);

-- Receipts: closed ones for the received orders, and one still open (order 1002).
INSERT INTO tulka_pec.recebimento_gado
       (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, id_entidade_proprietario,
        id_propriedade_rural, pecuarista_principal, observacao, id_pesagem_gado, tempo_viagem, meio_transporte,
        sequencial_transportadora, data_embarque, data_chegada, motorista, codigo_motorista, km_recebimento,
        km_negociado, placa_caminhao, uf_placa, minuta, codigo_tipo_frota, equipamento_codigo,
        data_fechamento, usuario_fechamento, id_recebimento_gado_integra)
SELECT r.id, r.ordem, 'conferente', (CURRENT_DATE + 1)::timestamp(0), o.id_entidade_proprietario, o.id_propriedade_rural,
       0, r.observacao, r.pesagem,
       to_char(p.data_chegada - p.data_embarque, 'HH24:MI'), 'CA', o.sequencial_transportadora,
       p.data_embarque, p.data_chegada, p.motorista, r.motorista, p.km_rodado, 0, p.placa_caminhao, p.uf_placa,
       r.minuta, e.codigo_tipo, e.codigo_equipamento,
       CASE WHEN r.fechado THEN CURRENT_DATE + time '10:30' END,
       CASE WHEN r.fechado THEN 'conferente' END,
       r.integra
  FROM (VALUES
    (2001, 1006, 3001, 1, 'MN-004512', true, NULL::int, NULL),
    (2002, 1006, 3002, 2, 'MN-004513', true, NULL, 'Uma vaca morta no transporte.'),
    (2003, 1007, 3003, 1, 'MN-004520', true, NULL, NULL),
    (2004, 1008, 3004, 2, 'MN-004531', true, 880001, 'Importado do sistema de originação.'),
    (2005, 1013, 3005, 2, 'MN-004540', true, NULL, NULL),
    (2006, 1015, 3006, 1, 'MN-004551', true, NULL, NULL)
  ) AS r(id, ordem, pesagem, motorista, minuta, fechado, integra, observacao)
  JOIN tulka_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = r.ordem
  JOIN tulka_pec.pesagem_gado p ON p.id_pesagem_gado = r.pesagem
  LEFT JOIN tulka_fro.equipamento e ON e.numero_placa = p.placa_caminhao AND e.uf_placa = p.uf_placa;

-- The open receipt of order 1002: first of two loads, weighed inside the receipt.
INSERT INTO tulka_pec.pesagem_gado
       (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido, balanceiro,
        quantidade_bovino, placa_caminhao, uf_placa, km_rodado, motorista, data_embarque, data_chegada, data)
VALUES (3007, 1002, 29870.0, CURRENT_DATE + time '08:45', 0, NULL, 29870.0, 'conferente', 12, 'ABC1D23', 'MT',
        513.0, 'Valdir Pereira Santos', CURRENT_DATE + time '01:10', CURRENT_DATE + time '08:35', CURRENT_DATE + time '08:45');

INSERT INTO tulka_pec.recebimento_gado
       (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, id_entidade_proprietario,
        id_propriedade_rural, pecuarista_principal, id_pesagem_gado, tempo_viagem, meio_transporte,
        sequencial_transportadora, data_embarque, data_chegada, motorista, codigo_motorista, km_recebimento,
        km_negociado, placa_caminhao, uf_placa, minuta, codigo_tipo_frota, equipamento_codigo)
VALUES (2007, 1002, 'conferente', (CURRENT_DATE + 1)::timestamp(0), 102, 502, 0, 3007, '07:25', 'CA', 2,
        CURRENT_DATE + time '01:10', CURRENT_DATE + time '08:35', 'Valdir Pereira Santos', 1, 513, 0,
        'ABC1D23', 'MT', 'MN-004560', 1, 1);

INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade, id_raca) VALUES
    (6001, 2001, 1, 15, 1),
    (6002, 2002, 2, 14, 1),
    (6003, 2003, 1, 20, 5),
    (6004, 2004, 2, 16, 1),
    (6005, 2005, 4, 10, 2),
    (6006, 2005, 1, 9, 2),
    (6007, 2006, 1, 30, 1),
    (6008, 2007, 2, 12, 1);

-- Slaughter lots of the received orders (sequences 3 and 5 for order 1006).
INSERT INTO tulka_pec.lote_abate
       (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, id_destino_abate, situacao_lote, integral,
        rastreado, habilitado_ue, data_fechamento, usuario_fechamento) VALUES
    (4001, 1006, 103, 3, (CURRENT_DATE + 1)::timestamp(0), 3, 'C', 1, 0, 0, NULL, NULL),
    (4002, 1006, 105, 5, (CURRENT_DATE + 1)::timestamp(0), 3, 'C', 1, 0, 0, NULL, NULL),
    (4003, 1007, 107, 7, (CURRENT_DATE + 1)::timestamp(0), 4, 'C', 1, 0, 0, NULL, NULL),
    (4004, 1013, 201, 2, (CURRENT_DATE + 1)::timestamp(0), 3, 'C', 1, 0, 0, NULL, NULL),
    (4005, 1015, 301, 1, (CURRENT_DATE + 1)::timestamp(0), 3, 'C', 1, 0, 0, CURRENT_DATE + time '11:00', 'pcp');

INSERT INTO tulka_pec.lote_abate_curral
       (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade, quantidade_morto,
        quantidade_rejeitado, quantidade_emergencia, observacao, situacao, rastreado) VALUES
    (7001, 4001, 6001, 12, 15, 0, 0, 0, NULL, 'C', 0),
    (7002, 4002, 6002, 14, 13, 1, 0, 0, 'Uma vaca morta no transporte.', 'C', 0),
    (7003, 4003, 6003, 21, 19, 0, 0, 1, 'Um boi para abate de emergência (fratura).', 'C', 0),
    (7004, NULL, 6004, 8, 16, 0, 0, 0, NULL, 'C', 0),
    (7005, 4004, 6005, 31, 10, 0, 0, 0, NULL, 'C', 0),
    (7006, 4004, 6006, 32, 9, 0, 0, 0, NULL, 'C', 0),
    (7007, 4005, 6007, 3, 30, 0, 0, 0, NULL, 'R', 0);

-- Pen weighings of line 2 (weighed per pen). They are the history of pens 31
-- and 32, loaded as they stand, so the allocation trigger does not count them again.
ALTER TABLE tulka_pec.lote_abate_pesagem DISABLE TRIGGER tg_lote_abate_pesagem_aloca;
INSERT INTO tulka_pec.lote_abate_pesagem
       (id_lote_abate_pesagem, id_lote_abate_curral, id_item_recebimento_gado, numero_curral, quantidade, peso, tara,
        manual, tipo_pesagem, data_criacao, usuario_criacao) VALUES
    (8001, 7005, 6005, 31, 5, 2180.5, 350, 0, 'V', CURRENT_DATE, 'conferente'),
    (8002, 7005, 6005, 31, 5, 2215.0, 350, 0, 'V', CURRENT_DATE, 'conferente'),
    (8003, 7006, 6006, 32, 9, 4410.0, 350, 1, 'V', CURRENT_DATE, 'conferente');
ALTER TABLE tulka_pec.lote_abate_pesagem ENABLE TRIGGER tg_lote_abate_pesagem_aloca;

INSERT INTO tulka_pec.carcaca_pesagem
       (id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1, peso2, tara, origem, modificado, nome_terminal)
SELECT 4003, 1, 2 * g - 1, 2 * g, 141.5 + g, 139.0 + g, 1.2, 'BALANCA', 0, 'DEMO-ESTACAO'
  FROM generate_series(1, 3) g;

-- Producer invoices ----------------------------------------------------------------------------
INSERT INTO tulka_fis.controle_timbrado (numero_timbrado, data_validade, codigo_fornecedor) VALUES
    ('12345678', (date_trunc('year', CURRENT_DATE) + interval '1 year - 1 day')::timestamp(0), 50005);

INSERT INTO tulka_pec.nota_fiscal_produtor
       (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado, id_entidade, id_propriedade_rural,
        codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, data_emissao, data_entrada, valor_total,
        base_calculo_icms, aliquota_icms, valor_icms, valor_icms_frete_rec_origem, modelo_documento_fiscal, especie,
        chave_acesso, forma_pagamento) VALUES
    (5001, 1006, 2001, 104, 504, 2101, 4512, 1, CURRENT_DATE - 1, CURRENT_DATE, 85500.00, 85500.00, 7, 5985.00, 0,
     4, 'NFP', NULL, NULL),
    (5002, 1006, 2002, 104, 504, 2101, 4513, 1, CURRENT_DATE - 1, CURRENT_DATE, 79800.00, 79800.00, 7, 5586.00, 0,
     4, 'NFP', NULL, NULL),
    (5003, 1007, 2003, 108, 508, 1101, 1877, 1, CURRENT_DATE - 1, CURRENT_DATE, 118000.00, 0, 0, 0, 0,
     5, 'NFe',
     pg_temp.chave_nfe('51' || to_char(CURRENT_DATE - 1, 'YYMM') || lpad(tulka.so_numero(pg_temp.cpf('613794025')), 14, '0')
                       || '55' || '001' || '000001877' || '1' || '40271635'),
     NULL),
    (5004, 1015, 2006, 105, 505, 2101, 90211, 2, CURRENT_DATE - 1, CURRENT_DATE, 177000.00, 177000.00, 12, 21240.00, 0,
     1, 'NFP', NULL, NULL);

INSERT INTO tulka_pec.item_nota_fiscal_produtor
       (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor, observacao, base_calculo_icms, aliquota_icms, valor_icms) VALUES
    (5001, 1, 15, 85500.00, NULL, 85500.00, 7, 5985.00),
    (5002, 2, 14, 79800.00, NULL, 79800.00, 7, 5586.00),
    (5003, 1, 20, 118000.00, NULL, 0, 0, 0),
    (5004, 1, 30, 177000.00, NULL, 177000.00, 12, 21240.00);

INSERT INTO tulka_pec.atestado_sanitario (id_nota_fiscal_produtor, numero_atestado) VALUES
    (5001, 'GTA-GO-0458812'),
    (5002, 'GTA-GO-0458813'),
    (5003, 'GTA-MT-1189034'),
    (5004, 'GTA-MT-1190211');

-- The purchasing side already entered the invoice of order 1015 in a supplies
-- entry note, so it cannot be deleted from the receiving window.
INSERT INTO tulka_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_entrada, codigo_fornecedor)
VALUES (1, 2, 90211, '2', CURRENT_DATE, 50005);
INSERT INTO tulka_mat.nota_entrada_documentos (sequencial_nota_entrada, id_nota_fiscal_produtor) VALUES (1, 5004);

-- A documentation check already made for order 1001 (accepted) ------------------------------------
INSERT INTO tulka_pec.recebimento_gado_assinatura
       (id_pecuarista_assinatura, id_ordem_compra_gado, data_conferencia, usuario_conferencia,
        responsavel_propriedade_nome, responsavel_propriedade_cpf, id_motivo_recusa_documentacao, documentacao_aceita)
SELECT a.id_pecuarista_assinatura, 1001, LOCALTIMESTAMP(0) - interval '30 minutes', 'conferente',
       'Ademir Lopes de Oliveira', pg_temp.cpf('284715396'), NULL, 1
  FROM tulka_pec.pecuarista_assinatura a
  JOIN tulka_pec.pecuarista p ON p.id_pecuarista = a.id_pecuarista
 WHERE p.id_entidade = 101 AND a.data_vigencia IS NULL;

CALL tulka_pec.regras_recebimento(true);
