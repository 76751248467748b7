-- Value routines: travel time (horas over diferenca_data_hora), digits of a
-- text, property distances, slaughter-lot sequences, situation texts, session
-- formats, and the host's session table being private to each session.

CREATE EXTENSION IF NOT EXISTS dblink;

-- Travel time as the receipt editor computes it: both date-times as
-- 'DD/MM/YYYY HH24:MI:SS' texts, h = horas(diferenca_data_hora(arrival, boarding)),
-- hours = trunc(h), minutes = round(h - trunc(h), 2) * 100.
DO $$
DECLARE
    c record;
    h numeric;
    v_texto text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('25/12/2024 12:30:00', '25/12/2024 10:00:00', 2.30, '02:30'),
        ('25/12/2024 10:00:00', '25/12/2024 10:00:00', 0.00, '00:00'),
        ('25/12/2024 10:59:00', '25/12/2024 10:00:00', 0.59, '00:59'),
        ('25/12/2024 12:59:40', '25/12/2024 10:00:00', 3.00, '03:00'),   -- seconds round to the minute, never x.60
        ('25/12/2024 10:00:29', '25/12/2024 10:00:00', 0.00, '00:00'),
        ('26/12/2024 12:35:00', '25/12/2024 10:30:00', 26.05, '26:05'),  -- over a day
        ('01/01/2025 01:15:00', '31/12/2024 23:45:00', 1.30, '01:30'),   -- across the year
        ('25/12/2024 08:00:00', '25/12/2024 10:30:00', -2.30, NULL),     -- arrival before boarding
        ('25/12/2024', '24/12/2024', 24.00, '24:00')                     -- dates without time
      ) AS t(chegada, embarque, horas, tempo)
    LOOP
        h := tulka.horas(tulka.diferenca_data_hora(c.chegada, c.embarque));
        IF h IS DISTINCT FROM c.horas THEN
            RAISE EXCEPTION 'horas from % to %: got %, expected %', c.embarque, c.chegada, h, c.horas;
        END IF;
        IF c.tempo IS NOT NULL THEN
            v_texto := lpad(trunc(h)::text, 2, '0') || ':' || lpad((round(h - trunc(h), 2) * 100)::int::text, 2, '0');
            IF v_texto <> c.tempo THEN
                RAISE EXCEPTION 'travel time from % to %: got %, expected %', c.embarque, c.chegada, v_texto, c.tempo;
            END IF;
        END IF;
        -- the same through date-time values and through the two-argument form
        IF tulka.horas(tulka.diferenca_data_hora(to_timestamp(c.chegada, 'DD/MM/YYYY HH24:MI:SS')::timestamp,
                                                 to_timestamp(c.embarque, 'DD/MM/YYYY HH24:MI:SS')::timestamp)) <> h
           OR tulka.horas(to_timestamp(c.chegada, 'DD/MM/YYYY HH24:MI:SS')::timestamp,
                          to_timestamp(c.embarque, 'DD/MM/YYYY HH24:MI:SS')::timestamp) <> h
           OR tulka.horas(tulka.diferenca_data_hora(to_timestamp(c.chegada, 'DD/MM/YYYY HH24:MI:SS'),
                                                    to_timestamp(c.embarque, 'DD/MM/YYYY HH24:MI:SS'))) <> h THEN
            RAISE EXCEPTION 'horas differs between text and date-time arguments for % - %', c.chegada, c.embarque;
        END IF;
    END LOOP;
    -- elapsed time itself is in days
    IF tulka.diferenca_data_hora(timestamp '2024-12-26 06:00', timestamp '2024-12-25 18:00') <> 0.5 THEN
        RAISE EXCEPTION 'diferenca_data_hora is not in days';
    END IF;
    IF tulka.horas(NULL::numeric) IS NOT NULL OR tulka.diferenca_data_hora(NULL::text, '25/12/2024') IS NOT NULL THEN
        RAISE EXCEPTION 'Null must give Null';
    END IF;
    BEGIN
        PERFORM tulka.diferenca_data_hora('31/02/2024 10:00:00', '25/12/2024');
        RAISE EXCEPTION 'an impossible date was accepted';
    EXCEPTION WHEN raise_exception THEN
        IF SQLERRM NOT LIKE 'Data/hora inválida: "31/02/2024 10:00:00"%' THEN RAISE; END IF;
    END;
END $$;

-- Bound as the module binds them: untyped text parameters.
PREPARE tempo_viagem AS SELECT tulka.horas(tulka.diferenca_data_hora($1, $2)) AS h;
CREATE TEMP TABLE tempo AS EXECUTE tempo_viagem('25/12/2024 12:30:00', '25/12/2024 10:00:00');
DO $$ BEGIN
    IF (SELECT h FROM tempo) <> 2.30 THEN RAISE EXCEPTION 'bound texts gave %', (SELECT h FROM tempo); END IF;
END $$;

-- Digits of a text.
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('12.345.678/0001-90', '12345678000190'),
        ('111.444.777-35', '11144477735'),
        ('ABC', ''),
        ('', ''),
        (' 0 1 ', '01'),
        (NULL, NULL)
      ) AS t(texto, esperado)
    LOOP
        IF tulka.so_numero(c.texto) IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION 'so_numero(%) gave %, expected %', c.texto, tulka.so_numero(c.texto), c.esperado;
        END IF;
    END LOOP;
END $$;

-- Distances, lot sequences, situations.
INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Um', 'MT'), (2, 'Dois', 'MT');
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (1, 1, 'Abate', 'M');
INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (1, 1, 'Produtor');
INSERT INTO tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES (1, 1, 'A'), (2, 1, 'B');
INSERT INTO tulka_pec.propriedade_rural_distancia VALUES (1, 1, 42, 180.5), (1, 2, 10, NULL);
INSERT INTO tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao)
VALUES (1, 1, 1, 'AP'), (2, 1, 1, 'AP'), (3, 1, 1, 'AP');
INSERT INTO tulka_pec.lote_abate (id_ordem_compra_gado, numero_lote, sequencia) VALUES
    (1, 105, 5), (1, 103, 3), (1, 112, 12), (1, 113, 3), (2, 200, NULL);

DO $$
DECLARE
    c record;
    v text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        (1, 1, 'T', 42::numeric), (1, 1, 'A', 180.5), (1, 1, 't', 42), (1, 2, 'T', 10), (1, 2, 'A', NULL),
        (2, 1, 'T', NULL), (9, 1, 'A', NULL)
      ) AS t(propriedade, empresa, tipo, km)
    LOOP
        IF pkg_propriedade_rural_distanc.distancia_propriedade_rural(c.propriedade, c.empresa, c.tipo) IS DISTINCT FROM c.km THEN
            RAISE EXCEPTION 'distance %/%/% gave %, expected %', c.propriedade, c.empresa, c.tipo,
                pkg_propriedade_rural_distanc.distancia_propriedade_rural(c.propriedade, c.empresa, c.tipo), c.km;
        END IF;
    END LOOP;
    BEGIN
        PERFORM pkg_propriedade_rural_distanc.distancia_propriedade_rural(1, 1, 'X');
        RAISE EXCEPTION 'distance type X accepted';
    EXCEPTION WHEN raise_exception THEN
        IF SQLERRM NOT LIKE 'Tipo de distância inválido: "X"%' THEN RAISE; END IF;
    END;

    FOR c IN SELECT * FROM (VALUES (1, '3, 5, 12'), (2, NULL), (3, NULL), (99, NULL)) AS t(ordem, esperado) LOOP
        v := pkg_ordem_compra_gado.lotes(c.ordem);
        IF v IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION 'lotes(%) gave %, expected %', c.ordem, v, c.esperado;
        END IF;
    END LOOP;

    FOR c IN SELECT * FROM (VALUES ('FE', 'Fechada'), ('AP', 'Aprovada'), ('RE', 'Recebida'), ('CA', 'Cancelada'),
                                   ('ZZ', 'Situação ZZ desconhecida'), (NULL, NULL)) AS t(codigo, esperado) LOOP
        v := pkg_ordem_compra_gado.descricao_situacao(c.codigo);
        IF v IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION 'descricao_situacao(%) gave %, expected %', c.codigo, v, c.esperado;
        END IF;
    END LOOP;
END $$;

-- Session formats: dates typed day first.
CALL tulka.set_nls_parameters();
DO $$ BEGIN
    IF '05/04/2024'::date <> date '2024-04-05' THEN
        RAISE EXCEPTION 'after set_nls_parameters 05/04/2024 is %', '05/04/2024'::date;
    END IF;
    IF current_setting('datestyle') NOT LIKE 'ISO%' THEN
        RAISE EXCEPTION 'dates no longer come out in ISO form: %', current_setting('datestyle');
    END IF;
END $$;

-- The host's session table: each session sees and deletes only its own rows.
INSERT INTO tulka.tulka_session (name, c_value, n_value) VALUES
    ('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '1', 2), ('OUTRA', 'fica', 3);
DO $$
DECLARE
    v_conexao text := format('dbname=%s port=%s host=%s user=postgres', current_database(),
                             current_setting('port'), split_part(current_setting('unix_socket_directories'), ',', 1));
    v_outra bigint;
BEGIN
    PERFORM dblink_connect('outra', v_conexao);
    SELECT n INTO v_outra FROM dblink('outra', 'SELECT count(*) FROM tulka.tulka_session') AS t(n bigint);
    IF v_outra <> 0 THEN
        RAISE EXCEPTION 'another session sees % hand-over rows of this one', v_outra;
    END IF;
    PERFORM dblink_exec('outra', $q$INSERT INTO tulka.tulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)$q$);
    PERFORM dblink_exec('outra', $q$DELETE FROM tulka.tulka_session WHERE name LIKE '*BDE*%'$q$);
    PERFORM dblink_exec('outra', $q$INSERT INTO tulka.tulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)$q$);
    PERFORM dblink_disconnect('outra');
END $$;
DO $$
DECLARE
    v text;
BEGIN
    -- as the module reads them: marker rows in N_VALUE order, markers removed
    SELECT string_agg(replace(name, '*BDE*', '') || '=' || c_value, ';' ORDER BY n_value) INTO v
      FROM tulka.tulka_session WHERE name LIKE '*BDE*%';
    IF v IS DISTINCT FROM 'LANGUAGE=3;DEFAULT COMPANY=1' THEN
        RAISE EXCEPTION 'this session reads %', v;
    END IF;
    DELETE FROM tulka.tulka_session WHERE name LIKE '*BDE*%';
    IF (SELECT count(*) FROM tulka.tulka_session) <> 1 THEN
        RAISE EXCEPTION 'deleting the marker rows touched other rows';
    END IF;
    -- the row the other (closed) session left is not this session's
    IF (SELECT count(*) FROM tulka.tulka_session_dados WHERE name = '*BDE*LANGUAGE') <> 1 THEN
        RAISE EXCEPTION 'the other session''s row is gone';
    END IF;
END $$;
