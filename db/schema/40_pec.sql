-- TULKA_PEC: cattle purchase orders, receipts, items, pens, weighings,
-- slaughter lots, producer invoices and the livestock registers around them.

-- Sequences the module draws keys from (names as the module spells them) ------
CREATE SEQUENCE tulka_pec.sq_pesagem_gado;
CREATE SEQUENCE tulka_pec.sq_recebimento_gado;
CREATE SEQUENCE tulka_pec.sq_item_recebimento_gado;
CREATE SEQUENCE tulka_pec.sq_nota_fiscal_produtor;
CREATE SEQUENCE tulka_pec.sq_item_nota_fiscal_produtor;
CREATE SEQUENCE tulka_pec.sq_atestado_sanitario;
CREATE SEQUENCE tulka_pec.sq_recebimento_gado_assinatura;
CREATE SEQUENCE tulka_pec.sq_lote_abate_curral;
CREATE SEQUENCE tulka_pec.sq_lote_abate_pesagem;
-- ... and those of the registers the purchasing and slaughter sides keep.
CREATE SEQUENCE tulka_pec.sq_ordem_compra_gado;
CREATE SEQUENCE tulka_pec.sq_item_ordem_compra_gado;
CREATE SEQUENCE tulka_pec.sq_lote_abate;
CREATE SEQUENCE tulka_pec.sq_lote_matanca;
CREATE SEQUENCE tulka_pec.sq_carcaca_pesagem;
CREATE SEQUENCE tulka_pec.sq_especie_gado;
CREATE SEQUENCE tulka_pec.sq_raca;
CREATE SEQUENCE tulka_pec.sq_pecuarista;
CREATE SEQUENCE tulka_pec.sq_pecuarista_assinatura;
CREATE SEQUENCE tulka_pec.sq_propriedade_rural;
CREATE SEQUENCE tulka_pec.sq_historico_bloqueio_propriedade;
CREATE SEQUENCE tulka_pec.sq_acerto;
CREATE SEQUENCE tulka_pec.sq_destino_abate;
CREATE SEQUENCE tulka_pec.sq_motivo_recusa_documentacao;
CREATE SEQUENCE tulka_pec.sq_pesagem;
CREATE SEQUENCE tulka_pec.sq_categoria_pesagem;

-- Livestock registers ---------------------------------------------------------
CREATE TABLE tulka_pec.especie_gado (
    id_especie_gado              numeric(10)   NOT NULL DEFAULT nextval('tulka_pec.sq_especie_gado'),
    descricao                    varchar(100)  NOT NULL,
    sexo                         varchar(1)    NOT NULL,
    ativo                        numeric(1)    NOT NULL DEFAULT 1,
    codigo_material_recebimento  varchar(20),
    CONSTRAINT pk_especie_gado PRIMARY KEY (id_especie_gado),
    CONSTRAINT ck_especie_gado_sexo CHECK (sexo IN ('M', 'F')),
    CONSTRAINT ck_especie_gado_ativo CHECK (ativo IN (0, 1)),
    CONSTRAINT fk_especie_gado_produto FOREIGN KEY (codigo_material_recebimento)
        REFERENCES tulka_ven.produto (codigo_produto)
);

CREATE TABLE tulka_pec.raca (
    id_raca      numeric(10)   NOT NULL DEFAULT nextval('tulka_pec.sq_raca'),
    codigo_raca  numeric(10)   NOT NULL,
    descricao    varchar(100)  NOT NULL,
    CONSTRAINT pk_raca PRIMARY KEY (id_raca),
    CONSTRAINT uk_raca_codigo UNIQUE (codigo_raca)
);

-- Slaughter destinations (procedências) and whether they demand the signature check.
CREATE TABLE tulka_pec.destino_abate (
    id_destino_abate              numeric(10)   NOT NULL DEFAULT nextval('tulka_pec.sq_destino_abate'),
    descricao                     varchar(100)  NOT NULL,
    exige_conferencia_assinatura  numeric(1)    NOT NULL DEFAULT 0,
    rebaixa_procedencia_lote_aut  numeric(1)    NOT NULL DEFAULT 0,
    prioridade                    numeric(4),
    tipo_destino                  varchar(1)    NOT NULL DEFAULT 'P',
    ativo                         numeric(1)    NOT NULL DEFAULT 1,
    CONSTRAINT pk_destino_abate PRIMARY KEY (id_destino_abate)
);

CREATE TABLE tulka_pec.motivo_recusa_documentacao (
    id_motivo_recusa_documentacao  numeric(10)   NOT NULL DEFAULT nextval('tulka_pec.sq_motivo_recusa_documentacao'),
    motivo                         varchar(200)  NOT NULL,
    CONSTRAINT pk_motivo_recusa_documentacao PRIMARY KEY (id_motivo_recusa_documentacao)
);

-- Per-company livestock parameters.
CREATE TABLE tulka_pec.parametros (
    codigo_empresa             numeric(6)    NOT NULL,
    balanca                    varchar(30),
    pesagem_recebimento        numeric(1)    NOT NULL DEFAULT 0,
    itens_compra_automatico    numeric(1)    NOT NULL DEFAULT 0,
    itens_recebido_automatico  numeric(1)    NOT NULL DEFAULT 0,
    pesagem_item_recebimento   numeric(1)    NOT NULL DEFAULT 0,
    tipo_lote_abate            varchar(1),
    informar_veiculo_ponto1    numeric(1)    NOT NULL DEFAULT 0,
    aprovacao_ordem_compra     numeric(1)    NOT NULL DEFAULT 0,
    natureza_fora_estado       numeric(6),
    natureza_dentro_estado     numeric(6),
    sequencial_grupo_icms      numeric(6),
    local_recebimento_animais  varchar(30),
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa),
    CONSTRAINT fk_parametros_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa),
    CONSTRAINT fk_parametros_natureza_fora FOREIGN KEY (natureza_fora_estado)
        REFERENCES tulka_mat.natureza_operacao (codigo_natureza_operacao),
    CONSTRAINT fk_parametros_natureza_dentro FOREIGN KEY (natureza_dentro_estado)
        REFERENCES tulka_mat.natureza_operacao (codigo_natureza_operacao),
    CONSTRAINT ck_parametros_aprovacao CHECK (aprovacao_ordem_compra IN (0, 1))
);
COMMENT ON COLUMN tulka_pec.parametros.pesagem_recebimento IS
    '0: the truck weighing is recorded inside each receipt; other: truck weighings are recorded apart on the order.';
COMMENT ON COLUMN tulka_pec.parametros.aprovacao_ordem_compra IS
    '1: orders are receivable in AP or RE; 0: in FE or RE. Reopening receipts returns the order to AP or FE.';

CREATE TABLE tulka_pec.parametro_ordem_compra_gado (
    codigo_empresa                 numeric(6)  NOT NULL,
    exibicao_assessor_recebimento  varchar(1),
    CONSTRAINT pk_parametro_ordem_compra_gado PRIMARY KEY (codigo_empresa),
    CONSTRAINT fk_parametro_ocg_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa)
);

-- Producers and their properties ------------------------------------------------
CREATE TABLE tulka_pec.pecuarista (
    id_pecuarista       numeric(12)  NOT NULL DEFAULT nextval('tulka_pec.sq_pecuarista'),
    id_entidade         numeric(12)  NOT NULL,
    cpf_cnpj            varchar(20),
    cnpj                varchar(20),
    possui_cnpj         numeric(1)   NOT NULL DEFAULT 0,
    utiliza_cnpj_sefaz  numeric(1)   NOT NULL DEFAULT 0,
    CONSTRAINT pk_pecuarista PRIMARY KEY (id_pecuarista),
    CONSTRAINT fk_pecuarista_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade)
);
CREATE INDEX ix_pecuarista_entidade ON tulka_pec.pecuarista (id_entidade);

-- Signature cards; the current one has DATA_VIGENCIA Null.
CREATE TABLE tulka_pec.pecuarista_assinatura (
    id_pecuarista_assinatura   numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_pecuarista_assinatura'),
    id_pecuarista              numeric(12)   NOT NULL,
    cartao_assinatura_nome     varchar(200),
    cartao_assinatura_arquivo  bytea,
    data_vigencia              timestamp(0),
    CONSTRAINT pk_pecuarista_assinatura PRIMARY KEY (id_pecuarista_assinatura),
    CONSTRAINT fk_pecuarista_assinatura_pec FOREIGN KEY (id_pecuarista) REFERENCES tulka_pec.pecuarista (id_pecuarista)
);
CREATE INDEX ix_pecuarista_assinatura_pec ON tulka_pec.pecuarista_assinatura (id_pecuarista)
    WHERE data_vigencia IS NULL;

CREATE TABLE tulka_pec.propriedade_rural (
    id_propriedade_rural  numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_propriedade_rural'),
    id_entidade           numeric(12)   NOT NULL,
    descricao             varchar(150)  NOT NULL,
    cep                   varchar(9),
    cnpj_propriedade      varchar(20),
    inscricao_produtor    varchar(30),
    endereco              varchar(150),
    numero                varchar(20),
    telefone              varchar(30),
    CONSTRAINT pk_propriedade_rural PRIMARY KEY (id_propriedade_rural),
    CONSTRAINT fk_propriedade_rural_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade)
);
CREATE INDEX ix_propriedade_rural_entidade ON tulka_pec.propriedade_rural (id_entidade);

-- Distance from a property to each company's plant, by dirt road and by asphalt.
CREATE TABLE tulka_pec.propriedade_rural_distancia (
    id_propriedade_rural  numeric(12)    NOT NULL,
    codigo_empresa        numeric(6)     NOT NULL,
    distancia_terra       numeric(10,2),
    distancia_asfalto     numeric(10,2),
    -- Covering: the distances the board lists for every order come from the key's index.
    CONSTRAINT pk_propriedade_rural_distancia PRIMARY KEY (id_propriedade_rural, codigo_empresa)
        INCLUDE (distancia_terra, distancia_asfalto),
    CONSTRAINT fk_prop_distancia_propriedade FOREIGN KEY (id_propriedade_rural)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural) ON DELETE CASCADE,
    CONSTRAINT fk_prop_distancia_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa),
    CONSTRAINT ck_prop_distancia_positiva CHECK (distancia_terra >= 0 AND distancia_asfalto >= 0)
);

-- Blocking history of a property: the latest row is its current state (B blocked).
CREATE TABLE tulka_pec.historico_bloqueio_propriedade (
    id_historico_bloqueio_propriedade  numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_historico_bloqueio_propriedade'),
    id_propriedade_rural               numeric(12)   NOT NULL,
    data                               timestamp(0)  NOT NULL,
    tipo                               varchar(1)    NOT NULL,
    motivo                             varchar(500),
    usuario                            varchar(63),
    CONSTRAINT pk_historico_bloqueio_propriedade PRIMARY KEY (id_historico_bloqueio_propriedade),
    CONSTRAINT fk_historico_bloqueio_propriedade FOREIGN KEY (id_propriedade_rural)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural)
);
CREATE INDEX ix_historico_bloqueio_prop ON tulka_pec.historico_bloqueio_propriedade (id_propriedade_rural, data DESC);

-- Purchase orders ------------------------------------------------------------------
CREATE TABLE tulka_pec.ordem_compra_gado (
    id_ordem_compra_gado            numeric(12)    NOT NULL DEFAULT nextval('tulka_pec.sq_ordem_compra_gado'),
    codigo_empresa                  numeric(6)     NOT NULL,
    id_linha_producao               numeric(10)    NOT NULL,
    data_compra                     timestamp(0),
    data_abate                      timestamp(0),
    id_entidade_acessor             numeric(12),
    id_entidade_proprietario        numeric(12),
    id_propriedade_rural            numeric(12),
    id_entidade_proprietario_receb  numeric(12),
    id_propriedade_rural_receb      numeric(12),
    usuario                         varchar(63),
    valor_total                     numeric(15,2),
    situacao                        varchar(2)     NOT NULL,
    usuario_fechamento              varchar(63),
    data_fechamento                 timestamp(0),
    usuario_aprovacao               varchar(63),
    data_aprovacao                  timestamp(0),
    pesar_balanca                   numeric(1)     NOT NULL DEFAULT 0,
    sequencial_transportadora       numeric(10),
    observacao_recebimento          text,
    id_destino_abate                numeric(10),
    peso_morto                      numeric(1)     NOT NULL DEFAULT 0,
    rastreado                       numeric(1),
    id_ordem_compra_integracao      numeric(12),
    CONSTRAINT pk_ordem_compra_gado PRIMARY KEY (id_ordem_compra_gado),
    CONSTRAINT fk_ocg_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa),
    CONSTRAINT fk_ocg_linha FOREIGN KEY (id_linha_producao) REFERENCES tulka_pcp.linha_producao (id_linha_producao),
    CONSTRAINT fk_ocg_acessor FOREIGN KEY (id_entidade_acessor) REFERENCES tulka_ven.entidade (id_entidade),
    CONSTRAINT fk_ocg_proprietario FOREIGN KEY (id_entidade_proprietario) REFERENCES tulka_ven.entidade (id_entidade),
    CONSTRAINT fk_ocg_propriedade FOREIGN KEY (id_propriedade_rural)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural),
    CONSTRAINT fk_ocg_proprietario_receb FOREIGN KEY (id_entidade_proprietario_receb)
        REFERENCES tulka_ven.entidade (id_entidade),
    CONSTRAINT fk_ocg_propriedade_receb FOREIGN KEY (id_propriedade_rural_receb)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural),
    CONSTRAINT fk_ocg_destino FOREIGN KEY (id_destino_abate) REFERENCES tulka_pec.destino_abate (id_destino_abate)
);
CREATE INDEX ix_ocg_linha_data_abate ON tulka_pec.ordem_compra_gado (id_linha_producao, data_abate);
CREATE INDEX ix_ocg_proprietario ON tulka_pec.ordem_compra_gado (id_entidade_proprietario);
CREATE INDEX ix_ocg_propriedade ON tulka_pec.ordem_compra_gado (id_propriedade_rural);
COMMENT ON COLUMN tulka_pec.ordem_compra_gado.situacao IS
    'FE closed by purchasing; AP approved; RE received (receipts closed); others are not receivable.';

CREATE TABLE tulka_pec.item_ordem_compra_gado (
    id_item_ordem_compra_gado  numeric(12)  NOT NULL DEFAULT nextval('tulka_pec.sq_item_ordem_compra_gado'),
    id_ordem_compra_gado       numeric(12)  NOT NULL,
    id_especie_gado            numeric(10)  NOT NULL,
    quantidade                 numeric(10)  NOT NULL,
    codigo_empresa             numeric(6),  -- the order's, kept by the server (91_empresa_rls.sql)
    CONSTRAINT pk_item_ordem_compra_gado PRIMARY KEY (id_item_ordem_compra_gado),
    CONSTRAINT fk_item_ocg_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado) ON DELETE CASCADE,
    CONSTRAINT fk_item_ocg_especie FOREIGN KEY (id_especie_gado) REFERENCES tulka_pec.especie_gado (id_especie_gado),
    CONSTRAINT ck_item_ocg_quantidade CHECK (quantidade >= 0)
);
-- Covering: the board sums an order's quantities by sex from the index alone (the company
-- for the row-level security included).
CREATE INDEX ix_item_ocg_ordem ON tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado)
    INCLUDE (quantidade, id_especie_gado, codigo_empresa);

-- Financial settlement with the producer.
CREATE TABLE tulka_pec.acerto (
    id_acerto             numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_acerto'),
    id_ordem_compra_gado  numeric(12)   NOT NULL,
    data_acerto           timestamp(0),
    encerrado             numeric(1)    NOT NULL DEFAULT 0,
    cancelado             numeric(1)    NOT NULL DEFAULT 0,
    CONSTRAINT pk_acerto PRIMARY KEY (id_acerto),
    CONSTRAINT fk_acerto_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado)
);
CREATE INDEX ix_acerto_ordem ON tulka_pec.acerto (id_ordem_compra_gado);

-- Truck weighings -------------------------------------------------------------------
CREATE TABLE tulka_pec.pesagem_gado (
    id_pesagem_gado       numeric(12)    NOT NULL DEFAULT nextval('tulka_pec.sq_pesagem_gado'),
    id_ordem_compra_gado  numeric(12)    NOT NULL,
    peso_bruto            numeric(15,3),
    data_peso_bruto       timestamp(0),
    tara                  numeric(15,3),
    data_tara             timestamp(0),
    peso_liquido          numeric(15,3),
    balanceiro            varchar(63),
    quantidade_bovino     numeric(6),
    placa_caminhao        varchar(10),
    uf_placa              varchar(2),
    km_rodado             numeric(10,2),
    motorista             varchar(150),
    data_embarque         timestamp(0),
    data_chegada          timestamp(0),
    observacao            text,
    data                  timestamp(0)   NOT NULL DEFAULT LOCALTIMESTAMP(0),
    id_propriedade_rural  numeric(12),
    CONSTRAINT pk_pesagem_gado PRIMARY KEY (id_pesagem_gado),
    CONSTRAINT fk_pesagem_gado_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado),
    CONSTRAINT fk_pesagem_gado_propriedade FOREIGN KEY (id_propriedade_rural)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural)
);
CREATE INDEX ix_pesagem_gado_ordem ON tulka_pec.pesagem_gado (id_ordem_compra_gado);

-- Documentation and signature checks.
CREATE TABLE tulka_pec.recebimento_gado_assinatura (
    id_recebimento_gado_assinatura  numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_recebimento_gado_assinatura'),
    id_pecuarista_assinatura        numeric(12),
    id_ordem_compra_gado            numeric(12)   NOT NULL,
    data_conferencia                timestamp(0),
    usuario_conferencia             varchar(63),
    responsavel_propriedade_nome    varchar(150),
    responsavel_propriedade_cpf     varchar(20),
    id_motivo_recusa_documentacao   numeric(10),
    documentacao_aceita             numeric(1)    NOT NULL DEFAULT 1,
    CONSTRAINT pk_recebimento_gado_assinatura PRIMARY KEY (id_recebimento_gado_assinatura),
    CONSTRAINT fk_rga_cartao FOREIGN KEY (id_pecuarista_assinatura)
        REFERENCES tulka_pec.pecuarista_assinatura (id_pecuarista_assinatura),
    CONSTRAINT fk_rga_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado),
    CONSTRAINT fk_rga_motivo FOREIGN KEY (id_motivo_recusa_documentacao)
        REFERENCES tulka_pec.motivo_recusa_documentacao (id_motivo_recusa_documentacao),
    CONSTRAINT ck_rga_documentacao_aceita CHECK (documentacao_aceita IN (0, 1))
);
CREATE INDEX ix_rga_ordem ON tulka_pec.recebimento_gado_assinatura (id_ordem_compra_gado, data_conferencia DESC);

-- Receipts: one truck load delivered against an order ---------------------------------
CREATE TABLE tulka_pec.recebimento_gado (
    id_recebimento_gado             numeric(12)    NOT NULL DEFAULT nextval('tulka_pec.sq_recebimento_gado'),
    id_ordem_compra_gado            numeric(12)    NOT NULL,
    conferente                      varchar(63),
    data_emissao                    timestamp(0),
    id_entidade_proprietario        numeric(12),
    id_propriedade_rural            numeric(12),
    pecuarista_principal            numeric(1)     NOT NULL DEFAULT 0,
    observacao                      text,
    id_pesagem_gado                 numeric(12),
    tempo_viagem                    varchar(10),
    meio_transporte                 varchar(2),
    sequencial_transportadora       numeric(10),
    data_embarque                   timestamp(0),
    data_chegada                    timestamp(0),
    motorista                       varchar(150),
    codigo_motorista                numeric(10),
    km_recebimento                  numeric(10,2),
    km_negociado                    numeric(10,2)  DEFAULT 0,
    km_negociado_terra              numeric(10,2),
    placa_caminhao                  varchar(10),
    uf_placa                        varchar(2),
    minuta                          varchar(30),
    codigo_tipo_frota               numeric(6),
    equipamento_codigo              numeric(10),
    valor_frete                     numeric(15,2),
    cabecas_negociada               numeric(6),
    id_recebimento_gado_assinatura  numeric(12),
    data_fechamento                 timestamp(0),
    usuario_fechamento              varchar(63),
    id_recebimento_gado_integra     numeric(12),
    codigo_empresa                  numeric(6),  -- the order's, kept by the server (91_empresa_rls.sql)
    CONSTRAINT pk_recebimento_gado PRIMARY KEY (id_recebimento_gado),
    CONSTRAINT fk_receb_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado),
    CONSTRAINT fk_receb_proprietario FOREIGN KEY (id_entidade_proprietario) REFERENCES tulka_ven.entidade (id_entidade),
    CONSTRAINT fk_receb_propriedade FOREIGN KEY (id_propriedade_rural)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural),
    -- The receipt and its own truck weighing are stored in one transaction, in
    -- either order.
    CONSTRAINT fk_receb_pesagem FOREIGN KEY (id_pesagem_gado) REFERENCES tulka_pec.pesagem_gado (id_pesagem_gado)
        DEFERRABLE INITIALLY DEFERRED,
    CONSTRAINT fk_receb_assinatura FOREIGN KEY (id_recebimento_gado_assinatura)
        REFERENCES tulka_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura),
    CONSTRAINT ck_receb_pecuarista_principal CHECK (pecuarista_principal IN (0, 1))
);
-- Covering: the board reaches an order's receipt items without reading the receipts.
CREATE INDEX ix_receb_ordem ON tulka_pec.recebimento_gado (id_ordem_compra_gado)
    INCLUDE (id_recebimento_gado, codigo_empresa);
CREATE INDEX ix_receb_pesagem ON tulka_pec.recebimento_gado (id_pesagem_gado);
CREATE INDEX ix_receb_assinatura ON tulka_pec.recebimento_gado (id_recebimento_gado_assinatura);
COMMENT ON COLUMN tulka_pec.recebimento_gado.id_recebimento_gado_integra IS
    'Set when the receipt came in through the integration API; such receipts cannot be reopened.';

CREATE TABLE tulka_pec.item_recebimento_gado (
    id_item_recebimento_gado  numeric(12)  NOT NULL DEFAULT nextval('tulka_pec.sq_item_recebimento_gado'),
    id_recebimento_gado       numeric(12)  NOT NULL,
    id_especie_gado           numeric(10)  NOT NULL,
    quantidade                numeric(10),
    id_raca                   numeric(10),
    codigo_empresa            numeric(6),  -- the receipt's, kept by the server (91_empresa_rls.sql)
    CONSTRAINT pk_item_recebimento_gado PRIMARY KEY (id_item_recebimento_gado),
    CONSTRAINT fk_item_receb_recebimento FOREIGN KEY (id_recebimento_gado)
        REFERENCES tulka_pec.recebimento_gado (id_recebimento_gado),
    CONSTRAINT fk_item_receb_especie FOREIGN KEY (id_especie_gado) REFERENCES tulka_pec.especie_gado (id_especie_gado),
    CONSTRAINT fk_item_receb_raca FOREIGN KEY (id_raca) REFERENCES tulka_pec.raca (id_raca),
    CONSTRAINT ck_item_receb_quantidade CHECK (quantidade >= 0)
);
-- Covering: the board's received quantities are summed from the index alone.
CREATE INDEX ix_item_receb_recebimento ON tulka_pec.item_recebimento_gado (id_recebimento_gado)
    INCLUDE (quantidade, id_especie_gado, codigo_empresa);

-- Slaughter lots and pens -------------------------------------------------------------
CREATE TABLE tulka_pec.lote_abate (
    id_lote_abate          numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_lote_abate'),
    id_ordem_compra_gado   numeric(12)   NOT NULL,
    numero_lote            numeric(10),
    sequencia              numeric(6),
    data                   timestamp(0),
    data_fechamento        timestamp(0),
    usuario_fechamento     varchar(63),
    data_liberacao_fat     timestamp(0),
    usuario_liberacao_fat  varchar(63),
    id_destino_abate       numeric(10),
    situacao_lote          varchar(1),
    integral               numeric(1),
    rastreado              numeric(1),
    habilitado_ue          numeric(1),
    qtde_graxa_boi         numeric(6),
    qtde_graxa_vaca        numeric(6),
    data_encerramento      timestamp(0),
    usuario_encerramento   varchar(63),
    codigo_empresa         numeric(6),  -- the order's, kept by the server (91_empresa_rls.sql)
    CONSTRAINT pk_lote_abate PRIMARY KEY (id_lote_abate),
    CONSTRAINT fk_lote_abate_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado),
    CONSTRAINT fk_lote_abate_destino FOREIGN KEY (id_destino_abate) REFERENCES tulka_pec.destino_abate (id_destino_abate)
);
-- Covering: an order's lot sequences, listed on the board, come from the index alone.
CREATE INDEX ix_lote_abate_ordem ON tulka_pec.lote_abate (id_ordem_compra_gado) INCLUDE (sequencia, codigo_empresa);
CREATE INDEX ix_lote_abate_data ON tulka_pec.lote_abate (data);

CREATE TABLE tulka_pec.lote_abate_curral (
    id_lote_abate_curral      numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_lote_abate_curral'),
    id_lote_abate             numeric(12),
    id_item_recebimento_gado  numeric(12)   NOT NULL,
    numero_curral             numeric(6),
    quantidade                numeric(10)   NOT NULL DEFAULT 0,
    quantidade_morto          numeric(10)   NOT NULL DEFAULT 0,
    quantidade_rejeitado      numeric(10)   NOT NULL DEFAULT 0,
    quantidade_emergencia     numeric(10)   NOT NULL DEFAULT 0,
    observacao                varchar(500),
    situacao                  varchar(1)    NOT NULL DEFAULT 'C',
    rastreado                 numeric(1),
    CONSTRAINT pk_lote_abate_curral PRIMARY KEY (id_lote_abate_curral),
    CONSTRAINT fk_curral_lote FOREIGN KEY (id_lote_abate) REFERENCES tulka_pec.lote_abate (id_lote_abate),
    CONSTRAINT fk_curral_item FOREIGN KEY (id_item_recebimento_gado)
        REFERENCES tulka_pec.item_recebimento_gado (id_item_recebimento_gado),
    CONSTRAINT ck_curral_situacao CHECK (situacao IN ('C', 'R')),
    CONSTRAINT ck_curral_quantidades CHECK (
        quantidade >= 0 AND quantidade_morto >= 0 AND quantidade_rejeitado >= 0 AND quantidade_emergencia >= 0)
);
CREATE INDEX ix_curral_item ON tulka_pec.lote_abate_curral (id_item_recebimento_gado, numero_curral);
CREATE INDEX ix_curral_lote ON tulka_pec.lote_abate_curral (id_lote_abate);

CREATE TABLE tulka_pec.lote_abate_pesagem (
    id_lote_abate_pesagem     numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_lote_abate_pesagem'),
    id_lote_abate_curral      numeric(12),
    id_item_recebimento_gado  numeric(12)   NOT NULL,
    numero_curral             numeric(6),
    quantidade                numeric(10)   NOT NULL,
    peso                      numeric(15,4),
    tara                      numeric(15,4),
    manual                    numeric(1)    NOT NULL DEFAULT 0,
    tipo_pesagem              varchar(1)    NOT NULL,
    data_criacao              timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario_criacao           varchar(63),
    CONSTRAINT pk_lote_abate_pesagem PRIMARY KEY (id_lote_abate_pesagem),
    CONSTRAINT fk_lap_curral FOREIGN KEY (id_lote_abate_curral)
        REFERENCES tulka_pec.lote_abate_curral (id_lote_abate_curral),
    CONSTRAINT fk_lap_item FOREIGN KEY (id_item_recebimento_gado)
        REFERENCES tulka_pec.item_recebimento_gado (id_item_recebimento_gado),
    CONSTRAINT ck_lap_tipo CHECK (tipo_pesagem IN ('V', 'M', 'R', 'E')),
    CONSTRAINT ck_lap_manual CHECK (manual IN (0, 1)),
    CONSTRAINT ck_lap_quantidade CHECK (quantidade >= 0)
);
CREATE INDEX ix_lap_item ON tulka_pec.lote_abate_pesagem (id_item_recebimento_gado);
CREATE INDEX ix_lap_curral ON tulka_pec.lote_abate_pesagem (id_lote_abate_curral);

CREATE TABLE tulka_pec.lote_matanca (
    id_lote_matanca           numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_lote_matanca'),
    id_item_recebimento_gado  numeric(12)   NOT NULL,
    numero_lote               numeric(10),
    quantidade                numeric(10),
    sequencia_lote_abate      numeric(6),
    data_abate                timestamp(0),
    CONSTRAINT pk_lote_matanca PRIMARY KEY (id_lote_matanca),
    CONSTRAINT fk_lote_matanca_item FOREIGN KEY (id_item_recebimento_gado)
        REFERENCES tulka_pec.item_recebimento_gado (id_item_recebimento_gado)
);
CREATE INDEX ix_lote_matanca_item ON tulka_pec.lote_matanca (id_item_recebimento_gado);

CREATE TABLE tulka_pec.carcaca_pesagem (
    id_carcaca_pesagem        numeric(14)   NOT NULL DEFAULT nextval('tulka_pec.sq_carcaca_pesagem'),
    id_classificacao_pesagem  numeric(10),
    carcaca1                  numeric(10),
    carcaca2                  numeric(10),
    peso1                     numeric(15,3),
    peso2                     numeric(15,3),
    id_qualidade_carcaca      numeric(10),
    id_tipificacao_gado       numeric(10),
    id_lote_abate             numeric(12)   NOT NULL,
    id_especie_gado           numeric(10),
    id_tipificacao_carcaca    numeric(10),
    id_endereco_almoxarifado  numeric(10),
    origem                    varchar(20),
    modificado                numeric(1),
    tara                      numeric(15,3),
    id_ocorrencia_abate       numeric(10),
    nome_terminal             varchar(100),
    data_pesagem              timestamp(0)  DEFAULT LOCALTIMESTAMP(0),
    CONSTRAINT pk_carcaca_pesagem PRIMARY KEY (id_carcaca_pesagem),
    CONSTRAINT fk_carcaca_lote FOREIGN KEY (id_lote_abate) REFERENCES tulka_pec.lote_abate (id_lote_abate),
    CONSTRAINT fk_carcaca_especie FOREIGN KEY (id_especie_gado) REFERENCES tulka_pec.especie_gado (id_especie_gado)
);
CREATE INDEX ix_carcaca_lote ON tulka_pec.carcaca_pesagem (id_lote_abate);

-- Producer invoices ----------------------------------------------------------------------
CREATE TABLE tulka_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor      numeric(12)    NOT NULL DEFAULT nextval('tulka_pec.sq_nota_fiscal_produtor'),
    id_ordem_compra_gado         numeric(12)    NOT NULL,
    id_recebimento_gado          numeric(12),
    id_entidade                  numeric(12),
    id_propriedade_rural         numeric(12),
    codigo_natureza_operacao     numeric(6),
    numero_nota_fiscal_produtor  numeric(12),
    serie                        numeric(5),
    data_emissao                 timestamp(0),
    data_entrada                 timestamp(0),
    valor_total                  numeric(15,2),
    base_calculo_icms            numeric(15,2),
    aliquota_icms                numeric(7,4),
    valor_icms                   numeric(15,2),
    valor_icms_frete_rec_origem  numeric(15,2),
    modelo_documento_fiscal      numeric(2),
    especie                      varchar(5)     DEFAULT 'NF',
    chave_acesso                 varchar(44),
    id_controle_timbrado         numeric(12),
    forma_pagamento              varchar(10),
    CONSTRAINT pk_nota_fiscal_produtor PRIMARY KEY (id_nota_fiscal_produtor),
    CONSTRAINT fk_nfp_ordem FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES tulka_pec.ordem_compra_gado (id_ordem_compra_gado),
    CONSTRAINT fk_nfp_recebimento FOREIGN KEY (id_recebimento_gado)
        REFERENCES tulka_pec.recebimento_gado (id_recebimento_gado),
    CONSTRAINT fk_nfp_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade),
    CONSTRAINT fk_nfp_propriedade FOREIGN KEY (id_propriedade_rural)
        REFERENCES tulka_pec.propriedade_rural (id_propriedade_rural),
    CONSTRAINT fk_nfp_natureza FOREIGN KEY (codigo_natureza_operacao)
        REFERENCES tulka_mat.natureza_operacao (codigo_natureza_operacao),
    CONSTRAINT fk_nfp_timbrado FOREIGN KEY (id_controle_timbrado)
        REFERENCES tulka_fis.controle_timbrado (id_controle_timbrado)
);
CREATE INDEX ix_nfp_ordem ON tulka_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero_nota_fiscal_produtor);
CREATE INDEX ix_nfp_recebimento ON tulka_pec.nota_fiscal_produtor (id_recebimento_gado);

CREATE TABLE tulka_pec.item_nota_fiscal_produtor (
    id_item_nota_fiscal_produtor  numeric(12)    NOT NULL DEFAULT nextval('tulka_pec.sq_item_nota_fiscal_produtor'),
    id_nota_fiscal_produtor       numeric(12)    NOT NULL,
    id_especie_gado               numeric(10)    NOT NULL,
    quantidade                    numeric(10),
    valor                         numeric(15,2),
    observacao                    varchar(500),
    base_calculo_icms             numeric(15,2),
    aliquota_icms                 numeric(7,4),
    valor_icms                    numeric(15,2),
    CONSTRAINT pk_item_nota_fiscal_produtor PRIMARY KEY (id_item_nota_fiscal_produtor),
    CONSTRAINT fk_item_nfp_nota FOREIGN KEY (id_nota_fiscal_produtor)
        REFERENCES tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor),
    CONSTRAINT fk_item_nfp_especie FOREIGN KEY (id_especie_gado) REFERENCES tulka_pec.especie_gado (id_especie_gado),
    CONSTRAINT ck_item_nfp_quantidade CHECK (quantidade >= 0)
);
CREATE INDEX ix_item_nfp_nota ON tulka_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);

CREATE TABLE tulka_pec.atestado_sanitario (
    id_atestado_sanitario    numeric(12)   NOT NULL DEFAULT nextval('tulka_pec.sq_atestado_sanitario'),
    id_nota_fiscal_produtor  numeric(12)   NOT NULL,
    numero_atestado          varchar(30)   NOT NULL,
    CONSTRAINT pk_atestado_sanitario PRIMARY KEY (id_atestado_sanitario),
    CONSTRAINT fk_atestado_nota FOREIGN KEY (id_nota_fiscal_produtor)
        REFERENCES tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor)
);
CREATE INDEX ix_atestado_nota ON tulka_pec.atestado_sanitario (id_nota_fiscal_produtor);

-- General weighings made by other weighing programs, offered to the receipts -----------
CREATE TABLE tulka_pec.categoria_pesagem (
    id_categoria_pesagem   numeric(10)   NOT NULL DEFAULT nextval('tulka_pec.sq_categoria_pesagem'),
    descricao              varchar(100)  NOT NULL,
    visualiza_recebimento  numeric(1)    NOT NULL DEFAULT 0,
    CONSTRAINT pk_categoria_pesagem PRIMARY KEY (id_categoria_pesagem)
);

CREATE TABLE tulka_pec.pesagem (
    id_pesagem            numeric(12)    NOT NULL DEFAULT nextval('tulka_pec.sq_pesagem'),
    id_categoria_pesagem  numeric(10)    NOT NULL,
    placa                 varchar(10),
    uf_placa              varchar(2),
    peso_bruto            numeric(15,3),
    data_peso_bruto       timestamp(0),
    tara                  numeric(15,3),
    data_tara             timestamp(0),
    peso_liquido          numeric(15,3),
    observacao            text,
    cancelado             numeric(1),
    data_criacao          timestamp(0)   NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario_criacao       varchar(63),
    CONSTRAINT pk_pesagem PRIMARY KEY (id_pesagem),
    CONSTRAINT fk_pesagem_categoria FOREIGN KEY (id_categoria_pesagem)
        REFERENCES tulka_pec.categoria_pesagem (id_categoria_pesagem)
);
CREATE INDEX ix_pesagem_data_criacao ON tulka_pec.pesagem (data_criacao DESC, id_pesagem DESC);
