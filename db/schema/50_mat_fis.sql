-- TULKA_MAT: supplies entry notes and the integration registers; TULKA_FIS:
-- accounting inconsistencies.

-- Supplies entry notes (purchasing side) and the producer invoices they cite ------
CREATE SEQUENCE tulka_mat.sq_nota_entrada;
CREATE TABLE tulka_mat.nota_entrada (
    sequencial_nota_entrada  numeric(12)   NOT NULL DEFAULT nextval('tulka_mat.sq_nota_entrada'),
    codigo_empresa           numeric(6)    NOT NULL,
    nota_entrada             numeric(12)   NOT NULL,
    serie                    varchar(5),
    data_entrada             timestamp(0),
    codigo_fornecedor        numeric(10),
    CONSTRAINT pk_nota_entrada PRIMARY KEY (sequencial_nota_entrada),
    CONSTRAINT fk_nota_entrada_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa),
    CONSTRAINT fk_nota_entrada_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES tulka_mat.fornecedor (codigo_fornecedor)
);

CREATE TABLE tulka_mat.nota_entrada_documentos (
    sequencial_nota_entrada  numeric(12)  NOT NULL,
    id_nota_fiscal_produtor  numeric(12)  NOT NULL,
    CONSTRAINT pk_nota_entrada_documentos PRIMARY KEY (sequencial_nota_entrada, id_nota_fiscal_produtor),
    CONSTRAINT fk_ned_nota_entrada FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES tulka_mat.nota_entrada (sequencial_nota_entrada) ON DELETE CASCADE,
    CONSTRAINT fk_ned_nota_produtor FOREIGN KEY (id_nota_fiscal_produtor)
        REFERENCES tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor)
);
CREATE INDEX ix_ned_nota_produtor ON tulka_mat.nota_entrada_documentos (id_nota_fiscal_produtor);

CREATE TABLE tulka_mat.nota_entrada_parametros (
    codigo_empresa            numeric(6)   NOT NULL,
    mascara_numero_documento  varchar(40),
    CONSTRAINT pk_nota_entrada_parametros PRIMARY KEY (codigo_empresa),
    CONSTRAINT fk_nep_empresa FOREIGN KEY (codigo_empresa) REFERENCES tulka_fis.empresa (codigo_empresa)
);

-- Outside APIs, their resources and the log of every call ---------------------------
CREATE SEQUENCE tulka_mat.sq_integracao_api;
CREATE TABLE tulka_mat.integracao_api (
    id_integracao_api  numeric(10)   NOT NULL DEFAULT nextval('tulka_mat.sq_integracao_api'),
    nome               varchar(100)  NOT NULL,
    url                varchar(500),
    usuario            varchar(100),
    senha              varchar(200),
    CONSTRAINT pk_integracao_api PRIMARY KEY (id_integracao_api)
);
CREATE UNIQUE INDEX uk_integracao_api_nome ON tulka_mat.integracao_api (upper(nome));
COMMENT ON COLUMN tulka_mat.integracao_api.senha IS
    'Credential of the outside API, readable by the application role; never filled by the demo data.';

CREATE SEQUENCE tulka_mat.sq_integracao_recurso;
CREATE TABLE tulka_mat.integracao_recurso (
    id_integracao_recurso  numeric(10)   NOT NULL DEFAULT nextval('tulka_mat.sq_integracao_recurso'),
    id_integracao_api      numeric(10)   NOT NULL,
    nome_recurso           varchar(100)  NOT NULL,
    stored_procedure       varchar(200),
    frequencia             numeric(10),
    id_job                 numeric(10),
    ponteiro_integracao    timestamp(0),
    ultima_mensagem        varchar(200),
    resolve_automatico     numeric(1)    NOT NULL DEFAULT 0,
    CONSTRAINT pk_integracao_recurso PRIMARY KEY (id_integracao_recurso),
    CONSTRAINT fk_integracao_recurso_api FOREIGN KEY (id_integracao_api)
        REFERENCES tulka_mat.integracao_api (id_integracao_api)
);
CREATE INDEX ix_integracao_recurso_nome ON tulka_mat.integracao_recurso (id_integracao_api, upper(nome_recurso));
COMMENT ON COLUMN tulka_mat.integracao_recurso.stored_procedure IS
    'Procedure the integration console registered for the resource, or the path of a REST/webhook service.';

CREATE SEQUENCE tulka_mat.sq_integracao_log;
CREATE TABLE tulka_mat.integracao_log (
    id_integracao_log            numeric(14)   NOT NULL,
    id_integracao_recurso        numeric(10)   NOT NULL,
    timestamp_log                timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    identificador                varchar(200),
    chave                        varchar(100),
    chave_caracter               varchar(100),
    situacao                     varchar(100),
    json_envio                   text,
    json_retorno                 text,
    mensagem_retorno             text,
    resolve_integracao           numeric(1)    NOT NULL DEFAULT 0,
    id_resolve_integracao        numeric(14),
    id_quendralapi_contingencia  numeric(12),
    usuario                      varchar(63)   DEFAULT session_user,
    CONSTRAINT pk_integracao_log PRIMARY KEY (id_integracao_log),
    CONSTRAINT fk_integracao_log_recurso FOREIGN KEY (id_integracao_recurso)
        REFERENCES tulka_mat.integracao_recurso (id_integracao_recurso),
    CONSTRAINT ck_integracao_log_resolve CHECK (resolve_integracao IN (0, 1))
);
CREATE INDEX ix_integracao_log_chave ON tulka_mat.integracao_log (id_integracao_recurso, identificador, chave);
CREATE INDEX ix_integracao_log_pendente ON tulka_mat.integracao_log (id_integracao_recurso)
    WHERE resolve_integracao = 1;
COMMENT ON COLUMN tulka_mat.integracao_log.id_quendralapi_contingencia IS
    'Contingency period open when the call was made; 0 when none was open.';

-- Events recorded by the sample integration procedure (tulka_mat.prc_integracao_exemplo).
CREATE TABLE tulka_mat.integracao_exemplo_evento (
    id_evento  bigint        GENERATED ALWAYS AS IDENTITY,
    chave      varchar(100)  NOT NULL,
    operacao   varchar(1)    NOT NULL,
    extra      text,
    usuario    varchar(63)   NOT NULL DEFAULT session_user,
    data       timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
    CONSTRAINT pk_integracao_exemplo_evento PRIMARY KEY (id_evento)
);

-- Accounting inconsistencies ----------------------------------------------------------
-- The posting side leaves the reasons it refused a posting in the pending table,
-- per user; grava_inconsistencia moves the user's pending rows into
-- INCONSISTENCIA_CONTABILIZACAO, which each user sees (and clears) only for
-- himself, so two users who hit a refusal at once never wipe each other's list.
CREATE TABLE tulka_fis.inconsistencia_contabil_pendente (
    id_inconsistencia  bigint         GENERATED ALWAYS AS IDENTITY,
    usuario            varchar(63)    NOT NULL DEFAULT session_user,
    codigo_empresa     numeric(6),
    data               timestamp(0)   NOT NULL DEFAULT LOCALTIMESTAMP(0),
    chave              varchar(100),
    especie            varchar(30),
    documento          varchar(60),
    descricao_erro     text,
    CONSTRAINT pk_inconsistencia_contabil_pendente PRIMARY KEY (id_inconsistencia)
);
CREATE INDEX ix_inconsistencia_pendente_usuario ON tulka_fis.inconsistencia_contabil_pendente (usuario);

CREATE TABLE tulka_fis.inconsistencia_contabilizacao_dados (
    id_inconsistencia  bigint         GENERATED ALWAYS AS IDENTITY,
    usuario            varchar(63)    NOT NULL DEFAULT session_user,
    codigo_empresa     numeric(6),
    data               timestamp(0),
    chave              varchar(100),
    especie            varchar(30),
    documento          varchar(60),
    descricao_erro     text,
    CONSTRAINT pk_inconsistencia_contabilizacao PRIMARY KEY (id_inconsistencia)
);
CREATE INDEX ix_inconsistencia_contab_usuario ON tulka_fis.inconsistencia_contabilizacao_dados (usuario);

CREATE VIEW tulka_fis.inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM tulka_fis.inconsistencia_contabilizacao_dados
 WHERE usuario = session_user;
COMMENT ON VIEW tulka_fis.inconsistencia_contabilizacao IS
    'Accounting inconsistencies of the last refused posting of the current user.';
