-- Text passed to the routines is data, never SQL: hostile values are stored
-- verbatim or refused with the routine's own message, and nothing else runs.

CREATE TABLE public.canario (id integer PRIMARY KEY);
INSERT INTO public.canario VALUES (1);

INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Um', 'MT');
INSERT INTO tulka_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa) VALUES (1, 'E', 1);
INSERT INTO tulka_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca) VALUES (1, 1);
INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'QUENDRALAPI', 'http://x');
INSERT INTO tulka_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) VALUES (1, 1, 'Recebimento');

DO $corpo$
DECLARE
    h text;
    v text;
BEGIN
    FOREACH h IN ARRAY ARRAY[
        $x$'; DROP TABLE public.canario; --$x$,
        $x$x'); DELETE FROM public.canario; --$x$,
        $x$$$; DROP TABLE public.canario; $$$x$,
        $x$"; DROP TABLE public.canario; --$x$,
        E'COM1\\''; DROP TABLE public.canario; --\n\t\x01'
    ] LOOP
        -- stored verbatim
        CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(1, h);
        IF (SELECT porta FROM tulka_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 1) <> btrim(h) THEN
            RAISE EXCEPTION 'port stored as %', (SELECT porta FROM tulka_pcp.parametro_balanca_item);
        END IF;
        CALL pkg_integracao_log.inserir_log(1, h, h, h, h, h, h, 0, 0);
        IF NOT EXISTS (SELECT 1 FROM tulka_mat.integracao_log
                        WHERE identificador = h AND chave = h AND situacao = h AND json_envio = h
                          AND json_retorno = h AND mensagem_retorno = h) THEN
            RAISE EXCEPTION 'log texts not stored verbatim for %', h;
        END IF;
        CALL tulka_mat.prc_integracao_exemplo(h, 'I', h);
        IF NOT EXISTS (SELECT 1 FROM tulka_mat.integracao_exemplo_evento WHERE chave = btrim(h) AND extra = h) THEN
            RAISE EXCEPTION 'integration event not stored verbatim for %', h;
        END IF;
        INSERT INTO tulka.tulka_session (name, c_value, n_value) VALUES ('*BDE*' || h, h, 1);
        CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, h, 'X', h, h);

        -- answered as data
        IF tulka.so_numero(h) <> regexp_replace(h, '[^0-9]', '', 'g') THEN
            RAISE EXCEPTION 'so_numero(%)', h;
        END IF;
        v := pkg_ordem_compra_gado.descricao_situacao(h);
        IF v <> 'Situação ' || btrim(h) || ' desconhecida' THEN
            RAISE EXCEPTION 'descricao_situacao(%) gave %', h, v;
        END IF;
        IF pkg_erro.mensagem_erro(h) <> h THEN
            RAISE EXCEPTION 'mensagem_erro changed %', h;
        END IF;

        -- refused with the routine's own message
        BEGIN
            CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1, h);
            RAISE EXCEPTION 'close/reopen accepted operation %', h;
        EXCEPTION WHEN raise_exception THEN
            IF SQLERRM NOT LIKE 'Operação inválida:%' THEN RAISE; END IF;
        END;
        BEGIN
            PERFORM pkg_propriedade_rural_distanc.distancia_propriedade_rural(1, 1, h);
            RAISE EXCEPTION 'distance type % accepted', h;
        EXCEPTION WHEN raise_exception THEN
            IF SQLERRM NOT LIKE 'Tipo de distância inválido:%' THEN RAISE; END IF;
        END;
        BEGIN
            PERFORM tulka.diferenca_data_hora(h, '25/12/2024');
            RAISE EXCEPTION 'date-time % accepted', h;
        EXCEPTION WHEN raise_exception THEN
            IF SQLERRM NOT LIKE 'Data/hora inválida:%' THEN RAISE; END IF;
        END;
        BEGIN
            CALL tulka_mat.prc_integracao_exemplo('1', h);
            RAISE EXCEPTION 'integration operation % accepted', h;
        EXCEPTION WHEN raise_exception THEN
            IF SQLERRM NOT LIKE 'Operação de integração inválida:%' THEN RAISE; END IF;
        END;
    END LOOP;

    IF (SELECT count(*) FROM public.canario) <> 1 THEN
        RAISE EXCEPTION 'the canary table lost its row';
    END IF;
    IF (SELECT count(*) FROM tulka.tulka_session) <> 5 THEN
        RAISE EXCEPTION 'session rows: %', (SELECT count(*) FROM tulka.tulka_session);
    END IF;
END $corpo$;

-- still there after the block
SELECT 1 / count(*) FROM public.canario;
