-- Roles and schemas of the ERP stand-in database.
--
-- Roles are cluster-wide, so they are created only when missing: the same files
-- apply to any number of databases of one cluster. A second apply running at
-- the same moment in another database may win the race; both outcomes are fine.

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'tulka_user') THEN
        BEGIN
            CREATE ROLE tulka_user NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END IF;
END
$$;

COMMENT ON ROLE tulka_user IS
    'Application role of the cattle-receiving module: every login that works with the module is a member.';

-- The administrator changes installation settings, outside APIs and users' rights; the
-- integration role may read an outside API's password (pkg_integracao.senha_api).
DO $$
DECLARE
    v_role text;
BEGIN
    FOREACH v_role IN ARRAY ARRAY['tulka_admin', 'tulka_integracao'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = v_role) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I NOLOGIN', v_role);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN
                NULL;
            END;
        END IF;
    END LOOP;
END
$$;
COMMENT ON ROLE tulka_admin IS
    'Administrator of the module: installation settings, outside APIs and their passwords, users'' rights.';
COMMENT ON ROLE tulka_integracao IS
    'Logins that send receipts to outside APIs: may read an API''s password through pkg_integracao.senha_api.';

-- Business schemas.
CREATE SCHEMA tulka;       -- session-wide tables and general routines
CREATE SCHEMA tulka_pec;   -- livestock
CREATE SCHEMA tulka_ven;   -- entities and carriers
CREATE SCHEMA tulka_fin;   -- postal codes and cities
CREATE SCHEMA tulka_fis;   -- companies and tax tables
CREATE SCHEMA tulka_mat;   -- suppliers, fiscal operations, states, entry invoices, integrations
CREATE SCHEMA tulka_pcp;   -- production lines and scales
CREATE SCHEMA tulka_fro;   -- fleet
CREATE SCHEMA tulka_rh;    -- employees

-- Server packages: one schema per package, named after it.
CREATE SCHEMA pkg_tulka;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_ordem_compra_gado;
CREATE SCHEMA pkg_propriedade_rural_distanc;
CREATE SCHEMA pkg_recebimento_gado;
CREATE SCHEMA pkg_item_recebimento_gado;
CREATE SCHEMA pkg_nota_fiscal_produtor;
CREATE SCHEMA pkg_parametro_balanca_item;
CREATE SCHEMA pkg_inconsistencia_contabil;
CREATE SCHEMA pkg_integracao_log;
CREATE SCHEMA pkg_integracao;

-- Identity of the current database session: backend process and its start time,
-- so that a later session reusing the same process number is told apart.
-- Session-private work tables (the host's hand-over rows, the accounting
-- inconsistencies) are filtered by it. Runs with its owner's rights so that the
-- start time stays readable after a SET ROLE. The start time is written in UTC, so that
-- every session, whatever its time zone, names another one alike.
CREATE FUNCTION tulka.sessao_atual() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT pg_backend_pid()::text || '@' ||
           coalesce((SELECT to_char(backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS')
                       FROM pg_stat_activity WHERE pid = pg_backend_pid()), '')
$$;

-- Oracle forms some statements of the module may still carry: a one-row DUAL and
-- the list of database users with their numeric ids.
CREATE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;

CREATE VIEW public.all_users AS
SELECT r.rolname::text AS username,
       r.oid::bigint::numeric AS user_id
  FROM pg_catalog.pg_roles r
 WHERE r.rolcanlogin;
