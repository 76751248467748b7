-- Reference registers of the other ERP schemas, as the receiving module reads
-- them: companies and tax tables, postal codes and cities, states, fiscal
-- operations, suppliers and entry invoices, entities and carriers, employees,
-- fleet.

-- TULKA_MAT: states ------------------------------------------------------------
CREATE TABLE tulka_mat.estado (
    uf                  varchar(2)   NOT NULL,
    nome                varchar(60),
    codigo_orgao_sefaz  numeric(2),
    codigo_regiao_uf    varchar(10),
    CONSTRAINT pk_estado PRIMARY KEY (uf)
);

-- TULKA_FIS: companies -----------------------------------------------------------
CREATE TABLE tulka_fis.empresa (
    codigo_empresa  numeric(6)    NOT NULL,
    razao_social    varchar(150)  NOT NULL,
    fantasia        varchar(100),
    cgc             varchar(20),
    uf              varchar(2),
    logotipo        bytea,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa),
    CONSTRAINT fk_empresa_estado FOREIGN KEY (uf) REFERENCES tulka_mat.estado (uf)
);

ALTER TABLE tulka.usuario_empresa
    ADD CONSTRAINT fk_usuario_empresa_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES tulka_fis.empresa (codigo_empresa) ON DELETE CASCADE;

CREATE TABLE tulka_fis.situacao_tributaria (
    codigo_situacao_tributaria  varchar(3)    NOT NULL,
    descricao                   varchar(100),
    codigo_tipo_tributacao      numeric(2),
    CONSTRAINT pk_situacao_tributaria PRIMARY KEY (codigo_situacao_tributaria)
);

-- TULKA_FIN: cities and postal codes ---------------------------------------------
CREATE SEQUENCE tulka_fin.sq_cidade;
CREATE TABLE tulka_fin.cidade (
    id_cidade  numeric(10)   NOT NULL DEFAULT nextval('tulka_fin.sq_cidade'),
    codigo     numeric(10),
    descricao  varchar(100)  NOT NULL,
    uf         varchar(2),
    CONSTRAINT pk_cidade PRIMARY KEY (id_cidade),
    CONSTRAINT fk_cidade_estado FOREIGN KEY (uf) REFERENCES tulka_mat.estado (uf)
);
CREATE INDEX ix_cidade_codigo ON tulka_fin.cidade (codigo);

CREATE TABLE tulka_fin.cep (
    cep            varchar(9)    NOT NULL,
    codigo_cidade  numeric(10),
    logradouro     varchar(150),
    bairro         varchar(100),
    -- Covering: a property's city is found from its postal code's index alone.
    CONSTRAINT pk_cep PRIMARY KEY (cep) INCLUDE (codigo_cidade)
);
CREATE INDEX ix_cep_cidade ON tulka_fin.cep (codigo_cidade);

-- TULKA_MAT: fiscal operations -----------------------------------------------------
CREATE TABLE tulka_mat.natureza_operacao (
    codigo_natureza_operacao  numeric(6)    NOT NULL,
    nome                      varchar(150)  NOT NULL,
    CONSTRAINT pk_natureza_operacao PRIMARY KEY (codigo_natureza_operacao)
);

-- TULKA_VEN: entities ----------------------------------------------------------------
CREATE SEQUENCE tulka_ven.sq_entidade;
CREATE TABLE tulka_ven.entidade (
    id_entidade      numeric(12)   NOT NULL DEFAULT nextval('tulka_ven.sq_entidade'),
    codigo_entidade  numeric(12)   NOT NULL,
    nome             varchar(150)  NOT NULL,
    fantasia         varchar(150),
    cpf_cnpj         varchar(20),
    ativa            numeric(1)    NOT NULL DEFAULT 1,
    CONSTRAINT pk_entidade PRIMARY KEY (id_entidade),
    CONSTRAINT uk_entidade_codigo UNIQUE (codigo_entidade),
    CONSTRAINT ck_entidade_ativa CHECK (ativa IN (0, 1))
);
CREATE INDEX ix_entidade_nome ON tulka_ven.entidade (upper(nome));


CREATE TABLE tulka_ven.tipo_entidade (
    id_tipo_entidade      numeric(6)    NOT NULL,
    codigo_tipo_entidade  numeric(6)    NOT NULL,
    descricao             varchar(100),
    CONSTRAINT pk_tipo_entidade PRIMARY KEY (id_tipo_entidade),
    CONSTRAINT uk_tipo_entidade_codigo UNIQUE (codigo_tipo_entidade)
);

CREATE TABLE tulka_ven.relacionamento_entidade (
    id_entidade       numeric(12)  NOT NULL,
    id_tipo_entidade  numeric(6)   NOT NULL,
    CONSTRAINT pk_relacionamento_entidade PRIMARY KEY (id_entidade, id_tipo_entidade),
    CONSTRAINT fk_relacionamento_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade),
    CONSTRAINT fk_relacionamento_tipo FOREIGN KEY (id_tipo_entidade) REFERENCES tulka_ven.tipo_entidade (id_tipo_entidade)
);
CREATE INDEX ix_relacionamento_tipo ON tulka_ven.relacionamento_entidade (id_tipo_entidade);

-- Entities with each of their types (one row per type; an entity without type
-- appears once, with the type Null).
CREATE VIEW tulka_ven.v_entidade AS
SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, e.cpf_cnpj, e.ativa,
       t.id_tipo_entidade, t.codigo_tipo_entidade
  FROM tulka_ven.entidade e
  LEFT JOIN tulka_ven.relacionamento_entidade r ON r.id_entidade = e.id_entidade
  LEFT JOIN tulka_ven.tipo_entidade t ON t.id_tipo_entidade = r.id_tipo_entidade;

CREATE SEQUENCE tulka_ven.sq_transportadora;
CREATE TABLE tulka_ven.transportadora (
    sequencial_transportadora  numeric(10)   NOT NULL DEFAULT nextval('tulka_ven.sq_transportadora'),
    razao_social               varchar(150)  NOT NULL,
    id_entidade                numeric(12),
    CONSTRAINT pk_transportadora PRIMARY KEY (sequencial_transportadora),
    CONSTRAINT fk_transportadora_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade)
);
CREATE INDEX ix_transportadora_entidade ON tulka_ven.transportadora (id_entidade);

-- Materials: an animal category's receiving material code points here.
CREATE TABLE tulka_ven.produto (
    codigo_produto  varchar(20)   NOT NULL,
    descricao       varchar(150)  NOT NULL,
    CONSTRAINT pk_produto PRIMARY KEY (codigo_produto)
);

-- ICMS groups: which tax situation applies to a fiscal operation for a destination region.
CREATE TABLE tulka_ven.item_grupo_icms (
    sequencial_grupo_icms       numeric(6)   NOT NULL,
    codigo_natureza_operacao    numeric(6)   NOT NULL,
    destino                     varchar(10)  NOT NULL,
    codigo_situacao_tributaria  varchar(3),
    CONSTRAINT pk_item_grupo_icms PRIMARY KEY (sequencial_grupo_icms, codigo_natureza_operacao, destino),
    CONSTRAINT fk_item_grupo_icms_natureza FOREIGN KEY (codigo_natureza_operacao)
        REFERENCES tulka_mat.natureza_operacao (codigo_natureza_operacao),
    CONSTRAINT fk_item_grupo_icms_situacao FOREIGN KEY (codigo_situacao_tributaria)
        REFERENCES tulka_fis.situacao_tributaria (codigo_situacao_tributaria)
);

-- TULKA_MAT: suppliers -----------------------------------------------------------------
CREATE SEQUENCE tulka_mat.sq_fornecedor;
CREATE TABLE tulka_mat.fornecedor (
    codigo_fornecedor  numeric(10)   NOT NULL DEFAULT nextval('tulka_mat.sq_fornecedor'),
    razao_social       varchar(150)  NOT NULL,
    id_entidade        numeric(12),
    CONSTRAINT pk_fornecedor PRIMARY KEY (codigo_fornecedor),
    CONSTRAINT fk_fornecedor_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade)
);
CREATE INDEX ix_fornecedor_entidade ON tulka_mat.fornecedor (id_entidade);

-- TULKA_FIS: fiscal stamps (timbrado) of suppliers ------------------------------------------
CREATE SEQUENCE tulka_fis.sq_controle_timbrado;
CREATE TABLE tulka_fis.controle_timbrado (
    id_controle_timbrado  numeric(12)   NOT NULL DEFAULT nextval('tulka_fis.sq_controle_timbrado'),
    numero_timbrado       varchar(20)   NOT NULL,
    data_validade         timestamp(0),
    codigo_fornecedor     numeric(10),
    CONSTRAINT pk_controle_timbrado PRIMARY KEY (id_controle_timbrado),
    CONSTRAINT fk_controle_timbrado_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES tulka_mat.fornecedor (codigo_fornecedor)
);
CREATE INDEX ix_controle_timbrado_numero ON tulka_fis.controle_timbrado (numero_timbrado, codigo_fornecedor);

-- TULKA_RH: employees -------------------------------------------------------------------------
CREATE SEQUENCE tulka_rh.sq_funcionario;
CREATE TABLE tulka_rh.funcionario (
    codigo_funcionario              numeric(10)   NOT NULL DEFAULT nextval('tulka_rh.sq_funcionario'),
    nome                            varchar(150)  NOT NULL,
    id_entidade                     numeric(12),
    situacao                        varchar(1)    NOT NULL DEFAULT 'A',
    username                        varchar(63),
    permite_recepcionar_especie     numeric(1)    NOT NULL DEFAULT 0,
    permite_pesomanual_recebimento  numeric(1)    NOT NULL DEFAULT 0,
    CONSTRAINT pk_funcionario PRIMARY KEY (codigo_funcionario),
    CONSTRAINT fk_funcionario_entidade FOREIGN KEY (id_entidade) REFERENCES tulka_ven.entidade (id_entidade)
);
CREATE INDEX ix_funcionario_username ON tulka_rh.funcionario (username);
CREATE INDEX ix_funcionario_nome ON tulka_rh.funcionario (nome);

-- TULKA_FRO: fleet ---------------------------------------------------------------------------------
CREATE TABLE tulka_fro.tipo_frota (
    codigo_tipo           numeric(6)    NOT NULL,
    descricao             varchar(100)  NOT NULL,
    visibilidade_compras  numeric(1)    NOT NULL DEFAULT 1,
    CONSTRAINT pk_tipo_frota PRIMARY KEY (codigo_tipo)
);

CREATE SEQUENCE tulka_fro.sq_equipamento;
CREATE TABLE tulka_fro.equipamento (
    codigo_equipamento  numeric(10)   NOT NULL DEFAULT nextval('tulka_fro.sq_equipamento'),
    descricao           varchar(100),
    numero_placa        varchar(10),
    uf_placa            varchar(2),
    codigo_tipo         numeric(6),
    ativo_inativo       varchar(1)    NOT NULL DEFAULT 'A',
    carimbo_recepcao    varchar(30),
    CONSTRAINT pk_equipamento PRIMARY KEY (codigo_equipamento),
    CONSTRAINT fk_equipamento_tipo FOREIGN KEY (codigo_tipo) REFERENCES tulka_fro.tipo_frota (codigo_tipo),
    CONSTRAINT ck_equipamento_ativo CHECK (ativo_inativo IN ('A', 'I'))
);
CREATE INDEX ix_equipamento_placa ON tulka_fro.equipamento (numero_placa, uf_placa);
