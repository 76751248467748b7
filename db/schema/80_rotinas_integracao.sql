-- Integration, scale and accounting routines: the integration log, the scale
-- item's serial port, the accounting inconsistencies and a sample integration
-- procedure for the integration console.

-- One row of the integration log per call. A new attempt supersedes the earlier
-- pending attempts of the same resource, identifier and key (they point to it
-- and stop being pending), as the webhook log does. The new row stays pending
-- (resolve_integracao = 1) unless the call succeeded ('Executada', 'Resolvido')
-- or the caller settles it with p_resolve_pendencia = 1; an off-line call is
-- pending until it is replayed.
-- The log is append-only to the application role: rows are written only here, with the
-- owner's rights, and the user is always the session's login.
CREATE PROCEDURE pkg_integracao_log.inserir_log(
    p_id_integracao_recurso        numeric,
    p_identificador                text,
    p_chave                        text,
    p_situacao                     text,
    p_jsonenvio                    text,
    p_jsonretorno                  text,
    p_mensagemretorno              text,
    p_resolve_pendencia            numeric DEFAULT 0,
    p_id_quendralapi_contingencia  numeric DEFAULT 0)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_id       numeric := nextval('tulka_mat.sq_integracao_log');
    v_sucesso  boolean := lower(btrim(coalesce(p_situacao, ''))) IN ('executada', 'resolvido', 'integração concluida');
BEGIN
    UPDATE tulka_mat.integracao_log l
       SET resolve_integracao = 0,
           id_resolve_integracao = v_id
     WHERE l.id_integracao_recurso = p_id_integracao_recurso
       AND l.identificador IS NOT DISTINCT FROM p_identificador
       AND l.chave IS NOT DISTINCT FROM p_chave
       AND l.resolve_integracao = 1
       AND l.id_integracao_log < v_id;

    INSERT INTO tulka_mat.integracao_log
           (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,
            json_envio, json_retorno, mensagem_retorno, resolve_integracao, id_quendralapi_contingencia, usuario)
    VALUES (v_id, p_id_integracao_recurso, LOCALTIMESTAMP(0), p_identificador, p_chave, p_situacao,
            p_jsonenvio, p_jsonretorno, p_mensagemretorno,
            CASE WHEN v_sucesso OR coalesce(p_resolve_pendencia, 0) = 1 THEN 0 ELSE 1 END,
            coalesce(p_id_quendralapi_contingencia, 0), session_user);
END;
$$;

-- An outside call in flight, and the replay of a pending one, hold an advisory lock on
-- its log row for as long as its outcome is undecided: a second workstation or a second
-- replay that finds the lock taken leaves the row alone, so a call is never sent twice.
-- One lock class for the whole log; the row's id is the key.
CREATE FUNCTION pkg_integracao_log.reservar(p_id_integracao_log numeric) RETURNS boolean
LANGUAGE sql VOLATILE
AS $$
    SELECT pg_try_advisory_lock(1414284107, (p_id_integracao_log % 2147483647)::integer)
$$;

-- Gives the lock back; a lock this session does not hold (its connection was lost and
-- made anew meanwhile) is simply not there any more.
CREATE FUNCTION pkg_integracao_log.liberar(p_id_integracao_log numeric) RETURNS boolean
LANGUAGE sql VOLATILE
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_locks k
                              WHERE k.locktype = 'advisory' AND k.pid = pg_catalog.pg_backend_pid()
                                AND k.classid = 1414284107
                                AND k.objid = (p_id_integracao_log % 2147483647)::integer::oid
                                AND k.objsubid = 2 AND k.granted)
                THEN pg_catalog.pg_advisory_unlock(1414284107, (p_id_integracao_log % 2147483647)::integer)
                ELSE false END
$$;

-- The outcomes of earlier calls (each {"id", "situacao", "json_retorno", "mensagem_retorno",
-- "resolve", and "ultima_mensagem" with "ponteiro" when the resource's last message is to
-- be written}), rows to cancel with the reason why, and locks to give back, in one round
-- trip. Only the session user's own rows still waiting for their outcome ("Enviando") take
-- an outcome, and only his pending rows are cancelled: a cancelled row is settled and no
-- replay sends it (its closing or reopening was rolled back).
CREATE PROCEDURE pkg_integracao_log.registrar_resultados(
    p_resultados  jsonb,
    p_cancelar    numeric[] DEFAULT NULL,
    p_motivo      text DEFAULT NULL,
    p_liberar     numeric[] DEFAULT NULL)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    r          jsonb;
    v_recurso  numeric;
BEGIN
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_resultados, '[]'::jsonb)) e LOOP
        UPDATE tulka_mat.integracao_log l
           SET situacao = r ->> 'situacao',
               json_retorno = r ->> 'json_retorno',
               mensagem_retorno = r ->> 'mensagem_retorno',
               resolve_integracao = CASE WHEN (r ->> 'resolve') = '0' THEN 0 ELSE 1 END
         WHERE l.id_integracao_log = (r ->> 'id')::numeric
           AND l.situacao = 'Enviando'
           AND l.usuario = session_user
        RETURNING l.id_integracao_recurso INTO v_recurso;
        IF FOUND AND (r ->> 'ultima_mensagem') IS NOT NULL THEN
            UPDATE tulka_mat.integracao_recurso
               SET ponteiro_integracao = coalesce((r ->> 'ponteiro')::timestamp(0), LOCALTIMESTAMP(0)),
                   ultima_mensagem = r ->> 'ultima_mensagem'
             WHERE id_integracao_recurso = v_recurso;
        END IF;
    END LOOP;

    IF p_cancelar IS NOT NULL THEN
        UPDATE tulka_mat.integracao_log l
           SET resolve_integracao = 0,
               situacao = 'Cancelada',
               mensagem_retorno = concat_ws(E'\n', p_motivo, l.mensagem_retorno)
         WHERE l.id_integracao_log = ANY (p_cancelar)
           AND l.resolve_integracao = 1
           AND l.usuario = session_user;
    END IF;

    PERFORM pkg_integracao_log.liberar(x) FROM unnest(p_liberar) x;
END;
$$;

-- Written, and committed, before an outside call leaves: the row stays pending
-- ("Enviando") until its outcome is written, and its lock is held by this session until
-- the call's closing or reopening is decided (pkg_integracao_log.liberar). Like
-- inserir_log it supersedes the earlier pending attempts of the same resource,
-- identifier and key, and says how many it found. The outcomes waiting to be written
-- travel along (p_resultados, p_liberar), so a call costs one round trip.
CREATE FUNCTION pkg_integracao_log.registrar_envio(
    p_id_integracao_recurso        numeric,
    p_identificador                text,
    p_chave                        text,
    p_jsonenvio                    text,
    p_id_quendralapi_contingencia  numeric DEFAULT 0,
    p_timestamp                    timestamp DEFAULT NULL,
    p_resultados                   jsonb DEFAULT NULL,
    p_liberar                      numeric[] DEFAULT NULL,
    OUT id_integracao_log          numeric,
    OUT pendentes_anteriores       integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_resultados IS NOT NULL OR p_liberar IS NOT NULL THEN
        CALL pkg_integracao_log.registrar_resultados(p_resultados, NULL, NULL, p_liberar);
    END IF;
    id_integracao_log := nextval('tulka_mat.sq_integracao_log');
    UPDATE tulka_mat.integracao_log l
       SET resolve_integracao = 0,
           id_resolve_integracao = registrar_envio.id_integracao_log
     WHERE l.id_integracao_recurso = p_id_integracao_recurso
       AND l.identificador IS NOT DISTINCT FROM p_identificador
       AND l.chave IS NOT DISTINCT FROM p_chave
       AND l.resolve_integracao = 1
       AND l.id_integracao_log < registrar_envio.id_integracao_log;
    GET DIAGNOSTICS pendentes_anteriores = ROW_COUNT;

    INSERT INTO tulka_mat.integracao_log
           (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,
            json_envio, resolve_integracao, id_quendralapi_contingencia, usuario)
    VALUES (registrar_envio.id_integracao_log, p_id_integracao_recurso,
            coalesce(p_timestamp::timestamp(0), LOCALTIMESTAMP(0)), p_identificador, p_chave, 'Enviando',
            p_jsonenvio, 1, coalesce(p_id_quendralapi_contingencia, 0), session_user);
    PERFORM pkg_integracao_log.reservar(registrar_envio.id_integracao_log);
END;
$$;

-- Stores the serial port a workstation's scale was found on. The scale settings are
-- read-only to the application role: the port is the one thing a workstation writes,
-- here, with the owner's rights, for a company the user may work for.
CREATE PROCEDURE pkg_parametro_balanca_item.setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric, p_porta text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresa numeric;
BEGIN
    IF p_porta IS NULL OR btrim(p_porta) = '' THEN
        RAISE EXCEPTION 'Porta serial não informada para o item de balança %.',
            coalesce(p_id_parametro_balanca_item::text, '(nulo)');
    END IF;
    SELECT pb.codigo_empresa INTO v_empresa
      FROM tulka_pcp.parametro_balanca_item i
      JOIN tulka_pcp.parametro_balanca pb ON pb.id_parametro_balanca = i.id_parametro_balanca
     WHERE i.id_parametro_balanca_item = p_id_parametro_balanca_item
       FOR NO KEY UPDATE OF i;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Item de parametrização de balança % não encontrado.',
            coalesce(p_id_parametro_balanca_item::text, '(nulo)');
    END IF;
    PERFORM tulka.exige_empresa(v_empresa);
    UPDATE tulka_pcp.parametro_balanca_item
       SET porta = btrim(p_porta)
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
END;
$$;

-- Accounting inconsistencies -------------------------------------------------------------

-- What the posting side calls when it refuses a posting: the reason waits,
-- per user, until the user's window records it with grava_inconsistencia. Only for
-- a company the user may work for.
CREATE PROCEDURE pkg_inconsistencia_contabil.registra_inconsistencia(
    p_codigo_empresa  numeric,
    p_chave           text,
    p_especie         text,
    p_documento       text,
    p_descricao_erro  text,
    p_data            timestamp DEFAULT NULL)
LANGUAGE sql
AS $$
    SELECT tulka.exige_empresa(p_codigo_empresa);
    INSERT INTO tulka_fis.inconsistencia_contabil_pendente
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (p_codigo_empresa, coalesce(p_data, LOCALTIMESTAMP(0)), p_chave, p_especie, p_documento, p_descricao_erro);
$$;

-- Records the user's pending inconsistencies in INCONSISTENCIA_CONTABILIZACAO
-- (the list the review window shows).
CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE sql
AS $$
    INSERT INTO tulka_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
      FROM tulka_fis.inconsistencia_contabil_pendente p
     WHERE p.usuario = session_user
     ORDER BY p.id_inconsistencia;
    DELETE FROM tulka_fis.inconsistencia_contabil_pendente WHERE usuario = session_user;
$$;

-- Resets the user's inconsistency state: nothing pending, nothing listed.
CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE sql
AS $$
    DELETE FROM tulka_fis.inconsistencia_contabil_pendente WHERE usuario = session_user;
    DELETE FROM tulka_fis.inconsistencia_contabilizacao;
$$;

-- Sample integration procedure, to register in INTEGRACAO_RECURSO.STORED_PROCEDURE
-- of an outside ERP's API: records the event (key, operation I/U/D, optional
-- extra text) for that ERP to pick up. The events are append-only to the application
-- role: written only here, with the owner's rights, in the name of the session's login.
CREATE PROCEDURE tulka_mat.prc_integracao_exemplo(p_chave text, p_operacao text, p_extra text DEFAULT NULL)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_chave IS NULL OR btrim(p_chave) = '' THEN
        RAISE EXCEPTION 'Chave da integração não informada.';
    END IF;
    IF p_operacao IS NULL OR upper(btrim(p_operacao)) NOT IN ('I', 'U', 'D') THEN
        RAISE EXCEPTION 'Operação de integração inválida: "%". Use I, U ou D.', p_operacao;
    END IF;
    INSERT INTO tulka_mat.integracao_exemplo_evento (chave, operacao, extra, usuario)
    VALUES (btrim(p_chave), upper(btrim(p_operacao)), p_extra, session_user);
END;
$$;

-- The password of an outside API. The application role cannot read the column; the
-- integration code asks this routine, which only tulka_integracao and tulka_admin may run
-- (privileges in 90_privilegios.sql). Null when the API has no password or no row.
CREATE FUNCTION pkg_integracao.senha_api(p_id_integracao_api numeric) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT a.senha FROM tulka_mat.integracao_api a WHERE a.id_integracao_api = p_id_integracao_api
$$;

-- Hand-over rows of sessions that no longer exist (a host that failed after publishing
-- them): removed by the next host that starts. Runs with its owner's rights, since only
-- he sees every session and the rows of others.
CREATE PROCEDURE tulka.remove_sessoes_encerradas()
LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    DELETE FROM tulka.tulka_session_dados d
     WHERE NOT EXISTS (SELECT 1
                         FROM pg_stat_activity a
                        WHERE d.sessao = a.pid::text || '@' || coalesce(to_char(a.backend_start AT TIME ZONE 'UTC',
                                                                                 'YYYYMMDDHH24MISSUS'), ''));
$$;
