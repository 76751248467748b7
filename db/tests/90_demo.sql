-- The demo data applies on top of the schema and holds what the demo promises:
-- tomorrow's orders in every situation, valid document numbers, the clerk's
-- login without password, the workstation's scale, sequences past its keys.
-- Everything runs in one transaction that is rolled back at the end.

BEGIN;
\ir ../demo/10_cadastros.sql
\ir ../demo/20_ordens.sql
\ir ../demo/30_balanca_integracao.sql
\ir ../demo/40_usuarios.sql

-- Check digits, computed independently of the demo's own helpers.
CREATE FUNCTION pg_temp.cpf_valido(p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    WITH d AS (SELECT array_agg(substr(tulka.so_numero(p), i, 1)::int ORDER BY i) AS x FROM generate_series(1, 11) i),
         v1 AS (SELECT x, (SELECT sum(x[i] * (11 - i)) FROM generate_series(1, 9) i) AS s FROM d),
         v2 AS (SELECT x, CASE WHEN s * 10 % 11 = 10 THEN 0 ELSE s * 10 % 11 END AS dv1 FROM v1),
         v3 AS (SELECT x, dv1, (SELECT sum(x[i] * (12 - i)) FROM generate_series(1, 10) i) AS s FROM v2)
    SELECT length(tulka.so_numero(p)) = 11 AND x[10] = dv1
           AND x[11] = CASE WHEN s * 10 % 11 = 10 THEN 0 ELSE s * 10 % 11 END
      FROM v3
$$;

CREATE FUNCTION pg_temp.cnpj_valido(p text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    n text := tulka.so_numero(p);
    pesos int[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    s int;
    dv int;
BEGIN
    IF length(n) <> 14 THEN RETURN false; END IF;
    FOR k IN 12..13 LOOP
        s := 0;
        FOR i IN 1..k LOOP
            s := s + substr(n, i, 1)::int * pesos[13 - k + i];
        END LOOP;
        dv := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
        IF substr(n, k + 1, 1)::int <> dv THEN RETURN false; END IF;
    END LOOP;
    RETURN true;
END;
$$;

DO $$
DECLARE
    v text;
BEGIN
    -- the validators themselves
    IF NOT pg_temp.cpf_valido('111.444.777-35') OR pg_temp.cpf_valido('111.444.777-34')
       OR NOT pg_temp.cnpj_valido('11.222.333/0001-81') OR pg_temp.cnpj_valido('11.222.333/0001-80') THEN
        RAISE EXCEPTION 'the test''s own check-digit validators are wrong';
    END IF;

    SELECT string_agg(nome || ' ' || cpf_cnpj, ', ') INTO v FROM tulka_ven.entidade
     WHERE NOT CASE length(tulka.so_numero(cpf_cnpj)) WHEN 11 THEN pg_temp.cpf_valido(cpf_cnpj)
                                                       ELSE pg_temp.cnpj_valido(cpf_cnpj) END;
    IF v IS NOT NULL THEN RAISE EXCEPTION 'invalid CPF/CNPJ: %', v; END IF;
    SELECT string_agg(cpf, ', ') INTO v
      FROM (SELECT cnpj_propriedade AS cpf FROM tulka_pec.propriedade_rural WHERE cnpj_propriedade IS NOT NULL
            UNION ALL SELECT cgc FROM tulka_fis.empresa
            UNION ALL SELECT cnpj FROM tulka_pec.pecuarista WHERE cnpj IS NOT NULL) c
     WHERE NOT pg_temp.cnpj_valido(cpf);
    IF v IS NOT NULL THEN RAISE EXCEPTION 'invalid CNPJ: %', v; END IF;
    SELECT string_agg(responsavel_propriedade_cpf, ', ') INTO v FROM tulka_pec.recebimento_gado_assinatura
     WHERE NOT pg_temp.cpf_valido(responsavel_propriedade_cpf);
    IF v IS NOT NULL THEN RAISE EXCEPTION 'invalid CPF of a legal representative: %', v; END IF;

    -- NF-e access keys: 44 digits, modulus-11 check digit, state code of the property
    SELECT string_agg(n.chave_acesso, ', ') INTO v
      FROM tulka_pec.nota_fiscal_produtor n
      JOIN tulka_pec.propriedade_rural pr USING (id_propriedade_rural)
      JOIN tulka_fin.cep ON cep.cep = pr.cep
      JOIN tulka_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade
      JOIN tulka_mat.estado e ON e.uf = ci.uf
     WHERE n.chave_acesso IS NOT NULL
       AND (n.chave_acesso !~ '^\d{44}$'
            OR substr(n.chave_acesso, 1, 2)::int <> e.codigo_orgao_sefaz
            OR substr(n.chave_acesso, 44, 1)::int <>
               (SELECT CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END
                  FROM (SELECT sum(substr(n.chave_acesso, 44 - k, 1)::int * (2 + (k - 1) % 8)) AS s
                          FROM generate_series(1, 43) k) t));
    IF v IS NOT NULL THEN RAISE EXCEPTION 'invalid access key: %', v; END IF;
    IF NOT EXISTS (SELECT 1 FROM tulka_pec.nota_fiscal_produtor WHERE especie = 'NFe') THEN
        RAISE EXCEPTION 'the demo has no electronic invoice';
    END IF;
END $$;

DO $$
DECLARE
    v text;
    c record;
BEGIN
    -- tomorrow's slaughter: orders in FE, AP, RE and in a situation not received
    SELECT string_agg(DISTINCT CASE WHEN situacao IN ('FE', 'AP', 'RE') THEN situacao ELSE 'outra' END, ',') INTO v
      FROM tulka_pec.ordem_compra_gado WHERE data_abate = CURRENT_DATE + 1;
    IF v IS DISTINCT FROM 'AP,FE,RE,outra' THEN
        RAISE EXCEPTION 'situations of tomorrow''s orders: %', v;
    END IF;
    IF (SELECT count(*) FROM tulka_pec.ordem_compra_gado WHERE data_abate = CURRENT_DATE + 1) < 12 THEN
        RAISE EXCEPTION 'fewer than a dozen orders tomorrow';
    END IF;
    -- received orders have receipts, all closed; the others none closed
    SELECT string_agg(o.id_ordem_compra_gado::text, ', ') INTO v
      FROM tulka_pec.ordem_compra_gado o
     WHERE (o.situacao = 'RE') <> EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r
                                           WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado)
        OR EXISTS (SELECT 1 FROM tulka_pec.recebimento_gado r
                    WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado
                      AND (r.data_fechamento IS NOT NULL) <> (o.situacao = 'RE'));
    IF v IS DISTINCT FROM '1002' THEN  -- 1002 is approved with its first load received, still open
        RAISE EXCEPTION 'orders whose receipts do not match their situation: %', v;
    END IF;
    -- the registers the windows need
    FOR c IN SELECT * FROM (VALUES
        ('producers', (SELECT count(*) FROM tulka_ven.relacionamento_entidade re JOIN tulka_ven.tipo_entidade te
                         USING (id_tipo_entidade) WHERE te.codigo_tipo_entidade = 5)),
        ('states of the properties', (SELECT count(DISTINCT ci.uf) FROM tulka_pec.propriedade_rural pr
                                        JOIN tulka_fin.cep USING (cep) JOIN tulka_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade)),
        ('blocked properties', (SELECT count(*) FROM (SELECT DISTINCT ON (id_propriedade_rural) tipo
                                  FROM tulka_pec.historico_bloqueio_propriedade
                                 ORDER BY id_propriedade_rural, data DESC) h WHERE tipo = 'B')),
        ('vehicles without stamp', (SELECT count(*) FROM tulka_fro.equipamento WHERE carimbo_recepcao IS NULL)),
        ('vehicles with stamp', (SELECT count(*) FROM tulka_fro.equipamento WHERE carimbo_recepcao IS NOT NULL)),
        ('male species', (SELECT count(*) FROM tulka_pec.especie_gado WHERE sexo = 'M')),
        ('female species', (SELECT count(*) FROM tulka_pec.especie_gado WHERE sexo = 'F')),
        ('destinations with check', (SELECT count(*) FROM tulka_pec.destino_abate WHERE exige_conferencia_assinatura = 1)),
        ('destinations without check', (SELECT count(*) FROM tulka_pec.destino_abate WHERE exige_conferencia_assinatura = 0)),
        ('current signature cards', (SELECT count(*) FROM tulka_pec.pecuarista_assinatura WHERE data_vigencia IS NULL)),
        ('slaughter lines', (SELECT count(*) FROM tulka_pcp.linha_producao WHERE tipo_processo = 'M' AND ativa = 1)),
        ('drivers', (SELECT count(*) FROM tulka_rh.funcionario WHERE situacao = 'A')),
        ('carriers', (SELECT count(*) FROM tulka_ven.transportadora))
      ) AS t(oque, quantos)
    LOOP
        IF c.quantos < 1 OR (c.oque IN ('states of the properties', 'slaughter lines') AND c.quantos < 2) THEN
            RAISE EXCEPTION 'demo has % %', c.quantos, c.oque;
        END IF;
    END LOOP;
    IF (SELECT count(*) FROM tulka.config_tulka) <> 1 THEN RAISE EXCEPTION 'CONFIG_TULKA must have one row'; END IF;
    IF EXISTS (SELECT 1 FROM tulka_mat.integracao_api WHERE senha IS NOT NULL) THEN
        RAISE EXCEPTION 'the demo stores an API password';
    END IF;
END $$;

-- The workstation's scale, loaded the way the board loads it.
DO $$
DECLARE
    r record;
BEGIN
    SELECT coalesce(b.nome_modelo_balanca, p.balanca) AS modelo, coalesce(b.rotina, 'G') AS rotina,
           coalesce(i.porta, p.porta) AS porta, coalesce(i.bits_segundos, p.bits_segundos) AS baud,
           i.comunicacao, i.id_parametro_balanca_item
      INTO r
      FROM tulka_pcp.parametro_balanca p
      LEFT JOIN tulka_pcp.parametro_balanca_item i ON i.id_parametro_balanca = p.id_parametro_balanca
      LEFT JOIN tulka_pcp.balanca b ON b.id_balanca = i.id_balanca
     WHERE p.estacao = 'DEMO-ESTACAO' AND p.codigo_empresa = 1 AND coalesce(i.padrao, 1) = 1;
    IF r.modelo IS DISTINCT FROM 'TOLEDO' OR r.rotina = 'G' OR r.porta IS DISTINCT FROM '/tmp/tulka-demo-scale'
       OR r.comunicacao IS DISTINCT FROM 'S' OR r.baud IS DISTINCT FROM 9600 THEN
        RAISE EXCEPTION 'DEMO-ESTACAO scale: %', r;
    END IF;
END $$;

-- Sequences start after the demo's keys.
DO $$
DECLARE
    c record;
    v_proximo bigint;
    v_maximo numeric;
BEGIN
    FOR c IN
        SELECT n.nspname AS esquema, t.relname AS tabela, a.attname AS coluna,
               substring(pg_get_expr(d.adbin, d.adrelid) FROM 'nextval\(''([^'']+)''') AS sequencia
          FROM pg_attrdef d
          JOIN pg_class t ON t.oid = d.adrelid
          JOIN pg_namespace n ON n.oid = t.relnamespace
          JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
         WHERE n.nspname LIKE 'tulka%' AND pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%'
    LOOP
        EXECUTE format('SELECT max(%I) FROM %I.%I', c.coluna, c.esquema, c.tabela) INTO v_maximo;
        v_proximo := nextval(c.sequencia);
        IF v_proximo <= coalesce(v_maximo, 0) THEN
            RAISE EXCEPTION '% would draw % but %.% already has %', c.sequencia, v_proximo, c.tabela, c.coluna, v_maximo;
        END IF;
    END LOOP;
END $$;

-- The clerk: a login in the application role, without password, company 1 only.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_authid WHERE rolname = 'conferente' AND rolcanlogin AND rolpassword IS NULL)
       OR NOT pg_has_role('conferente', 'tulka_user', 'USAGE') THEN
        RAISE EXCEPTION 'conferente must be a login of tulka_user without password';
    END IF;
END $$;
SET SESSION AUTHORIZATION conferente;
DO $$
DECLARE
    v text;
BEGIN
    SELECT string_agg(l.descricao, ' | ' ORDER BY l.id_linha_producao) INTO v
      FROM tulka_pcp.linha_producao l
     WHERE l.ativa = 1 AND l.tipo_processo = 'M' AND tulka.permissao_empresa(l.codigo_empresa) = 1;
    IF v IS DISTINCT FROM 'Abate Bovino - Linha 1 | Abate Bovino - Linha 2 (pesagem por curral)' THEN
        RAISE EXCEPTION 'the clerk''s lines: %', v;
    END IF;
    -- and he can receive: close and reopen the open order 1002
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1002, 'F');
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(1002, 'R');
    IF (SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1002) <> 'AP' THEN
        RAISE EXCEPTION 'order 1002 did not return to AP';
    END IF;
END $$;
RESET SESSION AUTHORIZATION;

ROLLBACK;
