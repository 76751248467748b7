-- Livestock routines: order situation texts and slaughter-lot sequences,
-- property distances, closing and reopening of an order's receipts, automatic
-- receipt and invoice items, and the allocation of pen weighings to pens.

-- Purchase orders -------------------------------------------------------------------

CREATE FUNCTION pkg_ordem_compra_gado.descricao_situacao(p_situacao text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE upper(btrim(p_situacao))
             WHEN 'FE' THEN 'Fechada'
             WHEN 'AP' THEN 'Aprovada'
             WHEN 'RE' THEN 'Recebida'
             WHEN 'AB' THEN 'Aberta'
             WHEN 'CA' THEN 'Cancelada'
             WHEN 'PE' THEN 'Pendente de Aprovação'
             ELSE CASE WHEN btrim(p_situacao) <> '' THEN 'Situação ' || btrim(p_situacao) || ' desconhecida' END
           END
$$;

-- The slaughter sequences of the order's lots, ascending and separated by
-- ", " (for example '3, 5'); Null when the order has no sequenced lot.
-- Read with the caller's rights: the lots' row-level security keeps those of the user's
-- companies (another company's order has none for him).
CREATE FUNCTION pkg_ordem_compra_gado.lotes(p_id_ordem_compra_gado numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT string_agg(s.sequencia::text, ', ' ORDER BY s.sequencia)
      FROM (SELECT DISTINCT l.sequencia
              FROM tulka_pec.lote_abate l
             WHERE l.id_ordem_compra_gado = p_id_ordem_compra_gado
               AND l.sequencia IS NOT NULL) s
$$;

-- Distance in km from a property to a company's plant: 'T' by dirt road
-- (terra), 'A' by asphalt. Null when the distance is not registered.
CREATE FUNCTION pkg_propriedade_rural_distanc.distancia_propriedade_rural(
    p_id_propriedade_rural numeric, p_codigo_empresa numeric, p_tipo text) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
    v_tipo text := upper(btrim(p_tipo));
BEGIN
    IF v_tipo IS NULL OR v_tipo NOT IN ('T', 'A') THEN
        RAISE EXCEPTION 'Tipo de distância inválido: "%". Use T (terra) ou A (asfalto).', p_tipo;
    END IF;
    RETURN (SELECT CASE v_tipo WHEN 'T' THEN d.distancia_terra ELSE d.distancia_asfalto END
              FROM tulka_pec.propriedade_rural_distancia d
             WHERE d.id_propriedade_rural = p_id_propriedade_rural
               AND d.codigo_empresa = p_codigo_empresa);
END;
$$;

-- Closing and reopening the receipts of an order ---------------------------------------
-- 'F' closes every open receipt of the order (closing date and user) and makes
-- the order received (RE). 'R' reopens them all and returns the order to the
-- situation it is received in: AP where the company approves orders, else FE.
-- Receipts that came in through the integration API cannot be reopened, nor can
-- those of an order whose settlement with the producer is closed.
-- It is the only way a receipt is closed or reopened and a closed order changes: it
-- runs as tulka_fechamento, the role the receiving rules let through (75_regras_recebimento.sql),
-- for a user who may work for the order's company (checked first, against the order as it is
-- stored: under the company rule another company's order would only look missing). The
-- closing user is the session's login, whatever the client.
CREATE PROCEDURE pkg_recebimento_gado.fechar_reabrir_recebimento_oc(
    p_id_ordem_compra_gado numeric, p_operacao text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_operacao   text := upper(btrim(p_operacao));
    v_situacao   text;
    v_empresa    numeric;
    v_aprovacao  numeric;
BEGIN
    IF v_operacao IS NULL OR v_operacao NOT IN ('F', 'R') THEN
        RAISE EXCEPTION 'Operação inválida: "%". Use F para fechar ou R para reabrir o recebimento.', p_operacao;
    END IF;
    PERFORM tulka.exige_empresa_ordem(p_id_ordem_compra_gado);

    SELECT o.situacao, o.codigo_empresa INTO v_situacao, v_empresa
      FROM tulka_pec.ordem_compra_gado o
     WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de Compra % não encontrada.', coalesce(p_id_ordem_compra_gado::text, '(nula)');
    END IF;
    v_aprovacao := coalesce((SELECT p.aprovacao_ordem_compra FROM tulka_pec.parametros p
                              WHERE p.codigo_empresa = v_empresa), 0);

    IF v_operacao = 'F' THEN
        IF NOT (v_situacao = 'RE' OR (v_aprovacao = 1 AND v_situacao = 'AP')
                OR (v_aprovacao <> 1 AND v_situacao = 'FE')) THEN
            RAISE EXCEPTION 'Ordem de Compra % na situação "%" não pode ter o recebimento fechado.',
                p_id_ordem_compra_gado, coalesce(pkg_ordem_compra_gado.descricao_situacao(v_situacao), v_situacao);
        END IF;
        IF NOT EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r
                        WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado) THEN
            RAISE EXCEPTION 'Ordem de Compra % não possui recebimentos para fechar.', p_id_ordem_compra_gado;
        END IF;
        UPDATE tulka_pec.recebimento_gado
           SET data_fechamento = LOCALTIMESTAMP(0),
               usuario_fechamento = session_user
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado
           AND data_fechamento IS NULL;
        UPDATE tulka_pec.ordem_compra_gado
           SET situacao = 'RE'
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado
           AND situacao <> 'RE';
    ELSE
        IF v_situacao NOT IN ('RE', 'AP', 'FE') THEN
            RAISE EXCEPTION 'Ordem de Compra % na situação "%" não pode ter o recebimento reaberto.',
                p_id_ordem_compra_gado, coalesce(pkg_ordem_compra_gado.descricao_situacao(v_situacao), v_situacao);
        END IF;
        IF EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r
                    WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado
                      AND r.id_recebimento_gado_integra IS NOT NULL) THEN
            RAISE EXCEPTION 'Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.';
        END IF;
        IF EXISTS (SELECT 1 FROM tulka_pec.acerto a
                    WHERE a.id_ordem_compra_gado = p_id_ordem_compra_gado
                      AND a.encerrado = 1 AND coalesce(a.cancelado, 0) <> 1) THEN
            RAISE EXCEPTION 'Atenção! Não é possível reabrir o Recebimento pois a Ordem de Compra % já possui acerto encerrado.',
                p_id_ordem_compra_gado;
        END IF;
        UPDATE tulka_pec.recebimento_gado
           SET data_fechamento = NULL,
               usuario_fechamento = NULL
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado
           AND (data_fechamento IS NOT NULL OR usuario_fechamento IS NOT NULL);
        IF v_situacao = 'RE' THEN
            UPDATE tulka_pec.ordem_compra_gado
               SET situacao = CASE WHEN v_aprovacao = 1 THEN 'AP' ELSE 'FE' END
             WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
        END IF;
    END IF;
END;
$$;

-- Automatic items ----------------------------------------------------------------------

-- Receipt items from the order's items: one per species, with the head still to
-- receive (bought minus what the order's other receipts already hold). Nothing
-- happens when the receipt already has items or nothing is left to receive.
-- One receipt of an order at a time: the order is locked first, so a second receipt
-- saved at the same moment counts the items of the first one once it is stored.
CREATE PROCEDURE pkg_item_recebimento_gado.inserir_itens_automatico(
    p_id_ordem_compra_gado numeric, p_id_recebimento_gado numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_ordem       numeric;
    v_fechamento  timestamp;
BEGIN
    PERFORM tulka.exige_empresa_ordem(p_id_ordem_compra_gado);
    PERFORM 1 FROM tulka_pec.ordem_compra_gado o
     WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado
       FOR NO KEY UPDATE;
    SELECT r.id_ordem_compra_gado, r.data_fechamento INTO v_ordem, v_fechamento
      FROM tulka_pec.recebimento_gado r
     WHERE r.id_recebimento_gado = p_id_recebimento_gado
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Recebimento % não encontrado.', coalesce(p_id_recebimento_gado::text, '(nulo)');
    END IF;
    IF v_ordem IS DISTINCT FROM p_id_ordem_compra_gado THEN
        RAISE EXCEPTION 'Recebimento % não pertence à Ordem de Compra %.', p_id_recebimento_gado,
            coalesce(p_id_ordem_compra_gado::text, '(nula)');
    END IF;
    IF v_fechamento IS NOT NULL THEN
        RAISE EXCEPTION 'Recebimento % está fechado; não é possível incluir itens.', p_id_recebimento_gado;
    END IF;
    IF EXISTS (SELECT 1 FROM tulka_pec.item_recebimento_gado i
                WHERE i.id_recebimento_gado = p_id_recebimento_gado) THEN
        RETURN;
    END IF;

    INSERT INTO tulka_pec.item_recebimento_gado
           (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade, id_raca)
    SELECT nextval('tulka_pec.sq_item_recebimento_gado'), p_id_recebimento_gado, c.id_especie_gado,
           c.comprado - coalesce(rec.recebido, 0), NULL
      FROM (SELECT io.id_especie_gado, sum(io.quantidade) AS comprado
              FROM tulka_pec.item_ordem_compra_gado io
             WHERE io.id_ordem_compra_gado = p_id_ordem_compra_gado
             GROUP BY io.id_especie_gado) c
      LEFT JOIN (SELECT i.id_especie_gado, sum(i.quantidade) AS recebido
                   FROM tulka_pec.recebimento_gado r
                   JOIN tulka_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
                  WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado
                    AND r.id_recebimento_gado <> p_id_recebimento_gado
                  GROUP BY i.id_especie_gado) rec ON rec.id_especie_gado = c.id_especie_gado
     WHERE c.comprado - coalesce(rec.recebido, 0) > 0
     ORDER BY c.id_especie_gado;
END;
$$;

-- Invoice items from the received items: one per species with the head count of
-- the receipt, the invoice's total spread over them by head (cents rounded, the
-- rest on the last item, so the items add up to the invoice). A receipt of 0 or
-- Null takes the invoice's own receipt, or else every receipt of its order.
-- Nothing happens when the invoice already has items.
CREATE PROCEDURE pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(
    p_id_recebimento_gado numeric, p_id_nota_fiscal_produtor numeric)
LANGUAGE plpgsql
AS $$
DECLARE
    v_ordem        numeric;
    v_recebimento  numeric;
    v_total        numeric;
    v_itens        bigint;
BEGIN
    SELECT n.id_ordem_compra_gado, n.id_recebimento_gado, coalesce(n.valor_total, 0)
      INTO v_ordem, v_recebimento, v_total
      FROM tulka_pec.nota_fiscal_produtor n
     WHERE n.id_nota_fiscal_produtor = p_id_nota_fiscal_produtor
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Nota fiscal de produtor % não encontrada.', coalesce(p_id_nota_fiscal_produtor::text, '(nula)');
    END IF;
    IF nullif(p_id_recebimento_gado, 0) IS NOT NULL THEN
        v_recebimento := p_id_recebimento_gado;
        IF NOT EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r
                        WHERE r.id_recebimento_gado = v_recebimento AND r.id_ordem_compra_gado = v_ordem) THEN
            RAISE EXCEPTION 'Recebimento % não encontrado na Ordem de Compra % da nota fiscal.', v_recebimento, v_ordem;
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM tulka_pec.item_nota_fiscal_produtor i
                WHERE i.id_nota_fiscal_produtor = p_id_nota_fiscal_produtor) THEN
        RETURN;
    END IF;

    INSERT INTO tulka_pec.item_nota_fiscal_produtor
           (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor,
            observacao, base_calculo_icms, aliquota_icms, valor_icms)
    WITH recebido AS (
        SELECT row_number() OVER (ORDER BY i.id_especie_gado) AS ordem,
               i.id_especie_gado, sum(i.quantidade) AS quantidade
          FROM tulka_pec.recebimento_gado r
          JOIN tulka_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
         WHERE r.id_ordem_compra_gado = v_ordem
           AND (v_recebimento IS NULL OR r.id_recebimento_gado = v_recebimento)
         GROUP BY i.id_especie_gado
        HAVING sum(i.quantidade) > 0),
    total AS (
        SELECT sum(quantidade) AS cabecas, max(ordem) AS ultimo FROM recebido)
    SELECT nextval('tulka_pec.sq_item_nota_fiscal_produtor'), p_id_nota_fiscal_produtor, t.id_especie_gado,
           t.quantidade,
           CASE WHEN t.ordem = total.ultimo
                THEN v_total - coalesce(sum(round(v_total * t.quantidade / total.cabecas, 2))
                                        OVER (ORDER BY t.ordem ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
                ELSE round(v_total * t.quantidade / total.cabecas, 2)
           END,
           NULL, 0, 0, 0
      FROM recebido t CROSS JOIN total
     ORDER BY t.ordem;
    GET DIAGNOSTICS v_itens = ROW_COUNT;
    IF v_itens = 0 THEN
        RAISE EXCEPTION 'Não há animais recebidos para gerar os itens da nota fiscal %.', p_id_nota_fiscal_produtor;
    END IF;
END;
$$;

-- Pen weighings find their pen --------------------------------------------------------------
-- Every weighing of a receipt item goes to the pen row of that item
-- and pen number (created the first time, like a new pen row of the receiving
-- window); its head count is added to the pen's live, dead, rejected or
-- emergency count by the weighing's type. Changing or reversing a weighing
-- takes its heads back out; a pen row left empty by that, not yet in a slaughter
-- lot and without weighings, goes away. The item's head count is the sum of its
-- weighings (1 while it has none), kept here in the same transaction: heads are
-- added to the item before they reach a pen and taken from the pen before they
-- leave the item, so the pens never hold more than the item at any step.

CREATE FUNCTION tulka_pec.ajusta_curral_pesagem(
    p_id_lote_abate_curral numeric, p_tipo_pesagem text, p_quantidade numeric) RETURNS void
LANGUAGE sql
AS $$
    UPDATE tulka_pec.lote_abate_curral c
       SET quantidade            = greatest(0, c.quantidade + CASE WHEN p_tipo_pesagem = 'V' THEN p_quantidade ELSE 0 END),
           quantidade_morto      = greatest(0, c.quantidade_morto + CASE WHEN p_tipo_pesagem = 'M' THEN p_quantidade ELSE 0 END),
           quantidade_rejeitado  = greatest(0, c.quantidade_rejeitado + CASE WHEN p_tipo_pesagem = 'R' THEN p_quantidade ELSE 0 END),
           quantidade_emergencia = greatest(0, c.quantidade_emergencia + CASE WHEN p_tipo_pesagem = 'E' THEN p_quantidade ELSE 0 END)
     WHERE c.id_lote_abate_curral = p_id_lote_abate_curral
$$;

CREATE FUNCTION tulka_pec.curral_da_pesagem(p_id_item_recebimento_gado numeric, p_numero_curral numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    v_curral     numeric;
    v_rastreado  numeric;
BEGIN
    -- One allocation at a time per item, so two weighings of one new pen share its row.
    SELECT coalesce(o.rastreado, 0) INTO v_rastreado
      FROM tulka_pec.item_recebimento_gado i
      JOIN tulka_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
      JOIN tulka_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = r.id_ordem_compra_gado
     WHERE i.id_item_recebimento_gado = p_id_item_recebimento_gado
       FOR NO KEY UPDATE OF i;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Item de recebimento % não encontrado.', coalesce(p_id_item_recebimento_gado::text, '(nulo)');
    END IF;

    SELECT c.id_lote_abate_curral INTO v_curral
      FROM tulka_pec.lote_abate_curral c
     WHERE c.id_item_recebimento_gado = p_id_item_recebimento_gado
       AND c.numero_curral IS NOT DISTINCT FROM p_numero_curral
     ORDER BY c.id_lote_abate_curral
     LIMIT 1;
    IF v_curral IS NULL THEN
        v_curral := nextval('tulka_pec.sq_lote_abate_curral');
        INSERT INTO tulka_pec.lote_abate_curral
               (id_lote_abate_curral, id_item_recebimento_gado, numero_curral, quantidade, quantidade_morto,
                quantidade_rejeitado, quantidade_emergencia, situacao, rastreado)
        VALUES (v_curral, p_id_item_recebimento_gado, p_numero_curral, 0, 0, 0, 0, 'C', v_rastreado);
    END IF;
    RETURN v_curral;
END;
$$;

-- The item's head count from its stored weighings, the one being written (p_id_pesagem)
-- counted with p_quantidade instead of what is stored for it (Null: it goes away). The
-- item is locked first, so the sum sees every weighing another session stored before.
CREATE FUNCTION tulka_pec.conta_item_pesagens(
    p_id_item_recebimento_gado numeric, p_id_pesagem numeric, p_quantidade numeric) RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM 1 FROM tulka_pec.item_recebimento_gado i
     WHERE i.id_item_recebimento_gado = p_id_item_recebimento_gado
       FOR NO KEY UPDATE;
    UPDATE tulka_pec.item_recebimento_gado i
       SET quantidade = CASE WHEN x.pesagens = 0 THEN 1 ELSE x.cabecas END
      FROM (SELECT count(*) + (p_quantidade IS NOT NULL)::int AS pesagens,
                   coalesce(sum(p.quantidade), 0) + coalesce(p_quantidade, 0) AS cabecas
              FROM tulka_pec.lote_abate_pesagem p
             WHERE p.id_item_recebimento_gado = p_id_item_recebimento_gado
               AND p.id_lote_abate_pesagem IS DISTINCT FROM p_id_pesagem) x
     WHERE i.id_item_recebimento_gado = p_id_item_recebimento_gado
       AND i.quantidade IS DISTINCT FROM CASE WHEN x.pesagens = 0 THEN 1 ELSE x.cabecas END;
END;
$$;

CREATE FUNCTION tulka_pec.tg_lote_abate_pesagem_aloca() RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    v_mudou boolean := TG_OP = 'INSERT';
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM tulka_pec.ajusta_curral_pesagem(OLD.id_lote_abate_curral, OLD.tipo_pesagem, -OLD.quantidade);
        PERFORM tulka_pec.conta_item_pesagens(OLD.id_item_recebimento_gado, OLD.id_lote_abate_pesagem, NULL);
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        v_mudou := (NEW.quantidade, NEW.tipo_pesagem, NEW.numero_curral, NEW.id_item_recebimento_gado,
                    NEW.id_lote_abate_curral)
                   IS DISTINCT FROM
                   (OLD.quantidade, OLD.tipo_pesagem, OLD.numero_curral, OLD.id_item_recebimento_gado,
                    OLD.id_lote_abate_curral);
        IF v_mudou THEN
            PERFORM tulka_pec.ajusta_curral_pesagem(OLD.id_lote_abate_curral, OLD.tipo_pesagem, -OLD.quantidade);
            IF NEW.id_item_recebimento_gado IS DISTINCT FROM OLD.id_item_recebimento_gado THEN
                PERFORM tulka_pec.conta_item_pesagens(OLD.id_item_recebimento_gado, OLD.id_lote_abate_pesagem, NULL);
            END IF;
            -- a weighing moved to another pen or item follows it, unless the caller named the pen row
            IF (NEW.numero_curral IS DISTINCT FROM OLD.numero_curral
                OR NEW.id_item_recebimento_gado IS DISTINCT FROM OLD.id_item_recebimento_gado)
               AND NEW.id_lote_abate_curral IS NOT DISTINCT FROM OLD.id_lote_abate_curral THEN
                NEW.id_lote_abate_curral := NULL;
            END IF;
        END IF;
    END IF;
    IF v_mudou THEN
        IF NEW.id_lote_abate_curral IS NULL THEN
            NEW.id_lote_abate_curral := tulka_pec.curral_da_pesagem(NEW.id_item_recebimento_gado, NEW.numero_curral);
        END IF;
        PERFORM tulka_pec.conta_item_pesagens(NEW.id_item_recebimento_gado,
                                              coalesce(OLD.id_lote_abate_pesagem, NEW.id_lote_abate_pesagem),
                                              NEW.quantidade);
        PERFORM tulka_pec.ajusta_curral_pesagem(NEW.id_lote_abate_curral, NEW.tipo_pesagem, NEW.quantidade);
    END IF;
    RETURN NEW;
END;
$$;

CREATE FUNCTION tulka_pec.tg_lote_abate_pesagem_limpa() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.id_lote_abate_curral IS NOT DISTINCT FROM OLD.id_lote_abate_curral THEN
        RETURN NULL;
    END IF;
    DELETE FROM tulka_pec.lote_abate_curral c
     WHERE c.id_lote_abate_curral = OLD.id_lote_abate_curral
       AND c.id_lote_abate IS NULL
       AND c.quantidade = 0 AND c.quantidade_morto = 0
       AND c.quantidade_rejeitado = 0 AND c.quantidade_emergencia = 0
       AND NOT EXISTS (SELECT 1 FROM tulka_pec.lote_abate_pesagem p
                        WHERE p.id_lote_abate_curral = c.id_lote_abate_curral);
    RETURN NULL;
END;
$$;

CREATE TRIGGER tg_lote_abate_pesagem_aloca
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.lote_abate_pesagem
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_lote_abate_pesagem_aloca();

CREATE TRIGGER tg_lote_abate_pesagem_limpa
    AFTER UPDATE OR DELETE ON tulka_pec.lote_abate_pesagem
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_lote_abate_pesagem_limpa();
