-- TULKA: installation settings, the host's session hand-over and the
-- administrator's user permissions.

-- Installation-wide switches: exactly one row.
CREATE TABLE tulka.config_tulka (
    id_config_tulka                 numeric(1)   NOT NULL DEFAULT 1,
    utiliza_ordem_recebimento       numeric(1)   NOT NULL DEFAULT 0,
    lotes_abate_manual_reservados   numeric(1)   NOT NULL DEFAULT 0,
    arquivo_balancao                varchar(260),
    codigo_pais_empresa             numeric(5),
    calculo_faturamento             varchar(30),
    layout_ticket_balancao_receb    varchar(30),
    permite_pecuarista_nulo_oc      numeric(1)   NOT NULL DEFAULT 0,
    CONSTRAINT pk_config_tulka PRIMARY KEY (id_config_tulka),
    CONSTRAINT ck_config_tulka_uma_linha CHECK (id_config_tulka = 1)
);
COMMENT ON TABLE tulka.config_tulka IS 'Installation-wide settings (one row).';

-- Parameters the host hands over to the module, private to each database
-- session (like a session-private temporary table): the host inserts its rows,
-- the module reads and deletes them in the same session, and no other session
-- ever sees them.
CREATE TABLE tulka.tulka_session_dados (
    sessao   text          NOT NULL DEFAULT tulka.sessao_atual(),
    name     varchar(100)  NOT NULL,
    c_value  varchar(4000),
    n_value  numeric,
    criado   timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX ix_tulka_session_dados_sessao ON tulka.tulka_session_dados (sessao, name);

CREATE VIEW tulka.tulka_session AS
SELECT name, c_value, n_value
  FROM tulka.tulka_session_dados
 WHERE sessao = tulka.sessao_atual();
COMMENT ON VIEW tulka.tulka_session IS
    'Session hand-over table of the host (NAME, C_VALUE, N_VALUE); each session sees only its own rows.';

-- Per-user permission flags and company access, kept by the administrator.
-- Users are database login names (session_user), case as stored in pg_roles.
CREATE TABLE tulka.permissao_usuario (
    usuario         varchar(63)  NOT NULL,
    no_insert       numeric(1)   NOT NULL DEFAULT 0,
    no_update       numeric(1)   NOT NULL DEFAULT 0,
    no_delete       numeric(1)   NOT NULL DEFAULT 0,
    todas_empresas  numeric(1)   NOT NULL DEFAULT 0,
    CONSTRAINT pk_permissao_usuario PRIMARY KEY (usuario),
    CONSTRAINT ck_permissao_usuario_flags CHECK (
        no_insert IN (0, 1) AND no_update IN (0, 1) AND no_delete IN (0, 1) AND todas_empresas IN (0, 1))
);
COMMENT ON TABLE tulka.permissao_usuario IS
    'Per-user flags: 1 forbids insert/update/delete in the module''s windows; todas_empresas = 1 opens every company.';

-- Companies a user may work for (besides todas_empresas); see tulka.permissao_empresa.
-- The company foreign key is added with the company table.
CREATE TABLE tulka.usuario_empresa (
    usuario         varchar(63)  NOT NULL,
    codigo_empresa  numeric(6)   NOT NULL,
    CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa)
);
COMMENT ON TABLE tulka.usuario_empresa IS 'Companies each user may work for.';
