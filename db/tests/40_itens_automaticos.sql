-- Automatic items: receipt items from the order's items (what is still to be
-- received), invoice items from the received items (the invoice's total spread
-- over them), both keyed from their sequences and never doubled.

INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Empresa', 'MT');
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (1, 1, 'Abate', 'M');
INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (1, 1, 'Produtor');
INSERT INTO tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES (1, 1, 'Fazenda');
INSERT INTO tulka_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (1, 'Boi', 'M'), (2, 'Vaca', 'F'), (3, 'Novilha', 'F');
INSERT INTO tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao)
VALUES (1, 1, 1, 'AP'), (2, 1, 1, 'AP'), (3, 1, 1, 'AP');
-- Order 1 bought 10 + 2 oxen (two lines of one species) and 5 cows; order 3 has no items.
INSERT INTO tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade)
VALUES (1, 1, 10), (1, 2, 5), (1, 1, 2), (2, 3, 4);
-- Receipt 14 closed earlier, written as it stands (only the routine closes receipts otherwise).
CALL tulka_pec.regras_recebimento(false);
INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_fechamento) VALUES
    (11, 1, NULL), (12, 1, NULL), (13, 1, NULL), (14, 1, LOCALTIMESTAMP(0)), (21, 2, NULL), (31, 3, NULL);
CALL tulka_pec.regras_recebimento(true);

-- Receipt items ---------------------------------------------------------------------
CREATE FUNCTION pg_temp.itens_recebimento(p_recebimento numeric) RETURNS text LANGUAGE sql AS $$
    SELECT coalesce(string_agg(id_especie_gado || ':' || quantidade, ' ' ORDER BY id_especie_gado), '')
      FROM tulka_pec.item_recebimento_gado WHERE id_recebimento_gado = p_recebimento
$$;

DO $$
DECLARE
    v_seq bigint := nextval('tulka_pec.sq_item_recebimento_gado');
BEGIN
    -- as the receipt editor calls it, with the parameter names
    CALL pkg_item_recebimento_gado.inserir_itens_automatico(p_id_ordem_compra_gado => 1, p_id_recebimento_gado => 11);
    IF pg_temp.itens_recebimento(11) <> '1:12 2:5' THEN
        RAISE EXCEPTION 'receipt 11 got items "%", expected "1:12 2:5"', pg_temp.itens_recebimento(11);
    END IF;
    IF EXISTS (SELECT 1 FROM tulka_pec.item_recebimento_gado
                WHERE id_recebimento_gado = 11 AND (id_item_recebimento_gado <= v_seq
                   OR id_item_recebimento_gado > currval('tulka_pec.sq_item_recebimento_gado'))) THEN
        RAISE EXCEPTION 'receipt items are not keyed from tulka_pec.sq_item_recebimento_gado';
    END IF;

    -- a second call does not double them
    CALL pkg_item_recebimento_gado.inserir_itens_automatico(1, 11);
    IF pg_temp.itens_recebimento(11) <> '1:12 2:5' THEN
        RAISE EXCEPTION 'a second call changed receipt 11 to "%"', pg_temp.itens_recebimento(11);
    END IF;

    -- the first truck brought only 7 oxen: the next receipt gets what is missing
    UPDATE tulka_pec.item_recebimento_gado SET quantidade = 7 WHERE id_recebimento_gado = 11 AND id_especie_gado = 1;
    CALL pkg_item_recebimento_gado.inserir_itens_automatico(1, 12);
    IF pg_temp.itens_recebimento(12) <> '1:5' THEN
        RAISE EXCEPTION 'receipt 12 got "%", expected the 5 missing oxen', pg_temp.itens_recebimento(12);
    END IF;

    -- nothing left to receive, or nothing bought: no items, no error
    CALL pkg_item_recebimento_gado.inserir_itens_automatico(1, 13);
    CALL pkg_item_recebimento_gado.inserir_itens_automatico(3, 31);
    IF pg_temp.itens_recebimento(13) <> '' OR pg_temp.itens_recebimento(31) <> '' THEN
        RAISE EXCEPTION 'items made where nothing was left to receive';
    END IF;
END $$;

DO $$
DECLARE
    c record;
    v_msg text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        (1::numeric, 14::numeric, 'Recebimento 14 está fechado; não é possível incluir itens.'),
        (1, 21, 'Recebimento 21 não pertence à Ordem de Compra 1.'),
        (1, 999, 'Recebimento 999 não encontrado.'),
        (NULL, 11, 'Recebimento 11 não pertence à Ordem de Compra (nula).')
      ) AS t(ordem, recebimento, esperado)
    LOOP
        v_msg := NULL;
        BEGIN
            CALL pkg_item_recebimento_gado.inserir_itens_automatico(c.ordem, c.recebimento);
        EXCEPTION WHEN raise_exception THEN
            v_msg := SQLERRM;
        END;
        IF v_msg IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION E'order %, receipt %: got "%", expected "%"', c.ordem, c.recebimento, v_msg, c.esperado;
        END IF;
    END LOOP;
END $$;

-- Invoice items ---------------------------------------------------------------------
INSERT INTO tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado, valor_total) VALUES
    (101, 1, 11, 1000.00),   -- receipt 11: 7 oxen, 5 cows
    (102, 1, NULL, 100.00),  -- every receipt of order 1: 12 oxen, 5 cows
    (103, 3, NULL, 500.00),  -- order without received animals
    (104, 1, NULL, 100.00);
INSERT INTO tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade) VALUES (13, 3, 1);

CREATE FUNCTION pg_temp.itens_nota(p_nota numeric) RETURNS text LANGUAGE sql AS $$
    SELECT coalesce(string_agg(id_especie_gado || ':' || quantidade || ':' || valor, ' ' ORDER BY id_especie_gado), '')
      FROM tulka_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = p_nota
$$;

DO $$
DECLARE
    c record;
    v_seq bigint := nextval('tulka_pec.sq_item_nota_fiscal_produtor');
BEGIN
    CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(p_id_recebimento_gado => 11, p_id_nota_fiscal_produtor => 101);
    -- receipt 0 (the editor's "no receipt"): the invoice's own receipt, else all of the order's
    CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(0, 102);
    CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(NULL, 104);
    CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(11, 101);  -- not doubled
    FOR c IN SELECT * FROM (VALUES
        (101, '1:7:583.33 2:5:416.67'),
        (102, '1:12:66.67 2:5:27.78 3:1:5.55'),
        (104, '1:12:66.67 2:5:27.78 3:1:5.55')
      ) AS t(nota, esperado)
    LOOP
        IF pg_temp.itens_nota(c.nota) <> c.esperado THEN
            RAISE EXCEPTION 'invoice % got items "%", expected "%"', c.nota, pg_temp.itens_nota(c.nota), c.esperado;
        END IF;
        IF (SELECT sum(valor) FROM tulka_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = c.nota)
           <> (SELECT valor_total FROM tulka_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = c.nota) THEN
            RAISE EXCEPTION 'the items of invoice % do not add up to its total', c.nota;
        END IF;
    END LOOP;
    IF EXISTS (SELECT 1 FROM tulka_pec.item_nota_fiscal_produtor WHERE id_item_nota_fiscal_produtor <= v_seq) THEN
        RAISE EXCEPTION 'invoice items are not keyed from tulka_pec.sq_item_nota_fiscal_produtor';
    END IF;
END $$;

DO $$
DECLARE
    c record;
    v_msg text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        (31::numeric, 103::numeric, 'Não há animais recebidos para gerar os itens da nota fiscal 103.'),
        (21, 103, 'Recebimento 21 não encontrado na Ordem de Compra 3 da nota fiscal.'),
        (11, 999, 'Nota fiscal de produtor 999 não encontrada.')
      ) AS t(recebimento, nota, esperado)
    LOOP
        v_msg := NULL;
        BEGIN
            CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(c.recebimento, c.nota);
        EXCEPTION WHEN raise_exception THEN
            v_msg := SQLERRM;
        END;
        IF v_msg IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION E'receipt %, invoice %: got "%", expected "%"', c.recebimento, c.nota, v_msg, c.esperado;
        END IF;
    END LOOP;
    IF pg_temp.itens_nota(103) <> '' THEN
        RAISE EXCEPTION 'a refused call left items on invoice 103';
    END IF;
END $$;
