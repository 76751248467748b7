-- Closed means closed, tried as a receiving clerk's login: once his order's receipts are
-- closed, changing a receipt, reopening it by hand, moving the order out of "received" or
-- touching what hangs on it (items, pens, weighings, truck weighing, invoices, checks) is
-- refused with a clear message, and only the closing routine reopens it. Then the counts the
-- server keeps: pens unique per item, never more heads than the item, the item's count from
-- its weighings, no negative net weight, a deleted receipt taking its own truck weighing.

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tst_rf_conferente') THEN
        BEGIN
            CREATE ROLE tst_rf_conferente LOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
        END;
    END IF;
    GRANT tulka_user TO tst_rf_conferente;
END $$;

INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Um', 'MT'), (2, 'Dois', 'MT');
-- Company 1 weighs its trucks inside the receipts; company 2 apart, on the order.
INSERT INTO tulka_pec.parametros (codigo_empresa, aprovacao_ordem_compra, pesagem_recebimento) VALUES (1, 1, 0), (2, 1, 1);
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES ('tst_rf_conferente', 1);
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
VALUES (1, 1, 'Abate', 'M'), (2, 2, 'Abate', 'M');
INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (1, 1, 'Produtor');
INSERT INTO tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES (1, 1, 'Fazenda');
INSERT INTO tulka_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (1, 'Boi', 'M');
INSERT INTO tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1, 'Compra');
INSERT INTO tulka_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_proprietario, id_propriedade_rural, situacao)
VALUES (1, 1, 1, 1, 1, 'AP'), (2, 1, 1, 1, 1, 'AP'), (3, 2, 2, 1, 1, 'AP');
INSERT INTO tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, peso_liquido)
VALUES (31, 1, 30000, 12000, 18000), (32, 2, 0, 0, 0), (33, 3, 25000, 10000, 15000);
INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_pesagem_gado)
VALUES (11, 1, 31), (21, 2, 32), (22, 2, NULL), (41, 3, 33);
INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (111, 11, 1, 12), (211, 21, 1, 12);
INSERT INTO tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia) VALUES (900, 1, 1);
INSERT INTO tulka_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, numero_curral, quantidade)
VALUES (501, 111, 50, 8);
INSERT INTO tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, codigo_natureza_operacao)
VALUES (61, 1, 1);

-- The clerk closes his order's receipts through the routine.
SET SESSION AUTHORIZATION tst_rf_conferente;
CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1, 'F');
RESET SESSION AUTHORIZATION;

CREATE TEMP TABLE antes AS
SELECT (SELECT string_agg(format('%s', r), ' ' ORDER BY r.id_recebimento_gado) FROM tulka_pec.recebimento_gado r) AS recebimentos,
       (SELECT string_agg(format('%s', i), ' ' ORDER BY i.id_item_recebimento_gado) FROM tulka_pec.item_recebimento_gado i) AS itens,
       (SELECT string_agg(format('%s', c), ' ' ORDER BY c.id_lote_abate_curral) FROM tulka_pec.lote_abate_curral c) AS currais,
       (SELECT count(*) FROM tulka_pec.lote_abate_pesagem) AS pesagens,
       (SELECT string_agg(format('%s', p), ' ' ORDER BY p.id_pesagem_gado) FROM tulka_pec.pesagem_gado p) AS caminhoes,
       (SELECT string_agg(format('%s', o.situacao), ' ' ORDER BY o.id_ordem_compra_gado) FROM tulka_pec.ordem_compra_gado o) AS ordens,
       (SELECT count(*) FROM tulka_pec.nota_fiscal_produtor) AS notas,
       (SELECT count(*) FROM tulka_pec.recebimento_gado_assinatura) AS conferencias;

-- Each statement, run by the clerk on the closed order, is refused with its message.
DO $$
DECLARE
    c record;
    v_msg text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('UPDATE tulka_pec.recebimento_gado SET observacao = ''mudou'' WHERE id_recebimento_gado = 11',
         'O recebimento 11 está fechado e não pode ser alterado.'),
        -- the closing columns and the order's situation are not even granted to the clerk
        ('UPDATE tulka_pec.recebimento_gado SET data_fechamento = NULL, usuario_fechamento = NULL WHERE id_recebimento_gado = 11',
         'permission denied for table recebimento_gado'),
        ('UPDATE tulka_pec.ordem_compra_gado SET situacao = ''AP'' WHERE id_ordem_compra_gado = 1',
         'permission denied for table ordem_compra_gado'),
        ('DELETE FROM tulka_pec.recebimento_gado WHERE id_recebimento_gado = 11',
         'O recebimento 11 está fechado e não pode ser excluído.'),
        ('INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (12, 1)',
         'O recebimento da ordem de compra 1 está fechado: não é possível incluir recebimentos.'),
        ('DELETE FROM tulka_pec.item_recebimento_gado WHERE id_item_recebimento_gado = 111',
         'O recebimento 11 está fechado: seus itens, currais e pesagens não podem ser alterados.'),
        ('UPDATE tulka_pec.item_recebimento_gado SET quantidade = 40 WHERE id_item_recebimento_gado = 111',
         'O recebimento 11 está fechado: seus itens, currais e pesagens não podem ser alterados.'),
        ('INSERT INTO tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade) VALUES (11, 1, 5)',
         'O recebimento 11 está fechado: seus itens, currais e pesagens não podem ser alterados.'),
        ('UPDATE tulka_pec.lote_abate_curral SET quantidade = 12 WHERE id_lote_abate_curral = 501',
         'O recebimento 11 está fechado: seus itens, currais e pesagens não podem ser alterados.'),
        ('DELETE FROM tulka_pec.lote_abate_curral WHERE id_lote_abate_curral = 501',
         'O recebimento 11 está fechado: seus itens, currais e pesagens não podem ser alterados.'),
        ('INSERT INTO tulka_pec.lote_abate_pesagem (id_item_recebimento_gado, numero_curral, quantidade, peso, tipo_pesagem) VALUES (111, 50, 2, 900, ''V'')',
         'O recebimento 11 está fechado: seus itens, currais e pesagens não podem ser alterados.'),
        ('UPDATE tulka_pec.pesagem_gado SET tara = 11000, peso_liquido = 19000 WHERE id_pesagem_gado = 31',
         'O recebimento da ordem de compra 1 está fechado: suas pesagens de caminhão não podem ser alteradas.'),
        ('UPDATE tulka_pec.nota_fiscal_produtor SET valor_total = 1 WHERE id_nota_fiscal_produtor = 61',
         'O recebimento da ordem de compra 1 está fechado: suas notas fiscais de produtor não podem ser alteradas.'),
        ('INSERT INTO tulka_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade) VALUES (61, 1, 12)',
         'O recebimento da ordem de compra 1 está fechado: suas notas fiscais de produtor não podem ser alteradas.'),
        ('INSERT INTO tulka_pec.recebimento_gado_assinatura (id_ordem_compra_gado, documentacao_aceita) VALUES (1, 1)',
         'O recebimento da ordem de compra 1 está fechado: suas conferências de documentação não podem ser alteradas.')
      ) AS t(comando, esperado)
    LOOP
        SET SESSION AUTHORIZATION tst_rf_conferente;
        v_msg := NULL;
        BEGIN
            EXECUTE c.comando;
        EXCEPTION WHEN raise_exception OR insufficient_privilege THEN
            v_msg := SQLERRM;
        END;
        RESET SESSION AUTHORIZATION;
        IF v_msg IS NULL OR left(v_msg, length(c.esperado)) <> c.esperado THEN
            RAISE EXCEPTION E'%\n  got      "%"\n  expected "%..."', c.comando, v_msg, c.esperado;
        END IF;
    END LOOP;
END $$;

-- The clerk cannot pass for the closing routine's role, nor close another company's order.
DO $$
DECLARE
    v_recusado boolean;
    v_comando text;
BEGIN
    FOREACH v_comando IN ARRAY ARRAY[
        'SET ROLE tulka_fechamento',
        'CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(3, ''F'')'] LOOP
        SET SESSION AUTHORIZATION tst_rf_conferente;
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

-- Nothing of it changed; the slaughter side still links a closed receipt's pen to its lot.
DO $$
BEGIN
    IF EXISTS (SELECT recebimentos, itens, currais, pesagens, caminhoes, ordens, notas, conferencias FROM antes
               EXCEPT
               SELECT (SELECT string_agg(format('%s', r), ' ' ORDER BY r.id_recebimento_gado) FROM tulka_pec.recebimento_gado r),
                      (SELECT string_agg(format('%s', i), ' ' ORDER BY i.id_item_recebimento_gado) FROM tulka_pec.item_recebimento_gado i),
                      (SELECT string_agg(format('%s', c), ' ' ORDER BY c.id_lote_abate_curral) FROM tulka_pec.lote_abate_curral c),
                      (SELECT count(*) FROM tulka_pec.lote_abate_pesagem),
                      (SELECT string_agg(format('%s', p), ' ' ORDER BY p.id_pesagem_gado) FROM tulka_pec.pesagem_gado p),
                      (SELECT string_agg(format('%s', o.situacao), ' ' ORDER BY o.id_ordem_compra_gado) FROM tulka_pec.ordem_compra_gado o),
                      (SELECT count(*) FROM tulka_pec.nota_fiscal_produtor),
                      (SELECT count(*) FROM tulka_pec.recebimento_gado_assinatura)) THEN
        RAISE EXCEPTION 'a refused statement changed the closed order';
    END IF;
    UPDATE tulka_pec.lote_abate_curral SET id_lote_abate = 900, situacao = 'R' WHERE id_lote_abate_curral = 501;
END $$;

-- Reopened through the routine, the receipt is the clerk's to change again.
SET SESSION AUTHORIZATION tst_rf_conferente;
CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1, 'R');
UPDATE tulka_pec.recebimento_gado SET observacao = 'reaberto' WHERE id_recebimento_gado = 11;
RESET SESSION AUTHORIZATION;
DO $$
BEGIN
    IF (SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1) <> 'AP'
       OR (SELECT observacao FROM tulka_pec.recebimento_gado WHERE id_recebimento_gado = 11) <> 'reaberto' THEN
        RAISE EXCEPTION 'the reopened receipt could not be changed';
    END IF;
END $$;

-- Counts the server keeps ------------------------------------------------------------------------
CREATE FUNCTION pg_temp.recusado(p_comando text, p_esperado text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_msg text;
BEGIN
    BEGIN
        EXECUTE p_comando;
    EXCEPTION WHEN raise_exception OR check_violation THEN
        v_msg := SQLERRM;
    END;
    IF v_msg IS NULL OR strpos(v_msg, p_esperado) = 0 THEN
        RAISE EXCEPTION E'%\n  got      "%"\n  expected "%"', p_comando, v_msg, p_esperado;
    END IF;
END;
$$;

-- One row per item and pen; never more heads in the pens than the item holds (12, 8 in pen 50).
SELECT pg_temp.recusado('INSERT INTO tulka_pec.lote_abate_curral (id_item_recebimento_gado, numero_curral, quantidade) VALUES (111, 50, 1)',
                        'O curral 50 já está alocado neste item do recebimento');
SELECT pg_temp.recusado('INSERT INTO tulka_pec.lote_abate_curral (id_item_recebimento_gado, numero_curral, quantidade, quantidade_morto) VALUES (111, 51, 4, 1)',
                        'A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida! Item 111: 13 cabeça(s) nos currais e 12 recebida(s).');
SELECT pg_temp.recusado('UPDATE tulka_pec.lote_abate_curral SET numero_curral = 51, quantidade = 13 WHERE id_lote_abate_curral = 501',
                        'A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!');
SELECT pg_temp.recusado('UPDATE tulka_pec.item_recebimento_gado SET quantidade = 7 WHERE id_item_recebimento_gado = 111',
                        'A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!');
INSERT INTO tulka_pec.lote_abate_curral (id_item_recebimento_gado, numero_curral, quantidade) VALUES (111, 51, 4);

-- The item's count is the sum of its weighings, whoever writes them; 1 again without any.
DO $$
DECLARE
    v numeric;
BEGIN
    INSERT INTO tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade, peso, tipo_pesagem)
    VALUES (1, 211, 7, 10, 4000, 'V'), (2, 211, 8, 15, 6000, 'V');
    v := (SELECT quantidade FROM tulka_pec.item_recebimento_gado WHERE id_item_recebimento_gado = 211);
    IF v <> 25 THEN RAISE EXCEPTION 'two weighings of 10 and 15 left the item at %', v; END IF;
    UPDATE tulka_pec.lote_abate_pesagem SET quantidade = 12 WHERE id_lote_abate_pesagem = 2;
    DELETE FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = 1;
    v := (SELECT quantidade FROM tulka_pec.item_recebimento_gado WHERE id_item_recebimento_gado = 211);
    IF v <> 12 THEN RAISE EXCEPTION 'after a change and a reversal the item is at %', v; END IF;
    DELETE FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = 2;
    v := (SELECT quantidade FROM tulka_pec.item_recebimento_gado WHERE id_item_recebimento_gado = 211);
    IF v <> 1 THEN RAISE EXCEPTION 'without weighings the item is at %', v; END IF;
END $$;

-- A tare heavier than the gross is no net weight.
SELECT pg_temp.recusado('UPDATE tulka_pec.pesagem_gado SET tara = 31550, peso_liquido = -1550 WHERE id_pesagem_gado = 31',
                        'ck_pesagem_gado_liquido');

-- A deleted receipt takes the truck weighing recorded inside it (company 1); a weighing made
-- apart on the order stays for the order's weighing tab (company 2).
DELETE FROM tulka_pec.item_recebimento_gado WHERE id_recebimento_gado = 21;
DELETE FROM tulka_pec.recebimento_gado WHERE id_recebimento_gado IN (21, 41);
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM tulka_pec.pesagem_gado WHERE id_pesagem_gado = 32) THEN
        RAISE EXCEPTION 'the deleted receipt left its own truck weighing behind';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tulka_pec.pesagem_gado WHERE id_pesagem_gado = 33) THEN
        RAISE EXCEPTION 'a weighing made apart on the order went with a receipt';
    END IF;
END $$;

DROP ROLE tst_rf_conferente;
