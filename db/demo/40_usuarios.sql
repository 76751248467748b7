-- Demo plant: the receiving clerk's login and rights, and the sequences moved
-- past the demo's keys.
--
-- The login gets no password here: whoever runs the demo gives it one from a
-- setting of his own (ALTER ROLE conferente PASSWORD ...).

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'conferente') THEN
        BEGIN
            CREATE ROLE conferente LOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END IF;
    BEGIN
        GRANT tulka_user TO conferente;
        -- He closes receipts, which sends them to the outside APIs.
        GRANT tulka_integracao TO conferente;
    EXCEPTION WHEN unique_violation THEN
        NULL;  -- granted at the same moment by another database of the cluster
    END;
END
$$;

-- The clerk works for company 1 only, so company 2's line stays out of his list.
INSERT INTO tulka.permissao_usuario (usuario, no_insert, no_update, no_delete, todas_empresas)
VALUES ('conferente', 0, 0, 0, 0);
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES ('conferente', 1);

-- Every sequence that feeds a key column starts after the demo's keys.
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN
        SELECT n.nspname AS esquema, t.relname AS tabela, a.attname AS coluna,
               substring(pg_get_expr(d.adbin, d.adrelid) FROM 'nextval\(''([^'']+)''') AS sequencia_default
          FROM pg_attrdef d
          JOIN pg_class t ON t.oid = d.adrelid
          JOIN pg_namespace n ON n.oid = t.relnamespace
          JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
         WHERE n.nspname LIKE 'tulka%'
           AND pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%'
    LOOP
        EXECUTE format('SELECT setval(%L, coalesce((SELECT max(%I) FROM %I.%I), 0)::bigint + 1, false)',
                       c.sequencia_default, c.coluna, c.esquema, c.tabela);
    END LOOP;
END
$$;
