-- Pen weighings find their pen: a weighing adds its heads to the pen row of its
-- item and pen number (made on the first weighing), by condition; changing or
-- reversing a weighing takes them back; an emptied, unscheduled pen row goes.

INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Um', 'MT');
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (1, 1, 'Abate', 'M');
INSERT INTO tulka_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (1, 'Boi', 'M');
INSERT INTO tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, rastreado)
VALUES (1, 1, 1, 'AP', 1), (2, 1, 1, 'AP', NULL);
INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (10, 1), (20, 2);
INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (100, 10, 1, 30), (200, 20, 1, 5);
INSERT INTO tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia) VALUES (1000, 1, 1);

-- The pens of an item as "pen:live/dead/rejected/emergency:situation:traced", by pen number.
CREATE FUNCTION pg_temp.currais(p_item numeric) RETURNS text LANGUAGE sql AS $$
    SELECT coalesce(string_agg(format('%s:%s/%s/%s/%s:%s:%s', numero_curral, quantidade, quantidade_morto,
                                      quantidade_rejeitado, quantidade_emergencia, situacao, rastreado),
                               ' ' ORDER BY numero_curral), '')
      FROM tulka_pec.lote_abate_curral WHERE id_item_recebimento_gado = p_item
$$;

CREATE FUNCTION pg_temp.confere(p_passo text, p_item numeric, p_esperado text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF pg_temp.currais(p_item) IS DISTINCT FROM p_esperado THEN
        RAISE EXCEPTION E'%:\n  pens     "%"\n  expected "%"', p_passo, pg_temp.currais(p_item), p_esperado;
    END IF;
    IF EXISTS (SELECT 1 FROM tulka_pec.lote_abate_pesagem p
                LEFT JOIN tulka_pec.lote_abate_curral c USING (id_lote_abate_curral)
                WHERE c.id_lote_abate_curral IS NULL
                   OR c.numero_curral IS DISTINCT FROM p.numero_curral
                   OR c.id_item_recebimento_gado <> p.id_item_recebimento_gado) THEN
        RAISE EXCEPTION '%: a weighing points to a pen row of another pen or item', p_passo;
    END IF;
END;
$$;

-- Weighings as the pen weighing window inserts them (no pen row given).
INSERT INTO tulka_pec.lote_abate_pesagem
       (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade, peso, tara, manual, tipo_pesagem, usuario_criacao)
VALUES (nextval('tulka_pec.sq_lote_abate_pesagem'), 100, 5, 10, 4800.5, 350, 0, 'V', 'balanceiro'),
       (nextval('tulka_pec.sq_lote_abate_pesagem'), 100, 5, 12, 5710.0, 350, 0, 'V', 'balanceiro'),
       (nextval('tulka_pec.sq_lote_abate_pesagem'), 100, 5, 1, 40.0, 0, 1, 'M', 'balanceiro'),
       (nextval('tulka_pec.sq_lote_abate_pesagem'), 100, 6, 2, 900.0, 0, 1, 'R', 'balanceiro'),
       (nextval('tulka_pec.sq_lote_abate_pesagem'), 100, 6, 1, 450.0, 0, 1, 'E', 'balanceiro'),
       (nextval('tulka_pec.sq_lote_abate_pesagem'), 200, 5, 4, 1900.0, 0, 0, 'V', 'balanceiro');
SELECT pg_temp.confere('after the weighings', 100, '5:22/1/0/0:C:1 6:0/0/2/1:C:1');
-- the other order is not traced: its new pen starts with 0
SELECT pg_temp.confere('other item', 200, '5:4/0/0/0:C:0');

-- Quantity of a weighing changed: the pen follows.
UPDATE tulka_pec.lote_abate_pesagem SET quantidade = 8 WHERE id_item_recebimento_gado = 100 AND quantidade = 10;
SELECT pg_temp.confere('quantity 10 -> 8', 100, '5:20/1/0/0:C:1 6:0/0/2/1:C:1');

-- Condition changed from live to rejected.
UPDATE tulka_pec.lote_abate_pesagem SET tipo_pesagem = 'R' WHERE id_item_recebimento_gado = 100 AND quantidade = 8;
SELECT pg_temp.confere('live -> rejected', 100, '5:12/1/8/0:C:1 6:0/0/2/1:C:1');

-- A weighing moved to another pen; pen 6 empties and goes.
UPDATE tulka_pec.lote_abate_pesagem SET numero_curral = 7 WHERE id_item_recebimento_gado = 100 AND numero_curral = 6;
SELECT pg_temp.confere('pen 6 -> 7', 100, '5:12/1/8/0:C:1 7:0/0/2/1:C:1');

-- The weight alone changed: the pen is not touched.
UPDATE tulka_pec.lote_abate_pesagem SET peso = 4000 WHERE id_item_recebimento_gado = 100 AND numero_curral = 5;
SELECT pg_temp.confere('weight changed', 100, '5:12/1/8/0:C:1 7:0/0/2/1:C:1');

-- Reversing the last weighings, newest first.
DELETE FROM tulka_pec.lote_abate_pesagem
 WHERE id_lote_abate_pesagem = (SELECT max(id_lote_abate_pesagem) FROM tulka_pec.lote_abate_pesagem WHERE id_item_recebimento_gado = 100);
DELETE FROM tulka_pec.lote_abate_pesagem
 WHERE id_lote_abate_pesagem = (SELECT max(id_lote_abate_pesagem) FROM tulka_pec.lote_abate_pesagem WHERE id_item_recebimento_gado = 100);
SELECT pg_temp.confere('pen 7 reversed', 100, '5:12/1/8/0:C:1');

-- A pen already in the slaughter schedule stays even when emptied.
UPDATE tulka_pec.lote_abate_curral SET id_lote_abate = 1000 WHERE id_item_recebimento_gado = 100 AND numero_curral = 5;
DELETE FROM tulka_pec.lote_abate_pesagem WHERE id_item_recebimento_gado = 100;
SELECT pg_temp.confere('all reversed', 100, '5:0/0/0/0:C:1');

-- A weighing that names its pen row goes to that row.
INSERT INTO tulka_pec.lote_abate_pesagem
       (id_lote_abate_curral, id_item_recebimento_gado, numero_curral, quantidade, peso, tipo_pesagem)
SELECT id_lote_abate_curral, 100, 5, 3, 1500, 'V' FROM tulka_pec.lote_abate_curral WHERE id_item_recebimento_gado = 100;
SELECT pg_temp.confere('named pen row', 100, '5:3/0/0/0:C:1');

-- A weighing of an unknown item is refused and leaves nothing behind.
DO $$
BEGIN
    INSERT INTO tulka_pec.lote_abate_pesagem (id_item_recebimento_gado, numero_curral, quantidade, peso, tipo_pesagem)
    VALUES (999, 1, 1, 100, 'V');
    RAISE EXCEPTION 'a weighing of an unknown item was accepted';
EXCEPTION WHEN raise_exception THEN
    IF SQLERRM <> 'Item de recebimento 999 não encontrado.' THEN RAISE; END IF;
END $$;
