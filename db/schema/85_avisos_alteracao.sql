-- Live screens: every committed change of what the board and an order's detail show
-- announces its order to the workstations that follow the order's company.
--
--   channel  tulka_ordem_<codigo_empresa>   (one per company: a session listens only to
--                                            the companies it may work for)
--   payload  the order's id_ordem_compra_gado, as text
--
-- NOTIFY is sent on commit only (a rolled-back change announces nothing), and identical
-- notifications of one transaction reach the listeners once: a receipt saved with its
-- items, weighings and pens gives one notification per order, however many rows it wrote.
-- The triggers are per statement over the statement's changed rows, so a bulk change costs
-- one pass, not one notification call per row.
--
-- A bulk load that nobody watches (the history generator) may set tulka.avisos to 'off'
-- in its own transaction; it only silences that transaction's announcements.

CREATE FUNCTION tulka_pec.avisa_ordens(p_ordens numeric[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    IF coalesce(current_setting('tulka.avisos', true), '') = 'off' OR p_ordens IS NULL THEN
        RETURN;
    END IF;
    FOR r IN SELECT DISTINCT o.codigo_empresa, o.id_ordem_compra_gado
               FROM tulka_pec.ordem_compra_gado o
              WHERE o.id_ordem_compra_gado = ANY (p_ordens)
    LOOP
        PERFORM pg_notify('tulka_ordem_' || r.codigo_empresa::text, r.id_ordem_compra_gado::text);
    END LOOP;
END $$;

-- The trigger's argument names how a changed row leads to its order: the column that holds
-- the order, the receipt, the receipt item or the producer invoice.
CREATE FUNCTION tulka_pec.tr_avisa_alteracao()
RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_coluna text := TG_ARGV[0];
    v_chaves numeric[] := '{}';
    v_ordens numeric[];
BEGIN
    IF coalesce(current_setting('tulka.avisos', true), '') = 'off' THEN
        RETURN NULL;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_chaves := v_chaves || ARRAY(SELECT DISTINCT (to_jsonb(n) ->> v_coluna)::numeric FROM novos n);
    END IF;
    IF TG_OP <> 'INSERT' THEN
        v_chaves := v_chaves || ARRAY(SELECT DISTINCT (to_jsonb(a) ->> v_coluna)::numeric FROM antigos a);
    END IF;
    IF TG_TABLE_NAME = 'ordem_compra_gado' AND TG_OP = 'DELETE' THEN
        -- The orders are gone: their company comes with the deleted rows.
        PERFORM pg_notify('tulka_ordem_' || x.codigo_empresa::text, x.id_ordem_compra_gado::text)
           FROM (SELECT DISTINCT codigo_empresa, id_ordem_compra_gado FROM antigos) x;
        RETURN NULL;
    END IF;
    v_ordens := CASE v_coluna
        WHEN 'id_ordem_compra_gado' THEN v_chaves
        WHEN 'id_recebimento_gado' THEN ARRAY(
            SELECT r.id_ordem_compra_gado FROM tulka_pec.recebimento_gado r
             WHERE r.id_recebimento_gado = ANY (v_chaves))
        WHEN 'id_item_recebimento_gado' THEN ARRAY(
            SELECT r.id_ordem_compra_gado
              FROM tulka_pec.item_recebimento_gado i
              JOIN tulka_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
             WHERE i.id_item_recebimento_gado = ANY (v_chaves))
        WHEN 'id_nota_fiscal_produtor' THEN ARRAY(
            SELECT n.id_ordem_compra_gado FROM tulka_pec.nota_fiscal_produtor n
             WHERE n.id_nota_fiscal_produtor = ANY (v_chaves))
    END;
    PERFORM tulka_pec.avisa_ordens(v_ordens);
    RETURN NULL;
END $$;

-- Three triggers per table: a trigger with transition tables answers one kind of change.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES
        ('ordem_compra_gado', 'id_ordem_compra_gado'),
        ('pesagem_gado', 'id_ordem_compra_gado'),
        ('recebimento_gado', 'id_ordem_compra_gado'),
        ('recebimento_gado_assinatura', 'id_ordem_compra_gado'),
        ('lote_abate', 'id_ordem_compra_gado'),
        ('nota_fiscal_produtor', 'id_ordem_compra_gado'),
        ('item_recebimento_gado', 'id_recebimento_gado'),
        ('lote_abate_curral', 'id_item_recebimento_gado'),
        ('lote_abate_pesagem', 'id_item_recebimento_gado'),
        ('item_nota_fiscal_produtor', 'id_nota_fiscal_produtor'),
        ('atestado_sanitario', 'id_nota_fiscal_produtor')) AS v(tabela, coluna)
    LOOP
        EXECUTE format('CREATE TRIGGER tr_avisa_inclusao AFTER INSERT ON tulka_pec.%I'
                       ' REFERENCING NEW TABLE AS novos FOR EACH STATEMENT'
                       ' EXECUTE FUNCTION tulka_pec.tr_avisa_alteracao(%L)', t.tabela, t.coluna);
        EXECUTE format('CREATE TRIGGER tr_avisa_alteracao AFTER UPDATE ON tulka_pec.%I'
                       ' REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT'
                       ' EXECUTE FUNCTION tulka_pec.tr_avisa_alteracao(%L)', t.tabela, t.coluna);
        EXECUTE format('CREATE TRIGGER tr_avisa_exclusao AFTER DELETE ON tulka_pec.%I'
                       ' REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT'
                       ' EXECUTE FUNCTION tulka_pec.tr_avisa_alteracao(%L)', t.tabela, t.coluna);
    END LOOP;
END $$;
