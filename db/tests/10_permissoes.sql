-- Per-user permission flags, company access and the session's company, each
-- checked as the user himself (SET SESSION AUTHORIZATION), plus the rule that
-- users cannot edit their own rights.

-- Test users (cluster-wide, so created only when missing).
DO $$
DECLARE
    u text;
BEGIN
    FOREACH u IN ARRAY ARRAY['tst_perm_restrito', 'tst_perm_sem_linha', 'tst_perm_todas', 'tst_perm_fora'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I NOLOGIN', u);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
            END;
        END IF;
        IF u <> 'tst_perm_fora' THEN
            EXECUTE format('GRANT tulka_user TO %I', u);
        END IF;
    END LOOP;
END $$;

INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES
    (1, 'Empresa Um', 'MT'), (2, 'Empresa Dois', 'MT'), (3, 'Empresa Três', 'MT');
INSERT INTO tulka.permissao_usuario (usuario, no_insert, no_update, no_delete, todas_empresas) VALUES
    ('tst_perm_restrito', 1, 0, 1, 0),
    ('tst_perm_todas', 0, 1, 0, 1);
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES
    ('tst_perm_restrito', 1), ('tst_perm_restrito', 3);

-- Flags and company access per user: the answers each user gets for himself.
DO $$
DECLARE
    c record;
    v_flags numeric[];
    v_empresas numeric[];
BEGIN
    FOR c IN SELECT * FROM (VALUES
        -- user,                 no_insert/update/delete, access to companies 1, 2, 3, 99 (unknown)
        ('tst_perm_restrito',  ARRAY[1, 0, 1], ARRAY[1, 0, 1, 0]),
        ('tst_perm_sem_linha', ARRAY[0, 0, 0], ARRAY[0, 0, 0, 0]),
        ('tst_perm_todas',     ARRAY[0, 1, 0], ARRAY[1, 1, 1, 0]),
        ('postgres',           ARRAY[0, 0, 0], ARRAY[1, 1, 1, 0])
      ) AS t(usuario, flags, empresas)
    LOOP
        EXECUTE format('SET SESSION AUTHORIZATION %I', c.usuario);
        -- as the module reads them: NVL(get_no_x, 0) from dual
        SELECT ARRAY[coalesce(pkg_tulka.get_no_insert(), 0), coalesce(pkg_tulka.get_no_update(), 0),
                     coalesce(pkg_tulka.get_no_delete(), 0)]
          INTO v_flags FROM dual;
        SELECT array_agg(tulka.permissao_empresa(e) ORDER BY o)
          INTO v_empresas FROM unnest(ARRAY[1, 2, 3, 99]) WITH ORDINALITY AS x(e, o);
        RESET SESSION AUTHORIZATION;
        IF v_flags IS DISTINCT FROM c.flags::numeric[] THEN
            RAISE EXCEPTION 'flags of %: got %, expected %', c.usuario, v_flags, c.flags;
        END IF;
        IF v_empresas IS DISTINCT FROM c.empresas::numeric[] THEN
            RAISE EXCEPTION 'company access of %: got %, expected %', c.usuario, v_empresas, c.empresas;
        END IF;
    END LOOP;
END $$;

-- The user is the session's login: SET ROLE to the application role keeps his flags.
SET SESSION AUTHORIZATION tst_perm_restrito;
SET ROLE tulka_user;
DO $$
BEGIN
    IF pkg_tulka.get_no_insert() <> 1 OR tulka.permissao_empresa(2) <> 0 THEN
        RAISE EXCEPTION 'SET ROLE changed whose permissions are read';
    END IF;
END $$;
RESET ROLE;

-- The session's company: only companies the user may work for; Null until chosen.
DO $$
DECLARE
    v_estado text;
BEGIN
    IF pkg_tulka.get_empresa() IS NOT NULL THEN
        RAISE EXCEPTION 'a new session already has a company: %', pkg_tulka.get_empresa();
    END IF;
    CALL pkg_tulka.set_empresa(3);
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 3 THEN
        RAISE EXCEPTION 'set_empresa(3) left %', pkg_tulka.get_empresa();
    END IF;
    BEGIN
        CALL pkg_tulka.set_empresa(2);
        RAISE EXCEPTION 'set_empresa accepted a company the user may not work for';
    EXCEPTION WHEN insufficient_privilege THEN
        NULL;
    END;
    BEGIN
        CALL pkg_tulka.set_empresa(99);
        RAISE EXCEPTION 'set_empresa accepted an unknown company';
    EXCEPTION WHEN raise_exception THEN
        IF SQLERRM NOT LIKE 'Empresa 99 não cadastrada%' THEN RAISE; END IF;
    END;
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 3 THEN
        RAISE EXCEPTION 'a refused set_empresa changed the company to %', pkg_tulka.get_empresa();
    END IF;
    CALL pkg_tulka.set_empresa(NULL);
    IF pkg_tulka.get_empresa() IS NOT NULL THEN
        RAISE EXCEPTION 'set_empresa(NULL) left %', pkg_tulka.get_empresa();
    END IF;
    -- "<Todas>" (0), chosen through the routine or set directly, by a user of some companies
    -- only: accepted, and his companies stay his.
    CALL pkg_tulka.set_empresa(0);
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 0 THEN
        RAISE EXCEPTION 'set_empresa(0) left %', pkg_tulka.get_empresa();
    END IF;
    PERFORM set_config('tulka.empresa', '0', false);
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 0
       OR (SELECT array_agg(e ORDER BY e) FROM unnest(tulka.empresas_usuario()) e) IS DISTINCT FROM '{1,3}'::numeric[] THEN
        RAISE EXCEPTION '"<Todas>" set directly: company %, companies %', pkg_tulka.get_empresa(),
            tulka.empresas_usuario();
    END IF;
    CALL pkg_tulka.set_empresa(NULL);
END $$;

-- Users read their rights but cannot change them.
DO $$
BEGIN
    BEGIN
        UPDATE tulka.permissao_usuario SET no_insert = 0 WHERE usuario = session_user;
        RAISE EXCEPTION 'a user changed his own permission flags';
    EXCEPTION WHEN insufficient_privilege THEN
        NULL;
    END;
    BEGIN
        INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES (session_user, 2);
        RAISE EXCEPTION 'a user gave himself a company';
    EXCEPTION WHEN insufficient_privilege THEN
        NULL;
    END;
END $$;
RESET SESSION AUTHORIZATION;

-- A login outside the application role reaches no business table.
SET SESSION AUTHORIZATION tst_perm_fora;
DO $$
BEGIN
    PERFORM 1 FROM tulka_fis.empresa;
    RAISE EXCEPTION 'a login outside tulka_user read tulka_fis.empresa';
EXCEPTION WHEN insufficient_privilege THEN
    NULL;
END $$;
RESET SESSION AUTHORIZATION;

-- Members of the application role read every business table, draw from every sequence
-- and run every routine; they write only the tables the windows save to (and only the
-- columns the windows write: 95_privilegio_minimo, 96_empresa_isolamento). The
-- administrator writes every business table.
DO $$
DECLARE
    v_falta text;
    v_escrita text;
BEGIN
    SELECT string_agg(format('%I.%I', table_schema, table_name), ', ') INTO v_falta
      FROM information_schema.tables t
     WHERE table_schema LIKE 'tulka%'
       AND table_name NOT IN ('tulka_session_dados', 'inconsistencia_contabilizacao_dados',
                              'integracao_api') -- the password column is not readable (95_privilegio_minimo)
       AND NOT has_table_privilege('tulka_user', format('%I.%I', table_schema, table_name), 'SELECT');
    IF v_falta IS NOT NULL THEN
        RAISE EXCEPTION 'tulka_user cannot read %', v_falta;
    END IF;

    SELECT string_agg(format('%I.%I', table_schema, table_name), ', ' ORDER BY table_schema, table_name) INTO v_escrita
      FROM information_schema.tables t
     WHERE table_schema LIKE 'tulka%'
       AND (has_any_column_privilege('tulka_user', format('%I.%I', table_schema, table_name), 'INSERT')
            OR has_any_column_privilege('tulka_user', format('%I.%I', table_schema, table_name), 'UPDATE')
            OR has_table_privilege('tulka_user', format('%I.%I', table_schema, table_name), 'DELETE'));
    IF v_escrita IS DISTINCT FROM
       'tulka.tulka_session, tulka_fis.inconsistencia_contabil_pendente, tulka_fis.inconsistencia_contabilizacao, '
       'tulka_mat.integracao_recurso, tulka_pec.atestado_sanitario, tulka_pec.item_nota_fiscal_produtor, '
       'tulka_pec.item_recebimento_gado, tulka_pec.lote_abate, tulka_pec.lote_abate_curral, '
       'tulka_pec.lote_abate_pesagem, tulka_pec.nota_fiscal_produtor, tulka_pec.ordem_compra_gado, '
       'tulka_pec.pesagem_gado, tulka_pec.recebimento_gado, tulka_pec.recebimento_gado_assinatura' THEN
        RAISE EXCEPTION 'tulka_user writes %', v_escrita;
    END IF;

    SELECT string_agg(format('%I.%I', table_schema, table_name), ', ') INTO v_falta
      FROM information_schema.tables t
     WHERE table_schema LIKE 'tulka%'
       AND table_name NOT IN ('tulka_session_dados', 'inconsistencia_contabilizacao_dados')
       AND NOT (has_table_privilege('tulka_admin', format('%I.%I', table_schema, table_name), 'SELECT')
                AND has_table_privilege('tulka_admin', format('%I.%I', table_schema, table_name), 'INSERT')
                AND has_table_privilege('tulka_admin', format('%I.%I', table_schema, table_name), 'UPDATE')
                AND has_table_privilege('tulka_admin', format('%I.%I', table_schema, table_name), 'DELETE'));
    IF v_falta IS NOT NULL THEN
        RAISE EXCEPTION 'tulka_admin lacks privileges on %', v_falta;
    END IF;

    SELECT string_agg(format('%I.%I', s.schemaname, s.sequencename), ', ') INTO v_falta
      FROM pg_sequences s
     WHERE s.schemaname LIKE 'tulka%'
       AND NOT has_sequence_privilege('tulka_user', format('%I.%I', s.schemaname, s.sequencename), 'USAGE');
    IF v_falta IS NOT NULL THEN
        RAISE EXCEPTION 'tulka_user cannot draw from %', v_falta;
    END IF;

    SELECT string_agg(p.oid::regprocedure::text, ', ') INTO v_falta
      FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE (n.nspname LIKE 'tulka%' OR n.nspname LIKE 'pkg\_%')
       AND p.oid <> 'pkg_integracao.senha_api(numeric)'::regprocedure -- the integration role's only
       AND NOT has_function_privilege('tulka_user', p.oid, 'EXECUTE');
    IF v_falta IS NOT NULL THEN
        RAISE EXCEPTION 'tulka_user cannot execute %', v_falta;
    END IF;
END $$;

DROP ROLE tst_perm_restrito, tst_perm_sem_linha, tst_perm_todas, tst_perm_fora;
