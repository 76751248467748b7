-- The plant's receiving rules, held by the database whatever writes (a window of any
-- workstation, a stale one, or a statement typed by hand):
--
-- * Closed means closed. Once an order's receipts are closed, nothing of them changes:
--   the receipts, their items, pens and pen weighings, the order's truck weighings,
--   producer invoices with their items and sanitary certificates, and documentation
--   checks. Only the closing routine (pkg_recebimento_gado.fechar_reabrir_recebimento_oc)
--   closes or reopens receipts and moves an order into or out of "received" (RE). It runs
--   as the role tulka_fechamento, which no login is a member of, so a session cannot
--   pass for it (a setting or a temporary table could be forged by any session).
--   Every write below waits for a closing under way (the closing locks the order first),
--   then sees what it committed.
-- * Pens are one row per item and pen, and never hold more heads (live, dead, rejected
--   and emergency) than the item, checked under the item's lock at every write.
-- * A deleted receipt takes along the truck weighing recorded inside it, so the order's
--   weights add up to what is stored.
-- * A truck's net weight is never negative.
-- (The item's head count following its weighings and the automatic items locking their
-- order are in 70_rotinas_pec.sql, beside the routines they belong to.)

-- The closing routine's role -------------------------------------------------------------
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'tulka_fechamento') THEN
        BEGIN
            CREATE ROLE tulka_fechamento NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END IF;
END
$$;
COMMENT ON ROLE tulka_fechamento IS
    'Runs the closing and reopening of receipts; the receiving rules let only it close or reopen them. No login is a member.';

-- It acts for the clerk (whatever the clerk's role may read and write, under the same
-- row rules, which are worked out from the session's login), plus the closing columns.
GRANT tulka_user TO tulka_fechamento;
GRANT UPDATE (data_fechamento, usuario_fechamento) ON tulka_pec.recebimento_gado TO tulka_fechamento;
GRANT UPDATE (situacao) ON tulka_pec.ordem_compra_gado TO tulka_fechamento;
ALTER PROCEDURE pkg_recebimento_gado.fechar_reabrir_recebimento_oc(numeric, text) OWNER TO tulka_fechamento;
REVOKE ALL ON PROCEDURE pkg_recebimento_gado.fechar_reabrir_recebimento_oc(numeric, text) FROM PUBLIC;

-- Whether the statement runs inside the closing routine.
CREATE FUNCTION tulka_pec.em_fechamento() RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT current_user = 'tulka_fechamento'::name
$$;

-- The order's receipts are closed: waits for a closing under way on the order, then
-- reads what it left. Null order: false.
CREATE FUNCTION tulka_pec.ordem_recebida(p_id_ordem_compra_gado numeric) RETURNS boolean
LANGUAGE plpgsql
AS $$
DECLARE
    v_situacao text;
BEGIN
    IF p_id_ordem_compra_gado IS NULL THEN
        RETURN false;
    END IF;
    SELECT o.situacao INTO v_situacao
      FROM tulka_pec.ordem_compra_gado o
     WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado
       FOR KEY SHARE;
    RETURN coalesce(v_situacao = 'RE', false);
END;
$$;

-- The receipt is closed, seen after any closing of its order under way. Null: false.
CREATE FUNCTION tulka_pec.recebimento_fechado(p_id_recebimento_gado numeric) RETURNS boolean
LANGUAGE plpgsql
AS $$
DECLARE
    v_fechamento timestamp;
BEGIN
    IF p_id_recebimento_gado IS NULL THEN
        RETURN false;
    END IF;
    PERFORM 1 FROM tulka_pec.ordem_compra_gado o
     WHERE o.id_ordem_compra_gado = (SELECT r.id_ordem_compra_gado FROM tulka_pec.recebimento_gado r
                                      WHERE r.id_recebimento_gado = p_id_recebimento_gado)
       FOR KEY SHARE;
    -- A statement of its own: it sees what a closing that held the order committed.
    SELECT r.data_fechamento INTO v_fechamento
      FROM tulka_pec.recebimento_gado r
     WHERE r.id_recebimento_gado = p_id_recebimento_gado;
    RETURN v_fechamento IS NOT NULL;
END;
$$;

CREATE FUNCTION tulka_pec.recebimento_do_item(p_id_item_recebimento_gado numeric) RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT i.id_recebimento_gado FROM tulka_pec.item_recebimento_gado i
     WHERE i.id_item_recebimento_gado = p_id_item_recebimento_gado
$$;

CREATE FUNCTION tulka_pec.ordem_da_nota(p_id_nota_fiscal_produtor numeric) RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT n.id_ordem_compra_gado FROM tulka_pec.nota_fiscal_produtor n
     WHERE n.id_nota_fiscal_produtor = p_id_nota_fiscal_produtor
$$;

-- Receipts --------------------------------------------------------------------------------
CREATE FUNCTION tulka_pec.tg_recebimento_fechado() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF tulka_pec.em_fechamento() THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL THEN
            RAISE EXCEPTION 'Um recebimento só é fechado pelo fechamento do recebimento da ordem de compra.';
        END IF;
        IF tulka_pec.ordem_recebida(NEW.id_ordem_compra_gado) THEN
            RAISE EXCEPTION 'O recebimento da ordem de compra % está fechado: não é possível incluir recebimentos. Reabra o recebimento da ordem de compra antes.',
                NEW.id_ordem_compra_gado;
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.data_fechamento IS NOT NULL OR OLD.usuario_fechamento IS NOT NULL THEN
        IF TG_OP = 'DELETE' THEN
            RAISE EXCEPTION 'O recebimento % está fechado e não pode ser excluído.', OLD.id_recebimento_gado;
        END IF;
        RAISE EXCEPTION 'O recebimento % está fechado e não pode ser alterado. Reabra o recebimento da ordem de compra para alterá-lo.',
            OLD.id_recebimento_gado;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL THEN
            RAISE EXCEPTION 'Um recebimento só é fechado pelo fechamento do recebimento da ordem de compra.';
        END IF;
        IF NEW.id_ordem_compra_gado IS DISTINCT FROM OLD.id_ordem_compra_gado
           AND tulka_pec.ordem_recebida(NEW.id_ordem_compra_gado) THEN
            RAISE EXCEPTION 'O recebimento da ordem de compra % está fechado: não é possível incluir recebimentos. Reabra o recebimento da ordem de compra antes.',
                NEW.id_ordem_compra_gado;
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END;
$$;

CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.recebimento_gado
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_recebimento_fechado();

-- The truck weighing recorded inside a deleted receipt goes with it (the company
-- weighs its trucks inside the receipts and no other receipt uses it).
CREATE FUNCTION tulka_pec.tg_recebimento_excluido() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF OLD.id_pesagem_gado IS NULL
       OR EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r WHERE r.id_pesagem_gado = OLD.id_pesagem_gado)
       OR coalesce((SELECT p.pesagem_recebimento
                      FROM tulka_pec.ordem_compra_gado o
                      JOIN tulka_pec.parametros p ON p.codigo_empresa = o.codigo_empresa
                     WHERE o.id_ordem_compra_gado = OLD.id_ordem_compra_gado), 1) <> 0 THEN
        RETURN NULL;
    END IF;
    DELETE FROM tulka_pec.pesagem_gado g
     WHERE g.id_pesagem_gado = OLD.id_pesagem_gado
       AND g.id_ordem_compra_gado = OLD.id_ordem_compra_gado;
    RETURN NULL;
END;
$$;

CREATE TRIGGER tg_recebimento_excluido
    AFTER DELETE ON tulka_pec.recebimento_gado
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_recebimento_excluido();

-- What hangs on a receipt: items, pens, pen weighings ------------------------------------------
CREATE FUNCTION tulka_pec.recusa_recebimento_fechado(p_id_recebimento_gado numeric) RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF tulka_pec.recebimento_fechado(p_id_recebimento_gado) THEN
        RAISE EXCEPTION 'O recebimento % está fechado: seus itens, currais e pesagens não podem ser alterados. Reabra o recebimento da ordem de compra para alterá-lo.',
            p_id_recebimento_gado;
    END IF;
END;
$$;

CREATE FUNCTION tulka_pec.tg_item_recebimento_fechado() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        PERFORM tulka_pec.recusa_recebimento_fechado(OLD.id_recebimento_gado);
    END IF;
    IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.id_recebimento_gado IS DISTINCT FROM OLD.id_recebimento_gado) THEN
        PERFORM tulka_pec.recusa_recebimento_fechado(NEW.id_recebimento_gado);
    END IF;
    RETURN coalesce(NEW, OLD);
END;
$$;

CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.item_recebimento_gado
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_item_recebimento_fechado();

-- Of a pen, what the receiving recorded (item, pen, heads) is closed with the receipt; the
-- slaughter side still links it to its slaughter lot (lot and situation).
CREATE FUNCTION tulka_pec.tg_curral_fechado() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'UPDATE'
       AND (NEW.id_item_recebimento_gado, NEW.numero_curral, NEW.quantidade, NEW.quantidade_morto,
            NEW.quantidade_rejeitado, NEW.quantidade_emergencia, NEW.observacao, NEW.rastreado)
           IS NOT DISTINCT FROM
           (OLD.id_item_recebimento_gado, OLD.numero_curral, OLD.quantidade, OLD.quantidade_morto,
            OLD.quantidade_rejeitado, OLD.quantidade_emergencia, OLD.observacao, OLD.rastreado) THEN
        RETURN NEW;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        PERFORM tulka_pec.recusa_recebimento_fechado(tulka_pec.recebimento_do_item(OLD.id_item_recebimento_gado));
    END IF;
    IF TG_OP <> 'DELETE'
       AND (TG_OP = 'INSERT' OR NEW.id_item_recebimento_gado IS DISTINCT FROM OLD.id_item_recebimento_gado) THEN
        PERFORM tulka_pec.recusa_recebimento_fechado(tulka_pec.recebimento_do_item(NEW.id_item_recebimento_gado));
    END IF;
    RETURN coalesce(NEW, OLD);
END;
$$;

CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.lote_abate_curral
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_curral_fechado();

CREATE FUNCTION tulka_pec.tg_pesagem_curral_fechado() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        PERFORM tulka_pec.recusa_recebimento_fechado(tulka_pec.recebimento_do_item(OLD.id_item_recebimento_gado));
    END IF;
    IF TG_OP <> 'DELETE'
       AND (TG_OP = 'INSERT' OR NEW.id_item_recebimento_gado IS DISTINCT FROM OLD.id_item_recebimento_gado) THEN
        PERFORM tulka_pec.recusa_recebimento_fechado(tulka_pec.recebimento_do_item(NEW.id_item_recebimento_gado));
    END IF;
    RETURN coalesce(NEW, OLD);
END;
$$;

-- Named to fire before the allocation of the weighing to its pen (triggers of one event
-- fire in name order), so the order is locked before the item and the pen.
CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.lote_abate_pesagem
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_pesagem_curral_fechado();

-- What hangs on the order: truck weighings, producer invoices, documentation checks -----------
CREATE FUNCTION tulka_pec.recusa_ordem_recebida(p_id_ordem_compra_gado numeric, p_o_que text) RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF tulka_pec.ordem_recebida(p_id_ordem_compra_gado) THEN
        RAISE EXCEPTION 'O recebimento da ordem de compra % está fechado: % não podem ser alteradas. Reabra o recebimento da ordem de compra para alterá-las.',
            p_id_ordem_compra_gado, p_o_que;
    END IF;
END;
$$;

-- TG_ARGV[0]: what the rows are, in the message; TG_ARGV[1]: 'nota' when the rows hang on
-- an invoice rather than on the order itself.
CREATE FUNCTION tulka_pec.tg_ordem_recebida() RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    v_nota  boolean := coalesce(TG_ARGV[1], '') = 'nota';
    v_velha numeric;
    v_nova  numeric;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_velha := CASE WHEN v_nota THEN tulka_pec.ordem_da_nota((to_jsonb(OLD) ->> 'id_nota_fiscal_produtor')::numeric)
                        ELSE (to_jsonb(OLD) ->> 'id_ordem_compra_gado')::numeric END;
        PERFORM tulka_pec.recusa_ordem_recebida(v_velha, TG_ARGV[0]);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_nova := CASE WHEN v_nota THEN tulka_pec.ordem_da_nota((to_jsonb(NEW) ->> 'id_nota_fiscal_produtor')::numeric)
                       ELSE (to_jsonb(NEW) ->> 'id_ordem_compra_gado')::numeric END;
        IF TG_OP = 'INSERT' OR v_nova IS DISTINCT FROM v_velha THEN
            PERFORM tulka_pec.recusa_ordem_recebida(v_nova, TG_ARGV[0]);
        END IF;
    END IF;
    RETURN coalesce(NEW, OLD);
END;
$$;

CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.pesagem_gado
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_ordem_recebida('suas pesagens de caminhão');
CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.nota_fiscal_produtor
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_ordem_recebida('suas notas fiscais de produtor');
CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.item_nota_fiscal_produtor
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_ordem_recebida('suas notas fiscais de produtor', 'nota');
CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.atestado_sanitario
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_ordem_recebida('suas notas fiscais de produtor', 'nota');
CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE INSERT OR UPDATE OR DELETE ON tulka_pec.recebimento_gado_assinatura
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_ordem_recebida('suas conferências de documentação');

-- The order: into and out of "received" only through the closing routine; while received,
-- the delivering producer and property its receipts fixed stay.
CREATE FUNCTION tulka_pec.tg_ordem_situacao() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF tulka_pec.em_fechamento() THEN
        RETURN NEW;
    END IF;
    IF (OLD.situacao = 'RE') IS DISTINCT FROM (NEW.situacao = 'RE') THEN
        RAISE EXCEPTION 'A ordem de compra % só passa a "Recebida", ou deixa de estar, pelo fechamento ou pela reabertura do seu recebimento.',
            OLD.id_ordem_compra_gado;
    END IF;
    IF OLD.situacao = 'RE'
       AND (NEW.id_entidade_proprietario_receb, NEW.id_propriedade_rural_receb)
           IS DISTINCT FROM (OLD.id_entidade_proprietario_receb, OLD.id_propriedade_rural_receb) THEN
        RAISE EXCEPTION 'O recebimento da ordem de compra % está fechado: o fornecedor do recebimento não pode ser alterado.',
            OLD.id_ordem_compra_gado;
    END IF;
    RETURN NEW;
END;
$$;

CREATE TRIGGER tg_00_recebimento_fechado
    BEFORE UPDATE ON tulka_pec.ordem_compra_gado
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_ordem_situacao();

-- Pens: one row per item and pen, never more heads than the item -----------------------------
-- (NULLS NOT DISTINCT: a weighing without a pen number goes to the item's one pen without
-- number, and so does a pen row typed without one.)
DROP INDEX tulka_pec.ix_curral_item;
ALTER TABLE tulka_pec.lote_abate_curral
    ADD CONSTRAINT uk_curral_item_numero UNIQUE NULLS NOT DISTINCT (id_item_recebimento_gado, numero_curral);

-- Locks the item (writers of its pens and its count wait for each other) and refuses a pen
-- number the item already has, in the user's words rather than the index's.
CREATE FUNCTION tulka_pec.tg_curral_unico() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'UPDATE'
       AND (NEW.id_item_recebimento_gado, NEW.numero_curral)
           IS NOT DISTINCT FROM (OLD.id_item_recebimento_gado, OLD.numero_curral) THEN
        RETURN NEW;
    END IF;
    PERFORM 1 FROM tulka_pec.item_recebimento_gado i
     WHERE i.id_item_recebimento_gado = NEW.id_item_recebimento_gado
       FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM tulka_pec.lote_abate_curral c
                WHERE c.id_item_recebimento_gado = NEW.id_item_recebimento_gado
                  AND c.numero_curral IS NOT DISTINCT FROM NEW.numero_curral
                  AND c.id_lote_abate_curral <> NEW.id_lote_abate_curral) THEN
        RAISE EXCEPTION 'O curral % já está alocado neste item do recebimento: altere a alocação que já existe.',
            coalesce(NEW.numero_curral::text, '(sem número)');
    END IF;
    RETURN NEW;
END;
$$;

CREATE TRIGGER tg_01_curral_unico
    BEFORE INSERT OR UPDATE ON tulka_pec.lote_abate_curral
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_curral_unico();

-- The heads in the item's pens against its count, after the item is locked: a second
-- session's pens, committed while this one waited, are counted too.
CREATE FUNCTION tulka_pec.confere_cabecas_curral(p_id_item_recebimento_gado numeric) RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_item       numeric;
    v_recebidas  numeric;
    v_currais    numeric;
BEGIN
    SELECT i.id_item_recebimento_gado INTO v_item
      FROM tulka_pec.item_recebimento_gado i
     WHERE i.id_item_recebimento_gado = p_id_item_recebimento_gado
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT coalesce(i.quantidade, 0),
           (SELECT coalesce(sum(c.quantidade + c.quantidade_morto + c.quantidade_rejeitado + c.quantidade_emergencia), 0)
              FROM tulka_pec.lote_abate_curral c
             WHERE c.id_item_recebimento_gado = i.id_item_recebimento_gado)
      INTO v_recebidas, v_currais
      FROM tulka_pec.item_recebimento_gado i
     WHERE i.id_item_recebimento_gado = p_id_item_recebimento_gado;
    IF v_currais > v_recebidas THEN
        RAISE EXCEPTION 'A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida! Item %: % cabeça(s) nos currais e % recebida(s).',
            p_id_item_recebimento_gado, v_currais, v_recebidas;
    END IF;
END;
$$;

CREATE FUNCTION tulka_pec.tg_curral_cabecas() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'UPDATE'
       AND (NEW.id_item_recebimento_gado, NEW.quantidade, NEW.quantidade_morto, NEW.quantidade_rejeitado,
            NEW.quantidade_emergencia)
           IS NOT DISTINCT FROM
           (OLD.id_item_recebimento_gado, OLD.quantidade, OLD.quantidade_morto, OLD.quantidade_rejeitado,
            OLD.quantidade_emergencia) THEN
        RETURN NULL;
    END IF;
    PERFORM tulka_pec.confere_cabecas_curral(NEW.id_item_recebimento_gado);
    RETURN NULL;
END;
$$;

CREATE TRIGGER tg_curral_cabecas
    AFTER INSERT OR UPDATE ON tulka_pec.lote_abate_curral
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_curral_cabecas();

CREATE FUNCTION tulka_pec.tg_item_cabecas() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF coalesce(NEW.quantidade, 0) < coalesce(OLD.quantidade, 0) THEN
        PERFORM tulka_pec.confere_cabecas_curral(NEW.id_item_recebimento_gado);
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER tg_item_cabecas
    AFTER UPDATE OF quantidade ON tulka_pec.item_recebimento_gado
    FOR EACH ROW EXECUTE FUNCTION tulka_pec.tg_item_cabecas();

-- Truck weighings: the net weight is what is left of the gross after the tare ----------------
ALTER TABLE tulka_pec.pesagem_gado
    ADD CONSTRAINT ck_pesagem_gado_liquido CHECK (peso_liquido >= 0);

-- Documentation checks held by a window ------------------------------------------------------
-- A check confirmed for a truck is held by its workstation (a session lock) until the
-- receipt that uses it is stored or dropped; the clean-up of an order's unused checks
-- leaves held ones alone. The key is the table and the check.
CREATE FUNCTION tulka_pec.reserva_conferencia(p_id_recebimento_gado_assinatura numeric) RETURNS void
LANGUAGE sql
AS $$
    SELECT pg_advisory_lock('tulka_pec.recebimento_gado_assinatura'::regclass::oid::int,
                            (p_id_recebimento_gado_assinatura % 2147483647)::int)
$$;

CREATE FUNCTION tulka_pec.libera_conferencia(p_id_recebimento_gado_assinatura numeric) RETURNS boolean
LANGUAGE sql
AS $$
    SELECT pg_advisory_unlock('tulka_pec.recebimento_gado_assinatura'::regclass::oid::int,
                              (p_id_recebimento_gado_assinatura % 2147483647)::int)
$$;

-- True when no other session holds the check; it is then held until this transaction ends.
CREATE FUNCTION tulka_pec.conferencia_livre(p_id_recebimento_gado_assinatura numeric) RETURNS boolean
LANGUAGE sql
AS $$
    SELECT pg_try_advisory_xact_lock('tulka_pec.recebimento_gado_assinatura'::regclass::oid::int,
                                     (p_id_recebimento_gado_assinatura % 2147483647)::int)
$$;

-- Loading history as it stands ------------------------------------------------------------------
-- Closed receipts of the past are written as they were, not re-enacted through the closing
-- routine: the loader (a superuser, the tables' owner) switches these rules off for the
-- load and on again. Nobody else may alter the tables.
CREATE PROCEDURE tulka_pec.regras_recebimento(p_ligadas boolean)
LANGUAGE plpgsql
AS $$
DECLARE
    v_tabela text;
BEGIN
    -- A table is altered only without checks pending on it: those of the rows loaded so far
    -- (a receipt's truck weighing, say) run now.
    SET CONSTRAINTS ALL IMMEDIATE;
    FOREACH v_tabela IN ARRAY ARRAY['recebimento_gado', 'item_recebimento_gado', 'lote_abate_curral',
                                    'lote_abate_pesagem', 'pesagem_gado', 'nota_fiscal_produtor',
                                    'item_nota_fiscal_produtor', 'atestado_sanitario',
                                    'recebimento_gado_assinatura', 'ordem_compra_gado'] LOOP
        EXECUTE format('ALTER TABLE tulka_pec.%I %s TRIGGER tg_00_recebimento_fechado', v_tabela,
                       CASE WHEN p_ligadas THEN 'ENABLE' ELSE 'DISABLE' END);
    END LOOP;
END;
$$;
REVOKE ALL ON PROCEDURE tulka_pec.regras_recebimento(boolean) FROM PUBLIC;
