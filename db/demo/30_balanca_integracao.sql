-- Demo plant: scale models and the demo workstation's scale, general weighings
-- made by the road-scale program, and the integration registers.

-- Frame lengths (start to end character) and the Toledo check byte guard against
-- damaged frames: a frame that lost or changed a byte gives no weight.
INSERT INTO tulka_pcp.balanca
       (id_balanca, descricao, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem,
        tamanho_quadro, digito_verificador) VALUES
    (1, 'Toledo 9091 (rodoviária)', 'TOLEDO', 'P', 0, NULL, NULL, 15, 1),
    (2, 'Líder 2000 (curral)', 'LIDER', 'P', 0, NULL, NULL, 10, 0),
    (3, 'Indicador genérico', 'GENERICA', 'G', 0, NULL, NULL, NULL, 0);

-- Workstation DEMO-ESTACAO. For company 1 its road scale is a TOLEDO on a serial
-- port; the demo opens a pseudo-terminal at /tmp/tulka-demo-scale for it. Frame
-- sent by the scale: STX (2), stability character ('E' stable, any other
-- unstable), six digits of weight in kg, six digits of tare, CR (13), then the
-- check byte; e.g. "\x02E012340000000\r" and its check byte. Company 2's LIDER
-- sends STX, sign, six digits, stability character, ETX (3), CR LF.
INSERT INTO tulka_pcp.parametro_balanca
       (id_parametro_balanca, estacao, codigo_empresa, balanca, armazena_buffer, bits_dados, bits_parada, bits_segundos,
        caracter_estab, caracter_zerada, controle_fluxo, fim_string, inicio_string, mascara_string_peso, numero_decimais,
        paridade, posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string,
        utiliza_estabilizacao_balanca, variacao_verificacao_peso, utiliza_estabilizacao_balancao,
        terminal_sem_porta_serial, usa_spool_impressao_etiqueta, utiliza_rfid, trocar_prod_balanca_zerada, terminal_dif) VALUES
    (1, 'DEMO-ESTACAO', 1, 'TOLEDO', 0, 8, 1, 9600, 'E', 'Z', 'NENHUM', 13, 2, '#,##0', 0,
     'NENHUM', 1, 2, 3, 0, 6, 1, 10, 1, 0, 0, 0, 0, 0),
    (2, 'DEMO-ESTACAO', 2, 'LIDER', 0, 8, 1, 9600, 'E', 'Z', 'NENHUM', 3, 2, '#,##0', 0,
     'NENHUM', 8, 1, 3, 0, 7, 1, 10, 1, 0, 0, 0, 0, 0);

INSERT INTO tulka_pcp.parametro_balanca_item
       (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao, padrao, armazena_buffer, bits_dados,
        bits_parada, bits_segundos, caracter_estab, controle_fluxo, fim_string, inicio_string, mascara_string_peso,
        numero_decimais, paridade, porta, posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep,
        tamanho_string, utiliza_estabilizacao_balanca, variacao_verificacao_peso, forma_envio_peso,
        comando_leitura_balanca, protocolo_captura_peso, comunicacao, detectar_porta_serial, ip, ip_porta, tamanho_buffer) VALUES
    (1, 1, 1, 'Balança rodoviária', 1, 0, 8, 1, 9600, 'E', 'NENHUM', 13, 2, '#,##0', 0, 'NENHUM',
     '/tmp/tulka-demo-scale', 1, 2, 3, 50, 6, 1, 10, 0, 0, 0, 'S', 0, NULL, NULL, 0),
    -- company 2 reads its scale through a serial-to-network converter
    (2, 2, 2, 'Balança do curral (conversor de rede)', 1, 0, 8, 1, 9600, 'E', 'NENHUM', 3, 2, '#,##0', 0, 'NENHUM',
     NULL, 8, 1, 3, 50, 7, 1, 10, 0, 0, 0, 'I', 0, '127.0.0.1', 4001, 0);

-- General weighings the road-scale program made; trucks weighed there can be
-- picked in a receipt.
INSERT INTO tulka_pec.categoria_pesagem (id_categoria_pesagem, descricao, visualiza_recebimento) VALUES
    (1, 'Gado para abate', 1),
    (2, 'Subprodutos e insumos', 0);

INSERT INTO tulka_pec.pesagem
       (id_pesagem, id_categoria_pesagem, placa, uf_placa, peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido,
        observacao, cancelado, data_criacao, usuario_criacao) VALUES
    (1, 1, 'QBX4F56', 'GO', 34120.0, CURRENT_DATE + time '05:10', 15870.0, CURRENT_DATE + time '05:55', 18250.0,
     'Carreta da Fazenda Três Lagoas', 0, CURRENT_DATE + time '05:10', 'balanca'),
    (2, 1, 'HTR5C67', 'MS', 37400.0, CURRENT_DATE - 1 + time '16:40', 16100.0, CURRENT_DATE - 1 + time '17:20', 21300.0,
     NULL, NULL, CURRENT_DATE - 1 + time '16:40', 'balanca'),
    (3, 1, 'NJK7H89', 'MT', 22950.0, CURRENT_DATE - 2 + time '09:00', 11380.0, CURRENT_DATE - 2 + time '09:30', 11570.0,
     'Pesagem cancelada: caminhão errado.', 1, CURRENT_DATE - 2 + time '09:00', 'balanca'),
    (4, 2, 'ABC1D23', 'MT', 18200.0, CURRENT_DATE + time '07:00', 15900.0, CURRENT_DATE + time '07:20', 2300.0,
     'Sal mineral', 0, CURRENT_DATE + time '07:00', 'balanca'),
    (5, 1, 'ABC1D23', 'MT', 33500.0, CURRENT_DATE - 10 + time '06:00', 15950.0, CURRENT_DATE - 10 + time '06:40', 17550.0,
     NULL, 0, CURRENT_DATE - 10 + time '06:00', 'balanca');

-- Integration registers. No credentials are stored here: an installation that
-- needs them fills USUARIO and SENHA itself.
--   QUENDRALAPI: the integration API (line 2 of company 1 uses it, in contingency);
--   QuendralWebhooks: registered without address, so no webhook is sent;
--   PROTHEUS: an outside ERP whose receipt event is the sample procedure.
INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES
    (1, 'QUENDRALAPI', 'http://127.0.0.1:8089', NULL, NULL),
    (2, 'QuendralWebhooks', NULL, NULL, NULL),
    (3, 'PROTHEUS', 'http://protheus.exemplo.local:8080', NULL, NULL);

INSERT INTO tulka_mat.integracao_recurso
       (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, frequencia, resolve_automatico) VALUES
    (1, 1, 'Recebimento', '/recebimento', NULL, 0),
    (2, 1, 'EscalaAbate', '/escalaabate', NULL, 0),
    (3, 1, 'PesagemAbate', '/pesagemabate', NULL, 0),
    (4, 2, 'RecebimentoAnimais', 'recebimento-animais', NULL, 0),
    (5, 3, 'RECEBIMENTOANIMAIS', 'tulka_mat.prc_integracao_exemplo', NULL, 0);
