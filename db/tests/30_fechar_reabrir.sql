-- Closing and reopening the receipts of an order: who and when, the order's
-- situation by the company's approval rule, and the refusals (integration
-- receipts, settled orders, orders that cannot be received, bad arguments).

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tst_fecha_conferente') THEN
        BEGIN
            CREATE ROLE tst_fecha_conferente NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
        END;
    END IF;
    GRANT tulka_user TO tst_fecha_conferente;
END $$;

-- Fixture: company 1 approves its orders, company 2 does not.
INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Aprova', 'MT'), (2, 'Não aprova', 'MT');
INSERT INTO tulka_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (1, 1), (2, 0);
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES ('tst_fecha_conferente', 1), ('tst_fecha_conferente', 2);
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
VALUES (1, 1, 'Abate 1', 'M'), (2, 2, 'Abate 2', 'M');
INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (1, 1, 'Produtor');
INSERT INTO tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES (1, 1, 'Fazenda');

INSERT INTO tulka_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, id_entidade_proprietario, id_propriedade_rural, situacao)
VALUES (1, 1, 1, CURRENT_DATE + 1, 1, 1, 'AP'),   -- approved: receivable
       (2, 2, 2, CURRENT_DATE + 1, 1, 1, 'FE'),   -- closed, company without approval: receivable
       (3, 1, 1, CURRENT_DATE + 1, 1, 1, 'AP'),   -- no receipts
       (4, 1, 1, CURRENT_DATE + 1, 1, 1, 'CA'),   -- cancelled
       (5, 1, 1, CURRENT_DATE + 1, 1, 1, 'RE'),   -- received through the integration API
       (6, 1, 1, CURRENT_DATE + 1, 1, 1, 'RE'),   -- settled with the producer
       (7, 1, 1, CURRENT_DATE + 1, 1, 1, 'FE'),   -- not yet approved
       (8, 1, 1, CURRENT_DATE + 1, 1, 1, 'RE');   -- settlement cancelled: may be reopened

-- Receipts closed earlier are written as they stand (only the routine closes them otherwise).
CALL tulka_pec.regras_recebimento(false);
INSERT INTO tulka_pec.recebimento_gado
       (id_recebimento_gado, id_ordem_compra_gado, data_fechamento, usuario_fechamento, id_recebimento_gado_integra)
VALUES (11, 1, NULL, NULL, NULL),
       (12, 1, timestamp '2020-01-02 03:04:05', 'quem_fechou_antes', NULL),
       (21, 2, NULL, NULL, NULL),
       (41, 4, NULL, NULL, NULL),
       (51, 5, timestamp '2020-01-02 03:04:05', 'api', 777),
       (52, 5, timestamp '2020-01-02 03:04:05', 'api', NULL),
       (61, 6, timestamp '2020-01-02 03:04:05', 'x', NULL),
       (71, 7, NULL, NULL, NULL),
       (81, 8, timestamp '2020-01-02 03:04:05', 'x', NULL);
INSERT INTO tulka_pec.acerto (id_ordem_compra_gado, encerrado, cancelado) VALUES (6, 1, 0), (8, 1, 1);
CALL tulka_pec.regras_recebimento(true);

-- Closing, as the clerk: every open receipt gets now and his name; the order is received.
SET SESSION AUTHORIZATION tst_fecha_conferente;
DO $$
DECLARE
    r record;
    v_antes timestamp := LOCALTIMESTAMP(0);
BEGIN
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(p_id_ordem_compra_gado => 1, p_operacao => 'F');
    SELECT * INTO r FROM tulka_pec.recebimento_gado WHERE id_recebimento_gado = 11;
    IF r.data_fechamento IS NULL OR r.data_fechamento < v_antes OR r.data_fechamento > LOCALTIMESTAMP(0)
       OR r.usuario_fechamento IS DISTINCT FROM 'tst_fecha_conferente' THEN
        RAISE EXCEPTION 'receipt 11 closed as % by %', r.data_fechamento, r.usuario_fechamento;
    END IF;
    IF r.data_fechamento <> date_trunc('second', r.data_fechamento) THEN
        RAISE EXCEPTION 'closing date keeps fractions of a second: %', r.data_fechamento;
    END IF;
    SELECT * INTO r FROM tulka_pec.recebimento_gado WHERE id_recebimento_gado = 12;
    IF r.data_fechamento <> timestamp '2020-01-02 03:04:05' OR r.usuario_fechamento <> 'quem_fechou_antes' THEN
        RAISE EXCEPTION 'an already closed receipt was closed again: % %', r.data_fechamento, r.usuario_fechamento;
    END IF;
    IF (SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1) <> 'RE' THEN
        RAISE EXCEPTION 'closed order 1 is not RE';
    END IF;
    -- closing again changes nothing and is no error
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1, 'F');
END $$;

-- Reopening: all receipts open again; the order goes back to AP (company 1) or FE (company 2).
DO $$
DECLARE
    c record;
BEGIN
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1, 'R');
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(2, 'f');  -- letter in lower case
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(8, 'R');
    FOR c IN SELECT * FROM (VALUES (1, 'AP', 0), (2, 'RE', 1), (8, 'AP', 0)) AS t(ordem, situacao, fechados) LOOP
        IF (SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = c.ordem) <> c.situacao THEN
            RAISE EXCEPTION 'order % is %, expected %', c.ordem,
                (SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = c.ordem), c.situacao;
        END IF;
        IF (SELECT count(*) FROM tulka_pec.recebimento_gado
             WHERE id_ordem_compra_gado = c.ordem AND (data_fechamento IS NOT NULL OR usuario_fechamento IS NOT NULL))
           <> c.fechados THEN
            RAISE EXCEPTION 'order % has the wrong number of closed receipts', c.ordem;
        END IF;
    END LOOP;
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(2, 'R');
    IF (SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 2) <> 'FE' THEN
        RAISE EXCEPTION 'reopened order 2 of a company without approval is not FE';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;

-- Refusals: the message, and nothing changed.
CREATE TEMP TABLE antes AS
SELECT o.id_ordem_compra_gado, o.situacao, r.id_recebimento_gado, r.data_fechamento, r.usuario_fechamento
  FROM tulka_pec.ordem_compra_gado o LEFT JOIN tulka_pec.recebimento_gado r USING (id_ordem_compra_gado);

DO $$
DECLARE
    c record;
    v_msg text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        (3::numeric, 'F', 'Ordem de Compra 3 não possui recebimentos para fechar.'),
        (4, 'F', 'Ordem de Compra 4 na situação "Cancelada" não pode ter o recebimento fechado.'),
        (4, 'R', 'Ordem de Compra 4 na situação "Cancelada" não pode ter o recebimento reaberto.'),
        (7, 'F', 'Ordem de Compra 7 na situação "Fechada" não pode ter o recebimento fechado.'),
        (5, 'R', 'Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.'),
        (6, 'R', 'Atenção! Não é possível reabrir o Recebimento pois a Ordem de Compra 6 já possui acerto encerrado.'),
        (999, 'F', 'Ordem de Compra 999 não encontrada.'),
        (NULL, 'F', 'Ordem de Compra (nula) não encontrada.'),
        (1, 'X', 'Operação inválida: "X". Use F para fechar ou R para reabrir o recebimento.'),
        (1, NULL, 'Operação inválida: "<NULL>". Use F para fechar ou R para reabrir o recebimento.'),
        (1, $q$F'); DELETE FROM tulka_pec.recebimento_gado; --$q$,
         $q$Operação inválida: "F'); DELETE FROM tulka_pec.recebimento_gado; --". Use F para fechar ou R para reabrir o recebimento.$q$)
      ) AS t(ordem, operacao, esperado)
    LOOP
        v_msg := NULL;
        BEGIN
            CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(c.ordem, c.operacao);
        EXCEPTION WHEN raise_exception THEN
            v_msg := SQLERRM;
        END;
        IF v_msg IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION E'order %, operation %:\n  got      "%"\n  expected "%"', c.ordem, c.operacao, v_msg, c.esperado;
        END IF;
    END LOOP;
    IF EXISTS (SELECT o.id_ordem_compra_gado, o.situacao, r.id_recebimento_gado, r.data_fechamento, r.usuario_fechamento
                 FROM tulka_pec.ordem_compra_gado o LEFT JOIN tulka_pec.recebimento_gado r USING (id_ordem_compra_gado)
               EXCEPT SELECT * FROM antes)
       OR (SELECT count(*) FROM tulka_pec.recebimento_gado) <> (SELECT count(id_recebimento_gado) FROM antes) THEN
        RAISE EXCEPTION 'a refused close or reopen changed orders or receipts';
    END IF;
END $$;

-- The refusal reaches the user as its own words.
DO $$
DECLARE
    v_estado text;
    v_msg text;
BEGIN
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(5, 'R');
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_estado = RETURNED_SQLSTATE, v_msg = MESSAGE_TEXT;
    IF pkg_erro.mensagem_erro(format(E'ERROR:  %s: %s\nCONTEXT:  PL/pgSQL function x line 1 at RAISE', v_estado, v_msg))
       <> 'Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.' THEN
        RAISE EXCEPTION 'the refusal is not shown in its own words';
    END IF;
END $$;

DELETE FROM tulka.usuario_empresa;
DROP ROLE tst_fecha_conferente;
