-- Least privilege of the application role, tried as a receiving clerk's login: every
-- case below is refused, and what the administrator (tulka_admin) and the integration
-- role (tulka_integracao) are there for still works.

DO $$
DECLARE
    u text;
BEGIN
    FOREACH u IN ARRAY ARRAY['tst_min_conferente', 'tst_min_outro', 'tst_min_admin', 'tst_min_integracao'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I LOGIN', u);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
            END;
        END IF;
        EXECUTE format('GRANT tulka_user TO %I', u);
    END LOOP;
    GRANT tulka_admin TO tst_min_admin;
    GRANT tulka_integracao TO tst_min_integracao;
END $$;

INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Empresa Um', 'MT'), (2, 'Empresa Dois', 'MT');
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES ('tst_min_conferente', 1);
INSERT INTO tulka_pec.parametros (codigo_empresa) VALUES (1), (2);
INSERT INTO tulka.config_tulka (id_config_tulka) VALUES (1);
INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
VALUES (1, 'QUENDRALAPI', 'http://127.0.0.1:8089', 'api', 'segredo');
INSERT INTO tulka_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso)
VALUES (1, 1, 'RECEBIMENTOANIMAIS');
-- Another user's pending accounting inconsistency.
INSERT INTO tulka_fis.inconsistencia_contabil_pendente (usuario, codigo_empresa, descricao_erro)
VALUES ('tst_min_outro', 1, 'Conta sem saldo (outro usuário)');

-- Each statement, run by the clerk, must be refused for lack of privilege.
DO $$
DECLARE
    v_comando text;
    v_recusado boolean;
BEGIN
    FOREACH v_comando IN ARRAY ARRAY[
        -- installation settings and the outside APIs are read-only to him
        'UPDATE tulka.config_tulka SET utiliza_ordem_recebimento = 1',
        'DELETE FROM tulka.config_tulka',
        'INSERT INTO tulka_mat.integracao_api (nome, url) VALUES (''OUTRA'', ''http://x'')',
        'UPDATE tulka_mat.integracao_api SET url = ''http://atacante.exemplo''',
        'DELETE FROM tulka_mat.integracao_api',
        'UPDATE tulka_mat.integracao_recurso SET stored_procedure = ''public.outra''',
        -- the password: neither the column nor the routine
        'SELECT senha FROM tulka_mat.integracao_api',
        'SELECT * FROM tulka_mat.integracao_api',
        'SELECT pkg_integracao.senha_api(1)',
        -- another user's pending inconsistency cannot be written in his name
        'INSERT INTO tulka_fis.inconsistencia_contabil_pendente (usuario, descricao_erro) VALUES (''tst_min_outro'', ''x'')',
        -- a company he may not use, set around set_empresa, is refused where it is read
        'SELECT set_config(''tulka.empresa'', ''2'', false), pkg_tulka.get_empresa()',
        'SELECT set_config(''tulka.empresa'', ''não é número'', false), pkg_tulka.get_empresa()'
    ] LOOP
        SET SESSION AUTHORIZATION tst_min_conferente;
        v_recusado := false;
        BEGIN
            EXECUTE v_comando;
        EXCEPTION WHEN insufficient_privilege THEN
            v_recusado := true;
        END;
        RESET SESSION AUTHORIZATION;
        IF NOT v_recusado THEN
            RAISE EXCEPTION 'the clerk was allowed: %', v_comando;
        END IF;
    END LOOP;
END $$;

-- What he may do still works, and another user's pending rows are out of his sight.
SET SESSION AUTHORIZATION tst_min_conferente;
DO $$
DECLARE
    n bigint;
BEGIN
    PERFORM id_integracao_api, nome, url, usuario FROM tulka_mat.integracao_api;
    PERFORM utiliza_ordem_recebimento FROM tulka.config_tulka;
    UPDATE tulka_mat.integracao_recurso SET ultima_mensagem = 'Executada', ponteiro_integracao = LOCALTIMESTAMP(0);
    CALL pkg_tulka.set_empresa(1);
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'his own company was refused';
    END IF;
    PERFORM set_config('tulka.empresa', '1', false); -- set directly, but his: accepted
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'his own company, set directly, was refused';
    END IF;
    -- "<Todas>": every company he may use, which is his one; it opens no other company's rows
    PERFORM set_config('tulka.empresa', '0', false);
    IF pkg_tulka.get_empresa() IS DISTINCT FROM 0 THEN
        RAISE EXCEPTION '"<Todas>" was refused';
    END IF;
    IF (SELECT string_agg(codigo_empresa::text, ',') FROM tulka_pec.parametros) IS DISTINCT FROM '1' THEN
        RAISE EXCEPTION '"<Todas>" showed him the parameters of companies %',
            (SELECT string_agg(codigo_empresa::text, ',') FROM tulka_pec.parametros);
    END IF;
    CALL pkg_tulka.set_empresa(1);
    SELECT count(*) INTO n FROM tulka_fis.inconsistencia_contabil_pendente;
    IF n <> 0 THEN
        RAISE EXCEPTION 'the clerk sees % pending rows of another user', n;
    END IF;
    UPDATE tulka_fis.inconsistencia_contabil_pendente SET descricao_erro = 'apagado';
    DELETE FROM tulka_fis.inconsistencia_contabil_pendente;
    CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, 'K1', 'NF', '10', 'Conta sem saldo');
    CALL pkg_inconsistencia_contabil.zera_inconsistencia();
END $$;
RESET SESSION AUTHORIZATION;

DO $$
BEGIN
    IF (SELECT string_agg(descricao_erro, ',') FROM tulka_fis.inconsistencia_contabil_pendente)
       IS DISTINCT FROM 'Conta sem saldo (outro usuário)' THEN
        RAISE EXCEPTION 'the clerk changed another user''s pending rows';
    END IF;
END $$;

-- The integration role reads the password through the routine; the administrator changes the settings.
SET SESSION AUTHORIZATION tst_min_integracao;
DO $$
BEGIN
    IF pkg_integracao.senha_api(1) IS DISTINCT FROM 'segredo' THEN
        RAISE EXCEPTION 'the integration role cannot read the API password';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION tst_min_admin;
UPDATE tulka.config_tulka SET utiliza_ordem_recebimento = 1;
UPDATE tulka_mat.integracao_api SET senha = 'nova', url = 'https://127.0.0.1:8443';
INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url) VALUES (2, 'WEBHOOK', 'https://127.0.0.1:9443');
DO $$
BEGIN
    IF (SELECT count(*) FROM tulka_fis.inconsistencia_contabil_pendente) <> 1 THEN
        RAISE EXCEPTION 'the administrator does not see every user''s pending rows';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;

-- Hand-over rows of a session that no longer exists go at the next start; live ones stay.
INSERT INTO tulka.tulka_session_dados (sessao, name, c_value, n_value)
VALUES ('999999@20000101000000000000', '*BDE*LANGUAGE', '1', 1);
INSERT INTO tulka.tulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1);
SET SESSION AUTHORIZATION tst_min_conferente;
CALL tulka.remove_sessoes_encerradas();
RESET SESSION AUTHORIZATION;
DO $$
BEGIN
    IF (SELECT string_agg(c_value, ',') FROM tulka.tulka_session_dados) IS DISTINCT FROM '3' THEN
        RAISE EXCEPTION 'hand-over rows after the clean-up: %', (SELECT string_agg(sessao, ',') FROM tulka.tulka_session_dados);
    END IF;
END $$;

DELETE FROM tulka_fis.inconsistencia_contabil_pendente;
DELETE FROM tulka.usuario_empresa;
DELETE FROM tulka.tulka_session_dados;
DROP OWNED BY tst_min_conferente, tst_min_outro, tst_min_admin, tst_min_integracao;
