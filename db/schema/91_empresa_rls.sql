-- Each company's rows are reached only by the users who may work for that company
-- (tulka.usuario_empresa; permissao_usuario.todas_empresas and superusers reach all),
-- whatever the client: the windows, a second workstation or psql with the clerk's
-- password. The rule is the same as tulka.permissao_empresa and pkg_tulka.set_empresa.
--
-- A table with the company's code compares it with the user's companies, which the
-- server works out once per statement ((SELECT ...) is evaluated once, not per row).
-- The order's receipts, items, received items and lots carry a copy of the order's
-- company, kept by the triggers below, because the board reads them by the thousand:
-- a comparison per row costs next to nothing where a look-up of the parent would
-- double the refresh. The other tables under an order (or under a receipt item, an
-- invoice or a lot) reach their parent, whose own policy applies inside the look-up.
-- Rows another company's user cannot see cannot be changed or deleted by him either,
-- and a new or changed row must stay inside his companies.
--
-- The administrator (tulka_admin) reaches every company. Superusers and the tables'
-- owner are not subject to row-level security; the routines that run with the owner's
-- rights check the company themselves (tulka.exige_empresa, tulka.exige_empresa_ordem).

-- The keys are numeric. Under row-level security the server applies a user's condition
-- before the policy's (and so through an index) only when its operator is leakproof:
-- marked here, the board's look-ups by order and line use their indexes for the clerk as
-- they do for the administrator. Needs a superuser, as db/apply.
-- Why the mark is true: each of these six functions only detoasts its two arguments and
-- returns the sign of cmp_numerics (numeric.c), which orders NaN and the infinities by
-- branches and finite values digit by digit, with no error path: nothing a row holds can
-- make them raise or print a value. The errors they share with every leakproof function
-- of the server (out of memory, a damaged toasted value) do not depend on the value. The
-- casts out of numeric and the arithmetic stay unmarked: they can fail on the value (a NaN
-- to integer, an overflow) and so tell it. db/tests/97_leakproof.sql checks that these six
-- are the only functions marked here.
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) LEAKPROOF;

-- The company of a receipt, an order's item or lot is its order's; a received item's is
-- its receipt's. Set on insert and whenever the row names another parent or its own
-- company (whatever the client wrote there), and followed when the parent's company
-- changes. Looked up with the owner's rights: a row under an order the user may not see
-- gets that order's company, which the policy then refuses.
CREATE FUNCTION tulka.tg_empresa_da_ordem() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    NEW.codigo_empresa := (SELECT o.codigo_empresa FROM tulka_pec.ordem_compra_gado o
                            WHERE o.id_ordem_compra_gado = NEW.id_ordem_compra_gado);
    RETURN NEW;
END;
$$;

CREATE FUNCTION tulka.tg_empresa_do_recebimento() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    NEW.codigo_empresa := (SELECT r.codigo_empresa FROM tulka_pec.recebimento_gado r
                            WHERE r.id_recebimento_gado = NEW.id_recebimento_gado);
    RETURN NEW;
END;
$$;

-- The order's (or receipt's) company changed: its rows follow it.
CREATE FUNCTION tulka.tg_empresa_segue_pai() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF TG_TABLE_NAME = 'ordem_compra_gado' THEN
        UPDATE tulka_pec.item_ordem_compra_gado SET codigo_empresa = NEW.codigo_empresa
         WHERE id_ordem_compra_gado = NEW.id_ordem_compra_gado;
        UPDATE tulka_pec.recebimento_gado SET codigo_empresa = NEW.codigo_empresa
         WHERE id_ordem_compra_gado = NEW.id_ordem_compra_gado;
        UPDATE tulka_pec.lote_abate SET codigo_empresa = NEW.codigo_empresa
         WHERE id_ordem_compra_gado = NEW.id_ordem_compra_gado;
    ELSE
        UPDATE tulka_pec.item_recebimento_gado SET codigo_empresa = NEW.codigo_empresa
         WHERE id_recebimento_gado = NEW.id_recebimento_gado;
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER tg_item_ordem_compra_gado_empresa
    BEFORE INSERT OR UPDATE OF id_ordem_compra_gado, codigo_empresa ON tulka_pec.item_ordem_compra_gado
    FOR EACH ROW EXECUTE FUNCTION tulka.tg_empresa_da_ordem();
CREATE TRIGGER tg_recebimento_gado_empresa
    BEFORE INSERT OR UPDATE OF id_ordem_compra_gado, codigo_empresa ON tulka_pec.recebimento_gado
    FOR EACH ROW EXECUTE FUNCTION tulka.tg_empresa_da_ordem();
CREATE TRIGGER tg_lote_abate_empresa
    BEFORE INSERT OR UPDATE OF id_ordem_compra_gado, codigo_empresa ON tulka_pec.lote_abate
    FOR EACH ROW EXECUTE FUNCTION tulka.tg_empresa_da_ordem();
CREATE TRIGGER tg_item_recebimento_gado_empresa
    BEFORE INSERT OR UPDATE OF id_recebimento_gado, codigo_empresa ON tulka_pec.item_recebimento_gado
    FOR EACH ROW EXECUTE FUNCTION tulka.tg_empresa_do_recebimento();
CREATE TRIGGER tg_ordem_compra_gado_empresa_segue
    AFTER UPDATE ON tulka_pec.ordem_compra_gado
    FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
    EXECUTE FUNCTION tulka.tg_empresa_segue_pai();
CREATE TRIGGER tg_recebimento_gado_empresa_segue
    AFTER UPDATE ON tulka_pec.recebimento_gado
    FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
    EXECUTE FUNCTION tulka.tg_empresa_segue_pai();

DO $$
DECLARE
    c record;
    v_regra text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        -- table,                                  parent (Null: the row has the company's code), key to it
        ('tulka_pec.ordem_compra_gado',            NULL,                            NULL),
        ('tulka_pec.parametros',                   NULL,                            NULL),
        ('tulka_pec.parametro_ordem_compra_gado',  NULL,                            NULL),
        ('tulka_mat.nota_entrada_parametros',      NULL,                            NULL),
        ('tulka_mat.nota_entrada',                 NULL,                            NULL),
        ('tulka_pcp.linha_producao',               NULL,                            NULL),
        ('tulka_pcp.parametro_balanca',            NULL,                            NULL),
        ('tulka_pec.item_ordem_compra_gado',       NULL,                            NULL),
        ('tulka_pec.recebimento_gado',             NULL,                            NULL),
        ('tulka_pec.item_recebimento_gado',        NULL,                            NULL),
        ('tulka_pec.lote_abate',                   NULL,                            NULL),
        ('tulka_pcp.parametro_balanca_item',       'tulka_pcp.parametro_balanca',   'id_parametro_balanca'),
        ('tulka_pcp.quendralapi_contingencia',     'tulka_pcp.linha_producao',      'id_linha_producao'),
        ('tulka_pec.acerto',                       'tulka_pec.ordem_compra_gado',   'id_ordem_compra_gado'),
        ('tulka_pec.pesagem_gado',                 'tulka_pec.ordem_compra_gado',   'id_ordem_compra_gado'),
        ('tulka_pec.recebimento_gado_assinatura',  'tulka_pec.ordem_compra_gado',   'id_ordem_compra_gado'),
        ('tulka_pec.nota_fiscal_produtor',         'tulka_pec.ordem_compra_gado',   'id_ordem_compra_gado'),
        ('tulka_pec.lote_abate_curral',            'tulka_pec.item_recebimento_gado', 'id_item_recebimento_gado'),
        ('tulka_pec.lote_abate_pesagem',           'tulka_pec.item_recebimento_gado', 'id_item_recebimento_gado'),
        ('tulka_pec.lote_matanca',                 'tulka_pec.item_recebimento_gado', 'id_item_recebimento_gado'),
        ('tulka_pec.item_nota_fiscal_produtor',    'tulka_pec.nota_fiscal_produtor', 'id_nota_fiscal_produtor'),
        ('tulka_pec.atestado_sanitario',           'tulka_pec.nota_fiscal_produtor', 'id_nota_fiscal_produtor'),
        ('tulka_pec.carcaca_pesagem',              'tulka_pec.lote_abate',          'id_lote_abate'),
        ('tulka_mat.nota_entrada_documentos',      'tulka_mat.nota_entrada',        'sequencial_nota_entrada')
      ) AS t(tabela, pai, chave)
    LOOP
        IF c.pai IS NULL THEN
            v_regra := 'codigo_empresa = ANY ((SELECT tulka.empresas_usuario())::numeric[])';
        ELSE
            -- the row's own key, qualified: the parent has a column of the same name
            v_regra := format('EXISTS (SELECT 1 FROM %s pai WHERE pai.%I = %s.%I)',
                              c.pai, c.chave, split_part(c.tabela, '.', 2), c.chave);
        END IF;
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', c.tabela);
        EXECUTE format('CREATE POLICY empresa_do_usuario ON %s TO tulka_user USING (%s) WITH CHECK (%s)',
                       c.tabela, v_regra, v_regra);
        EXECUTE format('CREATE POLICY empresa_administrador ON %s TO tulka_admin USING (true) WITH CHECK (true)',
                       c.tabela);
    END LOOP;
END
$$;
