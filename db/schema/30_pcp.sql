-- TULKA_PCP: production lines, scale models and the workstations' peripheral
-- parameters, and the integration API's contingency periods.

CREATE SEQUENCE tulka_pcp.sq_linha_producao;
CREATE TABLE tulka_pcp.linha_producao (
    id_linha_producao           numeric(10)   NOT NULL DEFAULT nextval('tulka_pcp.sq_linha_producao'),
    codigo_empresa              numeric(6)    NOT NULL,
    descricao                   varchar(100)  NOT NULL,
    ativa                       numeric(1)    NOT NULL DEFAULT 1,
    tipo_processo               varchar(1)    NOT NULL,
    pesagem_item_recebimento    numeric(1)    NOT NULL DEFAULT 0,
    utiliza_integ_api_quendral  numeric(1)    NOT NULL DEFAULT 0,
    modo_operacao_integracao    numeric(1)    NOT NULL DEFAULT 0,
    CONSTRAINT pk_linha_producao PRIMARY KEY (id_linha_producao),
    CONSTRAINT fk_linha_producao_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa)
);
CREATE INDEX ix_linha_producao_empresa ON tulka_pcp.linha_producao (codigo_empresa);
COMMENT ON COLUMN tulka_pcp.linha_producao.tipo_processo IS 'M: slaughter line.';
COMMENT ON COLUMN tulka_pcp.linha_producao.modo_operacao_integracao IS '0: on-line; other: contingency (off-line).';

-- Scale models.
CREATE SEQUENCE tulka_pcp.sq_balanca;
CREATE TABLE tulka_pcp.balanca (
    id_balanca                  numeric(10)   NOT NULL DEFAULT nextval('tulka_pcp.sq_balanca'),
    descricao                   varchar(100),
    nome_modelo_balanca         varchar(30)   NOT NULL,
    rotina                      varchar(1),
    forma_envio_peso            numeric(2),
    posicao_inicio_seq_pesagem  numeric(4),
    tamanho_seq_pesagem         numeric(4),
    tamanho_quadro              numeric(4),
    digito_verificador          numeric(1)    DEFAULT 0,
    CONSTRAINT pk_balanca PRIMARY KEY (id_balanca)
);
COMMENT ON COLUMN tulka_pcp.balanca.rotina IS 'G: generic interpreter; other letters: the model''s own routine (TOLEDO, LIDER).';
COMMENT ON COLUMN tulka_pcp.balanca.tamanho_quadro IS 'TOLEDO, LIDER: characters from the frame''s start to its end character, both included; a frame of another length is damaged and discarded. Null: not checked.';
COMMENT ON COLUMN tulka_pcp.balanca.digito_verificador IS 'TOLEDO: 1 = the scale sends a check byte after the end character (two''s complement of the 7-bit sum of the frame); a frame that fails it is discarded.';

-- One row per workstation and company: the workstation's peripherals. The
-- serial settings here are the fallback of the scale item's own values.
CREATE SEQUENCE tulka_pcp.sq_parametro_balanca;
CREATE TABLE tulka_pcp.parametro_balanca (
    id_parametro_balanca            numeric(10)   NOT NULL DEFAULT nextval('tulka_pcp.sq_parametro_balanca'),
    estacao                         varchar(100)  NOT NULL,
    codigo_empresa                  numeric(6)    NOT NULL,
    balanca                         varchar(30),
    -- scale serial settings (fallback of the item's)
    armazena_buffer                 numeric(1),
    bits_dados                      numeric(2),
    bits_parada                     numeric(3,1),
    bits_segundos                   numeric(7),
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    casas_decimais_arredonda_peso   numeric(2),
    controle_fluxo                  varchar(20),
    fim_string                      numeric(3),
    inicio_string                   numeric(3),
    intervalo_peso                  numeric(10),
    mascara_string_peso             varchar(30),
    numero_decimais                 numeric(2),
    paridade                        varchar(20),
    porta                           varchar(260),
    posicoes_estab                  numeric(4),
    posicoes_peso                   numeric(4),
    quantidade_verificacao_peso     numeric(4),
    sleep                           numeric(7),
    tamanho_string                  numeric(4),
    utiliza_estabilizacao_balanca   numeric(1),
    variacao_verificacao_peso       numeric(10),
    utiliza_estabilizacao_balancao  numeric(1),
    terminal_sem_porta_serial       numeric(1),
    -- first serial tag reader
    porta_leitor                    varchar(260),
    tipo_leitor                     varchar(30),
    string_inicio_leitor            varchar(20),
    string_fim_leitor               varchar(20),
    bits_segundos_leitor            numeric(7),
    bits_dados_leitor               numeric(2),
    bits_parada_leitor              numeric(3,1),
    paridade_leitor                 varchar(20),
    controle_fluxo_leitor           varchar(20),
    enviar_feedback_leitor_serial   numeric(1),
    -- second serial reader
    ativa_leitor_2                  numeric(1),
    porta_leitor_2                  varchar(260),
    tipo_leitor_2                   varchar(30),
    string_inicio_leitor_2          varchar(20),
    string_fim_leitor_2             varchar(20),
    bits_segundos_leitor_2          numeric(7),
    bits_dados_leitor_2             numeric(2),
    bits_parada_leitor_2            numeric(3,1),
    paridade_leitor_2               varchar(20),
    controle_fluxo_leitor_2         varchar(20),
    env_feedback_leitor_serial_2    numeric(1),
    -- pH meter
    porta_leitor_ph                 varchar(260),
    tipo_leitor_ph                  varchar(30),
    bits_segundos_leitor_ph         numeric(7),
    bits_dados_leitor_ph            numeric(2),
    bits_parada_leitor_ph           numeric(3,1),
    paridade_leitor_ph              varchar(20),
    controle_fluxo_leitor_ph        varchar(20),
    utiliza_leitor_ph               numeric(1),
    string_inicio_leitor_ph         varchar(20),
    string_fim_leitor_ph            varchar(20),
    tamanho_medicao_ph              numeric(4),
    posicao_inicio_medicao_ph       numeric(4),
    numero_decimais_medicao_ph      numeric(2),
    -- labels and RFID
    usa_spool_impressao_etiqueta    numeric(1),
    utiliza_rfid                    numeric(1),
    -- carcass classification equipment
    equip_clas_confirmacao_auto     numeric(1),
    equip_clas_carc_ini_str         varchar(20),
    equip_clas_carc_fim_str         varchar(20),
    equip_clas_porta                varchar(260),
    equip_clas_bits_segundos        numeric(7),
    equip_clas_bits_dados           numeric(2),
    equip_clas_bits_parada          numeric(3,1),
    equip_clas_paridade             varchar(20),
    equip_clas_controle_fluxo       varchar(20),
    equip_clas_inicio_toucinho      numeric(4),
    equip_clas_tamanho_toucinho     numeric(4),
    equip_clas_inicio_lombo         numeric(4),
    equip_clas_tamanho_lombo        numeric(4),
    equip_clas_inicio_pcm           numeric(4),
    equip_clas_tamanho_pcm          numeric(4),
    -- other peripherals
    trocar_prod_balanca_zerada      numeric(1),
    porta_impressora_1              varchar(260),
    porta_impressora_2              varchar(260),
    terminal_dif                    numeric(1),
    CONSTRAINT pk_parametro_balanca PRIMARY KEY (id_parametro_balanca),
    CONSTRAINT uk_parametro_balanca_estacao UNIQUE (estacao, codigo_empresa),
    CONSTRAINT fk_parametro_balanca_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa)
);

-- The scales of a workstation; the one with PADRAO = 1 (or Null) is the default.
CREATE SEQUENCE tulka_pcp.sq_parametro_balanca_item;
CREATE TABLE tulka_pcp.parametro_balanca_item (
    id_parametro_balanca_item       numeric(10)   NOT NULL DEFAULT nextval('tulka_pcp.sq_parametro_balanca_item'),
    id_parametro_balanca            numeric(10)   NOT NULL,
    id_balanca                      numeric(10),
    descricao                       varchar(100),
    padrao                          numeric(1),
    -- the item's own serial settings (Null: the workstation row's)
    armazena_buffer                 numeric(1),
    bits_dados                      numeric(2),
    bits_parada                     numeric(3,1),
    bits_segundos                   numeric(7),
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    casas_decimais_arredonda_peso   numeric(2),
    controle_fluxo                  varchar(20),
    fim_string                      numeric(3),
    inicio_string                   numeric(3),
    intervalo_peso                  numeric(10),
    mascara_string_peso             varchar(30),
    numero_decimais                 numeric(2),
    paridade                        varchar(20),
    porta                           varchar(260),
    posicoes_estab                  numeric(4),
    posicoes_peso                   numeric(4),
    quantidade_verificacao_peso     numeric(4),
    sleep                           numeric(7),
    tamanho_string                  numeric(4),
    utiliza_estabilizacao_balanca   numeric(1),
    variacao_verificacao_peso       numeric(10),
    -- weighing sequence number (Null: the model's)
    forma_envio_peso                numeric(2),
    posicao_inicio_seq_pesagem      numeric(4),
    tamanho_seq_pesagem             numeric(4),
    -- the item's alone
    comando_leitura_balanca         numeric(4),
    protocolo_captura_peso          numeric(4),
    comunicacao                     varchar(1),
    detectar_porta_serial           numeric(1),
    ip                              varchar(100),
    ip_porta                        numeric(5),
    tamanho_buffer                  numeric(7),
    CONSTRAINT pk_parametro_balanca_item PRIMARY KEY (id_parametro_balanca_item),
    CONSTRAINT fk_parametro_balanca_item_param FOREIGN KEY (id_parametro_balanca)
        REFERENCES tulka_pcp.parametro_balanca (id_parametro_balanca) ON DELETE CASCADE,
    CONSTRAINT fk_parametro_balanca_item_balanca FOREIGN KEY (id_balanca) REFERENCES tulka_pcp.balanca (id_balanca),
    CONSTRAINT ck_parametro_balanca_item_comunicacao CHECK (comunicacao IN ('S', 'I'))
);
CREATE INDEX ix_parametro_balanca_item_param ON tulka_pcp.parametro_balanca_item (id_parametro_balanca);
COMMENT ON COLUMN tulka_pcp.parametro_balanca_item.comunicacao IS 'S: serial port; I: TCP (network converter).';

-- Contingency (off-line) periods of the integration API per production line;
-- the open period has DATA_FIM Null.
CREATE SEQUENCE tulka_pcp.sq_quendralapi_contingencia;
CREATE TABLE tulka_pcp.quendralapi_contingencia (
    id_quendralapi_contingencia  numeric(12)   NOT NULL DEFAULT nextval('tulka_pcp.sq_quendralapi_contingencia'),
    id_linha_producao            numeric(10)   NOT NULL,
    data_inicio                  timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    data_fim                     timestamp(0),
    usuario_inicio               varchar(63)   DEFAULT session_user,
    usuario_fim                  varchar(63),
    CONSTRAINT pk_quendralapi_contingencia PRIMARY KEY (id_quendralapi_contingencia),
    CONSTRAINT fk_quendralapi_contingencia_linha FOREIGN KEY (id_linha_producao)
        REFERENCES tulka_pcp.linha_producao (id_linha_producao)
);
CREATE INDEX ix_quendralapi_contingencia_aberta ON tulka_pcp.quendralapi_contingencia (id_linha_producao)
    WHERE data_fim IS NULL;
