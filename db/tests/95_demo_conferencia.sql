-- The demo lets a user walk through the documentation and signature card check:
-- a destination without check, a refusal that downgrades the order's lots, a
-- producer without a current card, and cards stored as a PDF and as an image.
-- Everything runs in one transaction that is rolled back at the end.

BEGIN;
\ir ../demo/10_cadastros.sql
\ir ../demo/20_ordens.sql
\ir ../demo/30_balanca_integracao.sql
\ir ../demo/35_conferencia_documentacao.sql
\ir ../demo/40_usuarios.sql

DO $$
DECLARE
    v text;
BEGIN
    -- 1002: its destination asks for no check.
    IF (SELECT d.exige_conferencia_assinatura FROM tulka_pec.ordem_compra_gado o
          JOIN tulka_pec.destino_abate d USING (id_destino_abate) WHERE o.id_ordem_compra_gado = 1002) <> 0 THEN
        RAISE EXCEPTION 'order 1002 should need no check';
    END IF;
    -- 1004: checked destination, producer without a current card.
    IF EXISTS (SELECT 1 FROM tulka_pec.ordem_compra_gado o
                 JOIN tulka_pec.pecuarista p ON p.id_entidade = o.id_entidade_proprietario
                 JOIN tulka_pec.pecuarista_assinatura a ON a.id_pecuarista = p.id_pecuarista AND a.data_vigencia IS NULL
                WHERE o.id_ordem_compra_gado = 1004) THEN
        RAISE EXCEPTION 'order 1004''s producer should have no current card';
    END IF;
    -- 1001: checked destination with automatic downgrade, lots to move, a destination to move them to.
    SELECT string_agg(n.descricao, ', ') INTO v
      FROM tulka_pec.ordem_compra_gado o
      JOIN tulka_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate
      JOIN LATERAL (SELECT descricao FROM tulka_pec.destino_abate n
                     WHERE n.ativo = 1 AND n.tipo_destino = 'P' AND n.exige_conferencia_assinatura = 0
                       AND n.prioridade > coalesce(d.prioridade, 0)
                     ORDER BY n.prioridade LIMIT 1) n ON true
     WHERE o.id_ordem_compra_gado = 1001 AND d.exige_conferencia_assinatura = 1 AND d.rebaixa_procedencia_lote_aut = 1;
    IF v IS DISTINCT FROM 'Mercado Interno' THEN
        RAISE EXCEPTION 'order 1001 should downgrade to Mercado Interno, not %', v;
    END IF;
    IF (SELECT count(*) FROM tulka_pec.lote_abate WHERE id_ordem_compra_gado = 1001) < 1 THEN
        RAISE EXCEPTION 'order 1001 has no lots to downgrade';
    END IF;
    -- The current cards of 101 and 103 are a PDF and a PNG image.
    SELECT string_agg(e.id_entidade || ':' || substr(a.cartao_assinatura_arquivo, 1, 4)::text, ' ' ORDER BY e.id_entidade) INTO v
      FROM tulka_pec.pecuarista_assinatura a
      JOIN tulka_pec.pecuarista p USING (id_pecuarista)
      JOIN tulka_ven.entidade e ON e.id_entidade = p.id_entidade
     WHERE a.data_vigencia IS NULL AND e.id_entidade IN (101, 103);
    IF v IS DISTINCT FROM '101:\x25504446 103:\x89504e47' THEN
        RAISE EXCEPTION 'demo card files: %', v;
    END IF;
    IF (SELECT count(*) FROM tulka_pec.motivo_recusa_documentacao) < 1 THEN
        RAISE EXCEPTION 'the demo has no refusal reasons';
    END IF;
END $$;

ROLLBACK;
