-- Integration log rows, the scale item's serial port, the sample integration
-- procedure as the console registers it, and the accounting inconsistencies
-- recorded and cleared per user.

DO $$
DECLARE
    u text;
BEGIN
    FOREACH u IN ARRAY ARRAY['tst_integ_ana', 'tst_integ_bia'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I NOLOGIN', u);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
            END;
        END IF;
        EXECUTE format('GRANT tulka_user TO %I', u);
    END LOOP;
END $$;

INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url) VALUES
    (1, 'QUENDRALAPI', 'http://127.0.0.1:8089'), (2, 'PROTHEUS', 'http://erp.local');
INSERT INTO tulka_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) VALUES
    (1, 1, 'Recebimento', '/recebimento'),
    (2, 2, 'RECEBIMENTOANIMAIS', 'tulka_mat.prc_integracao_exemplo');

-- Integration log ------------------------------------------------------------------
SET SESSION AUTHORIZATION tst_integ_ana;
DO $$
DECLARE
    r record;
    v_antes bigint := nextval('tulka_mat.sq_integracao_log');
BEGIN
    -- as the API client calls it: named parameters in the client's order
    CALL pkg_integracao_log.inserir_log(
        p_id_integracao_recurso => 1, p_identificador => 'enviarRecebimento (Ordem Compra Gado)', p_chave => '1001',
        p_situacao => 'Offline', p_jsonenvio => '{"cnpj":[]}', p_jsonretorno => '',
        p_mensagemretorno => '', p_resolve_pendencia => 0, p_id_quendralapi_contingencia => 7);
    SELECT * INTO r FROM tulka_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1;
    IF r.id_integracao_log <> currval('tulka_mat.sq_integracao_log') OR r.id_integracao_log <= v_antes THEN
        RAISE EXCEPTION 'log id % not drawn from tulka_mat.sq_integracao_log', r.id_integracao_log;
    END IF;
    IF (r.id_integracao_recurso, r.identificador, r.chave, r.situacao, r.json_envio, r.json_retorno,
        r.mensagem_retorno, r.resolve_integracao, r.id_quendralapi_contingencia, r.usuario)
       IS DISTINCT FROM
       (1::numeric, 'enviarRecebimento (Ordem Compra Gado)'::varchar, '1001'::varchar, 'Offline'::varchar,
        '{"cnpj":[]}'::text, ''::text, ''::text, 1::numeric, 7::numeric, 'tst_integ_ana'::varchar) THEN
        RAISE EXCEPTION 'log row stored as %', r;
    END IF;
    IF r.timestamp_log IS NULL OR r.timestamp_log > LOCALTIMESTAMP(0) THEN
        RAISE EXCEPTION 'log time %', r.timestamp_log;
    END IF;

    -- a failed attempt stays pending; the next attempt for the same key supersedes it
    CALL pkg_integracao_log.inserir_log(1, 'enviarRecebimento (Ordem Compra Gado)', '1001', 'Falha na Execução',
                                        '{}', 'erro', 'Erro na requisição/recebimento', 0, 0);
    CALL pkg_integracao_log.inserir_log(1, 'enviarRecebimento (Ordem Compra Gado)', '1002', 'Falha na Execução',
                                        '{}', 'erro', 'outra chave', 0, 0);
    CALL pkg_integracao_log.inserir_log(1, 'enviarRecebimento (Ordem Compra Gado)', '1001', 'Resolvido',
                                        '{}', '{"result":1}', 'ok', 0, 0);
    -- each superseded attempt points to its successor and is no longer pending
    IF EXISTS (SELECT 1
                 FROM (SELECT resolve_integracao, id_resolve_integracao,
                              lead(id_integracao_log) OVER (ORDER BY id_integracao_log) AS seguinte
                         FROM tulka_mat.integracao_log WHERE chave = '1001') l
                WHERE l.seguinte IS NOT NULL
                  AND (l.resolve_integracao <> 0 OR l.id_resolve_integracao IS DISTINCT FROM l.seguinte)) THEN
        RAISE EXCEPTION 'earlier attempts of key 1001 were not superseded one by the next';
    END IF;
    IF (SELECT resolve_integracao FROM tulka_mat.integracao_log WHERE situacao = 'Resolvido') <> 0
       OR (SELECT resolve_integracao FROM tulka_mat.integracao_log WHERE chave = '1002') <> 1 THEN
        RAISE EXCEPTION 'pending flags wrong: the replay must be settled and key 1002 still pending';
    END IF;

    -- an unknown resource is refused by the database
    BEGIN
        CALL pkg_integracao_log.inserir_log(999, 'x', 'y', 'Executada', '', '', '', 0, 0);
        RAISE EXCEPTION 'log row for an unknown resource accepted';
    EXCEPTION WHEN foreign_key_violation THEN
        NULL;
    END;
END $$;
RESET SESSION AUTHORIZATION;

-- Calls logged before they leave: the row waits for its outcome under this session's lock,
-- outcomes travel with the next row, a rolled-back closing's pending rows are cancelled ----
SET SESSION AUTHORIZATION tst_integ_ana;
DO $$
DECLARE
    e record;
    f record;
    r record;
BEGIN
    SELECT * INTO e FROM pkg_integracao_log.registrar_envio(1, 'enviarRecebimento (Ordem Compra Gado)', '3001', '{"a":1}');
    SELECT * INTO r FROM tulka_mat.integracao_log WHERE id_integracao_log = e.id_integracao_log;
    IF (r.situacao, r.resolve_integracao, r.json_envio, r.usuario) IS DISTINCT FROM
       ('Enviando'::varchar, 1::numeric, '{"a":1}'::text, 'tst_integ_ana'::varchar) OR e.pendentes_anteriores <> 0 THEN
        RAISE EXCEPTION 'the call''s row was written as %', r;
    END IF;
    IF pkg_integracao_log.reservar(e.id_integracao_log) IS DISTINCT FROM true
       OR NOT EXISTS (SELECT 1 FROM pg_locks k WHERE k.locktype = 'advisory' AND k.pid = pg_backend_pid()
                         AND k.objid = (e.id_integracao_log % 2147483647)::integer::oid) THEN
        RAISE EXCEPTION 'the call''s row is not held by its session';
    END IF;
    PERFORM pkg_integracao_log.liberar(e.id_integracao_log); -- the second hold taken just now

    SELECT * INTO f FROM pkg_integracao_log.registrar_envio(
        1, 'enviarRecebimento (Ordem Compra Gado)', '3002', '{}', 0, NULL,
        jsonb_build_array(jsonb_build_object('id', e.id_integracao_log, 'situacao', 'Falha na Execução',
                                             'json_retorno', 'x', 'mensagem_retorno', 'caiu', 'resolve', 1)));
    IF (SELECT situacao || resolve_integracao FROM tulka_mat.integracao_log WHERE id_integracao_log = e.id_integracao_log)
       <> 'Falha na Execução1' THEN
        RAISE EXCEPTION 'the outcome that travelled with the next row was not written';
    END IF;

    CALL pkg_integracao_log.registrar_resultados(
        jsonb_build_array(jsonb_build_object('id', f.id_integracao_log, 'situacao', 'Executada', 'json_retorno', '',
                                             'mensagem_retorno', 'ok', 'resolve', 0)),
        ARRAY[e.id_integracao_log, f.id_integracao_log], 'desfeito',
        ARRAY[e.id_integracao_log, f.id_integracao_log]);
    IF (SELECT string_agg(situacao || resolve_integracao || ':' || mensagem_retorno, ' | ' ORDER BY id_integracao_log)
          FROM tulka_mat.integracao_log WHERE id_integracao_log IN (e.id_integracao_log, f.id_integracao_log))
       <> E'Cancelada0:desfeito\ncaiu | Executada0:ok' THEN
        RAISE EXCEPTION 'rows settled as %', (SELECT string_agg(situacao || resolve_integracao || ':' || mensagem_retorno,
                                                                ' | ' ORDER BY id_integracao_log)
                                                FROM tulka_mat.integracao_log
                                               WHERE id_integracao_log IN (e.id_integracao_log, f.id_integracao_log));
    END IF;
    IF EXISTS (SELECT 1 FROM pg_locks k WHERE k.locktype = 'advisory' AND k.pid = pg_backend_pid()) THEN
        RAISE EXCEPTION 'locks left after the closing was settled';
    END IF;
    -- a row still waiting for its outcome, for the other user below
    PERFORM pkg_integracao_log.registrar_envio(1, 'enviarRecebimento (Ordem Compra Gado)', '3003', '{}');
END $$;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION tst_integ_bia;
DO $$
DECLARE
    v numeric := (SELECT id_integracao_log FROM tulka_mat.integracao_log WHERE chave = '3003');
BEGIN
    CALL pkg_integracao_log.registrar_resultados(
        jsonb_build_array(jsonb_build_object('id', v, 'situacao', 'Executada', 'json_retorno', '',
                                             'mensagem_retorno', 'forjado', 'resolve', 0)),
        ARRAY[v], 'cancelado por outro');
    IF (SELECT situacao || resolve_integracao FROM tulka_mat.integracao_log WHERE id_integracao_log = v) <> 'Enviando1' THEN
        RAISE EXCEPTION 'another user wrote the outcome of a row that is not his';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;

-- Serial port of a scale item ---------------------------------------------------------
INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Um', 'MT');
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES ('tst_integ_ana', 1), ('tst_integ_bia', 1);
INSERT INTO tulka_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, porta) VALUES (1, 'ESTACAO-1', 1, 'COM9');
INSERT INTO tulka_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta, comunicacao)
VALUES (1, 1, 'COM3', 'S'), (2, 1, 'COM4', 'S');
DO $$
DECLARE
    c record;
    v_msg text;
BEGIN
    CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(p_id_parametro_balanca_item => 1, p_porta => 'COM7');
    CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(2, ' /dev/ttyUSB0 ');
    IF (SELECT string_agg(porta, ',' ORDER BY id_parametro_balanca_item) FROM tulka_pcp.parametro_balanca_item)
       <> 'COM7,/dev/ttyUSB0'
       OR (SELECT porta FROM tulka_pcp.parametro_balanca) <> 'COM9' THEN
        RAISE EXCEPTION 'ports stored: %', (SELECT string_agg(porta, ',') FROM tulka_pcp.parametro_balanca_item);
    END IF;
    FOR c IN SELECT * FROM (VALUES
        (99::numeric, 'COM1', 'Item de parametrização de balança 99 não encontrado.'),
        (1, '  ', 'Porta serial não informada para o item de balança 1.'),
        (1, NULL, 'Porta serial não informada para o item de balança 1.')
      ) AS t(item, porta, esperado)
    LOOP
        v_msg := NULL;
        BEGIN
            CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(c.item, c.porta);
        EXCEPTION WHEN raise_exception THEN
            v_msg := SQLERRM;
        END;
        IF v_msg IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION 'item %, port %: got "%", expected "%"', c.item, c.porta, v_msg, c.esperado;
        END IF;
    END LOOP;
END $$;

-- The sample integration procedure, called the way the module calls a registered
-- procedure: its name read from the resource, the arguments bound -------------------
DO $$
DECLARE
    v_proc text;
    v_msg text;
BEGIN
    SELECT ir.stored_procedure INTO v_proc
      FROM tulka_mat.integracao_recurso ir JOIN tulka_mat.integracao_api ia USING (id_integracao_api)
     WHERE ir.nome_recurso = 'RECEBIMENTOANIMAIS' AND upper(ia.nome) LIKE '%PROTHEUS%' AND ia.url IS NOT NULL;
    EXECUTE format('CALL %s($1, $2)', v_proc::regproc::text) USING '2001', 'I';
    EXECUTE format('CALL %s($1, $2, $3)', v_proc::regproc::text) USING '2001', 'D', 'reclassificação';
    IF (SELECT string_agg(chave || '/' || operacao || '/' || coalesce(extra, '-'), ' ' ORDER BY id_evento)
          FROM tulka_mat.integracao_exemplo_evento) <> '2001/I/- 2001/D/reclassificação' THEN
        RAISE EXCEPTION 'events recorded: %',
            (SELECT string_agg(chave || '/' || operacao, ' ') FROM tulka_mat.integracao_exemplo_evento);
    END IF;
    BEGIN
        CALL tulka_mat.prc_integracao_exemplo('2001', 'X');
    EXCEPTION WHEN raise_exception THEN
        v_msg := SQLERRM;
    END;
    IF v_msg IS DISTINCT FROM 'Operação de integração inválida: "X". Use I, U ou D.' THEN
        RAISE EXCEPTION 'bad operation gave %', v_msg;
    END IF;
END $$;

-- Accounting inconsistencies, per user ------------------------------------------------------
SET SESSION AUTHORIZATION tst_integ_bia;
CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, 'NFP-5001', 'NFP', '4512', 'Conta contábil do fornecedor não cadastrada.');
CALL pkg_inconsistencia_contabil.grava_inconsistencia();
RESET SESSION AUTHORIZATION;

SET SESSION AUTHORIZATION tst_integ_ana;
CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, 'REC-2001', 'REC', '2001', repeat('Centro de custo inválido. ', 20),
                                                         timestamp '2024-12-25 10:00:00');
CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, 'REC-2002', 'REC', '2002', 'Período contábil fechado.',
                                                         timestamp '2024-12-25 09:00:00');
DO $$
BEGIN
    -- nothing to show before the posting's failure is recorded
    IF EXISTS (SELECT 1 FROM tulka_fis.inconsistencia_contabilizacao) THEN
        RAISE EXCEPTION 'inconsistencies listed before grava_inconsistencia';
    END IF;
END $$;
-- The error dialog's sequence: record, list, reset, delete.
CALL pkg_inconsistencia_contabil.grava_inconsistencia();
DO $$
DECLARE
    v text;
BEGIN
    SELECT string_agg(chave || '|' || length(substr(descricao_erro, 1, 250)), ' ' ORDER BY data, especie) INTO v
      FROM tulka_fis.inconsistencia_contabilizacao;
    IF v IS DISTINCT FROM 'REC-2002|25 REC-2001|250' THEN
        RAISE EXCEPTION 'the review lists %', v;
    END IF;
    IF EXISTS (SELECT 1 FROM tulka_fis.inconsistencia_contabil_pendente WHERE usuario = session_user) THEN
        RAISE EXCEPTION 'recorded inconsistencies are still pending';
    END IF;
END $$;
CALL pkg_inconsistencia_contabil.zera_inconsistencia();
DELETE FROM tulka_fis.inconsistencia_contabilizacao;
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM tulka_fis.inconsistencia_contabilizacao) THEN
        RAISE EXCEPTION 'inconsistencies left after the reset';
    END IF;
    -- nothing recorded: grava leaves an empty list, so no review window opens
    CALL pkg_inconsistencia_contabil.grava_inconsistencia();
    IF EXISTS (SELECT 1 FROM tulka_fis.inconsistencia_contabilizacao) THEN
        RAISE EXCEPTION 'grava_inconsistencia invented rows';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;

-- The other user's list was not touched.
SET SESSION AUTHORIZATION tst_integ_bia;
DO $$ BEGIN
    IF (SELECT string_agg(chave, ',') FROM tulka_fis.inconsistencia_contabilizacao) IS DISTINCT FROM 'NFP-5001' THEN
        RAISE EXCEPTION 'another user''s reset touched this user''s inconsistencies';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;

DELETE FROM tulka.usuario_empresa;
DROP ROLE tst_integ_ana, tst_integ_bia;
