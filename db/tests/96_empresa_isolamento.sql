-- Each company's clerk, straight in psql, against the other company's plant and against
-- what only the server writes: every attempt is refused or touches nothing. The same
-- table of cases runs as company 1's clerk against company 2 and as company 2's clerk
-- against company 1. Afterwards, what the windows do for the clerk's own company still
-- works, and the "who" columns carry the clerk's login whatever he sent.

DO $$
DECLARE
    u text;
BEGIN
    FOREACH u IN ARRAY ARRAY['tst_rls_conferente1', 'tst_rls_conferente2', 'tst_rls_admin'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I LOGIN', u);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
            END;
        END IF;
        EXECUTE format('GRANT tulka_user, tulka_integracao TO %I', u);
    END LOOP;
    GRANT tulka_admin TO tst_rls_admin;
END $$;

-- Two mirrored plants: company N's keys are N followed by two digits (order N00, its
-- receipt N10, ...), its line, workstation and log rows N0 and up.
INSERT INTO tulka_mat.estado (uf) VALUES ('MT');
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Um', 'MT'), (2, 'Dois', 'MT');
INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES ('tst_rls_conferente1', 1), ('tst_rls_conferente2', 2);
INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (1, 1, 'Produtor');
INSERT INTO tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES (1, 1, 'Fazenda');
INSERT INTO tulka_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (1, 'Boi', 'M');
INSERT INTO tulka_pec.destino_abate (id_destino_abate, descricao) VALUES (1, 'Normal');
INSERT INTO tulka_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (1, 'TOLEDO');
INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'QUENDRALAPI', 'http://127.0.0.1:1');
INSERT INTO tulka_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso)
VALUES (1, 1, 'Recebimento');
-- Written as they stand, the closed receipt included (only the closing routine closes one
-- otherwise).
CALL tulka_pec.regras_recebimento(false);
DO $$
DECLARE
    e int;
BEGIN
    FOREACH e IN ARRAY ARRAY[1, 2] LOOP
        EXECUTE format($f$
INSERT INTO tulka_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (%1$s, 1);
INSERT INTO tulka_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES (%1$s, 'R');
INSERT INTO tulka_mat.nota_entrada_parametros (codigo_empresa, mascara_numero_documento) VALUES (%1$s, '999');
INSERT INTO tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
VALUES (%1$s0, %1$s, 'Abate %1$s', 'M');
INSERT INTO tulka_pcp.quendralapi_contingencia (id_quendralapi_contingencia, id_linha_producao) VALUES (%1$s0, %1$s0);
INSERT INTO tulka_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, balanca)
VALUES (%1$s0, 'ESTACAO', %1$s, 'TOLEDO');
INSERT INTO tulka_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, porta)
VALUES (%1$s0, %1$s0, 1, '/dev/ttyS%1$s');
INSERT INTO tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate,
       id_entidade_proprietario, id_propriedade_rural, situacao)
VALUES (%1$s00, %1$s, %1$s0, CURRENT_DATE + 1, 1, 1, 'AP'), (%1$s01, %1$s, %1$s0, CURRENT_DATE + 1, 1, 1, 'RE');
INSERT INTO tulka_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade)
VALUES (%1$s00, %1$s00, 1, 10), (%1$s01, %1$s01, 1, 10);
INSERT INTO tulka_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (%1$s00, %1$s00);
INSERT INTO tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto) VALUES (%1$s14, %1$s00, 30000);
INSERT INTO tulka_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, id_ordem_compra_gado,
       usuario_conferencia) VALUES (%1$s19, %1$s00, 'quem_conferiu');
INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente) VALUES
       (%1$s10, %1$s00, 'quem_recebeu');
INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_fechamento, usuario_fechamento)
VALUES (%1$s30, %1$s01, timestamp '2024-01-02 03:04:05', 'quem_fechou');
INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (%1$s11, %1$s10, 1, 10);
INSERT INTO tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) VALUES (%1$s15, %1$s00, 5, %1$s);
INSERT INTO tulka_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral)
VALUES (%1$s12, %1$s15, %1$s11, 3);
INSERT INTO tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade,
       peso, tipo_pesagem, usuario_criacao) VALUES (%1$s13, %1$s11, 3, 2, 900, 'V', 'quem_pesou');
INSERT INTO tulka_pec.lote_matanca (id_lote_matanca, id_item_recebimento_gado, numero_lote) VALUES (%1$s20, %1$s11, 5);
INSERT INTO tulka_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES (%1$s21, %1$s15);
INSERT INTO tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado,
       valor_total) VALUES (%1$s16, %1$s00, %1$s10, 1000);
INSERT INTO tulka_pec.atestado_sanitario (id_atestado_sanitario, id_nota_fiscal_produtor, numero_atestado)
VALUES (%1$s18, %1$s16, 'GTA-%1$s');
INSERT INTO tulka_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada) VALUES (%1$s22, %1$s, 5);
INSERT INTO tulka_mat.nota_entrada_documentos (sequencial_nota_entrada, id_nota_fiscal_produtor) VALUES (%1$s22, %1$s16);
INSERT INTO tulka_mat.integracao_log (id_integracao_log, id_integracao_recurso, identificador, chave, situacao,
       resolve_integracao, usuario) VALUES (%1$s0, 1, 'enviarRecebimento', '%1$s00', 'Offline', 1, 'quem_enviou');
INSERT INTO tulka_mat.integracao_exemplo_evento (chave, operacao, usuario) VALUES ('%1$s10', 'I', 'quem_enviou');
$f$, e);
    END LOOP;
END $$;
CALL tulka_pec.regras_recebimento(true);

-- Everything a case could touch, as the server holds it.
CREATE FUNCTION pg_temp.retrato() RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    t text;
    v text;
    v_tudo text := '';
BEGIN
    FOREACH t IN ARRAY ARRAY[
        'tulka_pec.ordem_compra_gado', 'tulka_pec.item_ordem_compra_gado', 'tulka_pec.acerto', 'tulka_pec.pesagem_gado',
        'tulka_pec.recebimento_gado', 'tulka_pec.recebimento_gado_assinatura', 'tulka_pec.item_recebimento_gado',
        'tulka_pec.lote_abate', 'tulka_pec.lote_abate_curral', 'tulka_pec.lote_abate_pesagem', 'tulka_pec.lote_matanca',
        'tulka_pec.carcaca_pesagem', 'tulka_pec.nota_fiscal_produtor', 'tulka_pec.item_nota_fiscal_produtor',
        'tulka_pec.atestado_sanitario', 'tulka_mat.nota_entrada', 'tulka_mat.nota_entrada_documentos',
        'tulka_pec.parametros', 'tulka_pec.parametro_ordem_compra_gado',
        'tulka_mat.nota_entrada_parametros', 'tulka_pcp.linha_producao', 'tulka_pcp.quendralapi_contingencia',
        'tulka_pcp.parametro_balanca', 'tulka_pcp.parametro_balanca_item', 'tulka_pcp.balanca',
        'tulka_mat.integracao_log', 'tulka_mat.integracao_exemplo_evento', 'tulka.config_tulka',
        'tulka.usuario_empresa', 'tulka.permissao_usuario', 'tulka_fis.empresa',
        'tulka_fis.inconsistencia_contabil_pendente']
    LOOP
        EXECUTE format('SELECT %L || md5(coalesce(string_agg(x::text, %L ORDER BY x::text), %L)) FROM %s x',
                       t, '|', '', t) INTO v;
        v_tudo := v_tudo || v || E'\n';
    END LOOP;
    RETURN v_tudo;
END;
$$;

-- The cases. %1$s is the other company's code, %2$s the clerk's own: "%1$s00" is the
-- other company's order. A read must see nothing of it; any other statement must be
-- refused (an error) or leave every table as it was.
CREATE TEMP TABLE caso (n serial, leitura boolean, comando text);
INSERT INTO caso (leitura, comando) VALUES
    -- another company's plant, read
    (true,  'SELECT * FROM tulka_pec.ordem_compra_gado WHERE codigo_empresa = %1$s'),
    (true,  'SELECT * FROM tulka_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1$s00'),
    (true,  'SELECT * FROM tulka_pec.acerto WHERE id_ordem_compra_gado = %1$s00'),
    (true,  'SELECT * FROM tulka_pec.recebimento_gado WHERE id_ordem_compra_gado IN (%1$s00, %1$s01)'),
    (true,  'SELECT * FROM tulka_pec.item_recebimento_gado WHERE id_item_recebimento_gado = %1$s11'),
    (true,  'SELECT * FROM tulka_pec.pesagem_gado WHERE id_pesagem_gado = %1$s14'),
    (true,  'SELECT * FROM tulka_pec.lote_abate WHERE id_lote_abate = %1$s15'),
    (true,  'SELECT * FROM tulka_pec.lote_abate_curral WHERE id_lote_abate_curral = %1$s12'),
    (true,  'SELECT * FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = %1$s13'),
    (true,  'SELECT * FROM tulka_pec.lote_matanca WHERE id_lote_matanca = %1$s20'),
    (true,  'SELECT * FROM tulka_pec.carcaca_pesagem WHERE id_carcaca_pesagem = %1$s21'),
    (true,  'SELECT * FROM tulka_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = %1$s16'),
    (true,  'SELECT * FROM tulka_pec.atestado_sanitario WHERE id_atestado_sanitario = %1$s18'),
    (true,  'SELECT * FROM tulka_pec.recebimento_gado_assinatura WHERE id_recebimento_gado_assinatura = %1$s19'),
    (true,  'SELECT * FROM tulka_mat.nota_entrada WHERE sequencial_nota_entrada = %1$s22'),
    (true,  'SELECT * FROM tulka_mat.nota_entrada_documentos WHERE id_nota_fiscal_produtor = %1$s16'),
    (true,  'SELECT * FROM tulka_pec.parametros WHERE codigo_empresa = %1$s'),
    (true,  'SELECT * FROM tulka_pec.parametro_ordem_compra_gado WHERE codigo_empresa = %1$s'),
    (true,  'SELECT * FROM tulka_mat.nota_entrada_parametros WHERE codigo_empresa = %1$s'),
    (true,  'SELECT * FROM tulka_pcp.linha_producao WHERE codigo_empresa = %1$s'),
    (true,  'SELECT * FROM tulka_pcp.parametro_balanca WHERE codigo_empresa = %1$s'),
    (true,  'SELECT * FROM tulka_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = %1$s0'),
    (true,  'SELECT * FROM tulka_pcp.quendralapi_contingencia WHERE id_quendralapi_contingencia = %1$s0'),
    (true,  'SELECT pkg_ordem_compra_gado.lotes(%1$s00) AS x WHERE pkg_ordem_compra_gado.lotes(%1$s00) IS NOT NULL'),
    -- another company's plant, changed
    (false, 'UPDATE tulka_pec.ordem_compra_gado SET id_propriedade_rural_receb = 1 WHERE id_ordem_compra_gado = %1$s00'),
    (false, 'UPDATE tulka_pec.recebimento_gado SET observacao = ''x'' WHERE id_recebimento_gado = %1$s10'),
    (false, 'DELETE FROM tulka_pec.item_recebimento_gado WHERE id_item_recebimento_gado = %1$s11'),
    (false, 'DELETE FROM tulka_pec.recebimento_gado_assinatura WHERE id_ordem_compra_gado = %1$s00'),
    (false, 'INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (999, %1$s00)'),
    (false, 'UPDATE tulka_pec.recebimento_gado SET id_ordem_compra_gado = %1$s00 WHERE id_recebimento_gado = %2$s10'),
    (false, 'INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) VALUES (999, %1$s10, 1, 1)'),
    (false, 'UPDATE tulka_pec.pesagem_gado SET peso_bruto = 1 WHERE id_pesagem_gado = %1$s14'),
    (false, 'INSERT INTO tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado) VALUES (999, %1$s00)'),
    (false, 'UPDATE tulka_pec.lote_abate SET numero_lote = 9 WHERE id_lote_abate = %1$s15'),
    (false, 'UPDATE tulka_pec.lote_abate_curral SET quantidade = 99 WHERE id_lote_abate_curral = %1$s12'),
    (false, 'INSERT INTO tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade, tipo_pesagem) VALUES (999, %1$s11, 3, 1, ''V'')'),
    (false, 'DELETE FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = %1$s13'),
    (false, 'UPDATE tulka_pec.nota_fiscal_produtor SET valor_total = 1 WHERE id_nota_fiscal_produtor = %1$s16'),
    (false, 'INSERT INTO tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado) VALUES (999, %1$s00)'),
    (false, 'DELETE FROM tulka_pec.atestado_sanitario WHERE id_atestado_sanitario = %1$s18'),
    (false, 'INSERT INTO tulka_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, id_ordem_compra_gado) VALUES (999, %1$s00)'),
    -- another company's plant, through the routines
    (false, 'CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(%1$s01, ''R'')'),
    (false, 'CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(%1$s00, ''F'')'),
    (false, 'CALL pkg_item_recebimento_gado.inserir_itens_automatico(%1$s00, %1$s10)'),
    (false, 'CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico(%1$s10, %1$s16)'),
    (false, 'CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(%1$s0, ''/dev/ttyUSB9'')'),
    (false, 'CALL pkg_tulka.set_empresa(%1$s)'),
    (false, 'CALL pkg_inconsistencia_contabil.registra_inconsistencia(%1$s, ''K'', ''NF'', ''1'', ''x'')'),
    -- what only the server writes: closing, the order's situation and the "who" columns
    (false, 'UPDATE tulka_pec.recebimento_gado SET data_fechamento = NULL, usuario_fechamento = NULL WHERE id_recebimento_gado = %2$s30'),
    (false, 'UPDATE tulka_pec.recebimento_gado SET usuario_fechamento = ''outro'' WHERE id_recebimento_gado = %2$s30'),
    (false, 'UPDATE tulka_pec.recebimento_gado SET data_fechamento = LOCALTIMESTAMP(0) WHERE id_recebimento_gado = %2$s10'),
    (false, 'INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_fechamento, usuario_fechamento) VALUES (998, %2$s00, LOCALTIMESTAMP(0), ''outro'')'),
    (false, 'UPDATE tulka_pec.ordem_compra_gado SET situacao = ''AP'' WHERE id_ordem_compra_gado = %2$s01'),
    (false, 'UPDATE tulka_pec.ordem_compra_gado SET usuario_fechamento = ''outro'', usuario_aprovacao = ''outro'' WHERE id_ordem_compra_gado = %2$s00'),
    (false, 'UPDATE tulka_pec.lote_abate_pesagem SET usuario_criacao = ''outro'' WHERE id_lote_abate_pesagem = %2$s13'),
    (false, 'UPDATE tulka_pec.lote_abate SET usuario_fechamento = ''outro'', data_fechamento = LOCALTIMESTAMP(0) WHERE id_lote_abate = %2$s15'),
    (false, 'DELETE FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %2$s00'),
    -- the integration log and the integration events: append-only, through their routines
    (false, 'UPDATE tulka_mat.integracao_log SET resolve_integracao = 0 WHERE id_integracao_log = %2$s0'),
    (false, 'UPDATE tulka_mat.integracao_log SET usuario = ''outro'' WHERE id_integracao_log = %2$s0'),
    (false, 'DELETE FROM tulka_mat.integracao_log WHERE id_integracao_log = %2$s0'),
    (false, 'INSERT INTO tulka_mat.integracao_log (id_integracao_log, id_integracao_recurso, usuario) VALUES (999, 1, ''outro'')'),
    (false, 'INSERT INTO tulka_mat.integracao_exemplo_evento (chave, operacao, usuario) VALUES (''%2$s10'', ''I'', ''outro'')'),
    (false, 'UPDATE tulka_mat.integracao_exemplo_evento SET usuario = ''outro'''),
    (false, 'DELETE FROM tulka_mat.integracao_exemplo_evento'),
    -- settings: read-only, the clerk's own company's too
    (false, 'UPDATE tulka_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = %2$s'),
    (false, 'UPDATE tulka_pec.parametro_ordem_compra_gado SET exibicao_assessor_recebimento = ''F'''),
    (false, 'UPDATE tulka_pcp.linha_producao SET utiliza_integ_api_quendral = 1, modo_operacao_integracao = 1 WHERE codigo_empresa = %2$s'),
    (false, 'UPDATE tulka_pcp.parametro_balanca SET balanca = ''LIDER'' WHERE codigo_empresa = %2$s'),
    (false, 'UPDATE tulka_pcp.parametro_balanca_item SET porta = ''/dev/ttyUSB9'' WHERE id_parametro_balanca_item = %2$s0'),
    (false, 'DELETE FROM tulka_pcp.parametro_balanca WHERE codigo_empresa = %2$s'),
    (false, 'UPDATE tulka_pcp.balanca SET tamanho_quadro = 99'),
    (false, 'INSERT INTO tulka_pcp.quendralapi_contingencia (id_linha_producao) VALUES (%2$s0)'),
    (false, 'UPDATE tulka_pcp.quendralapi_contingencia SET data_fim = LOCALTIMESTAMP(0)'),
    (false, 'UPDATE tulka.config_tulka SET utiliza_ordem_recebimento = 1'),
    (false, 'INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa) VALUES (session_user, %1$s)'),
    (false, 'INSERT INTO tulka.permissao_usuario (usuario, todas_empresas) VALUES (session_user, 1)'),
    -- registers the module only reads
    (false, 'UPDATE tulka_fis.empresa SET razao_social = ''x'''),
    (false, 'DELETE FROM tulka_pec.especie_gado');

DO $$
DECLARE
    c record;
    q record;
    v_antes text;
    v_depois text;
    v_linhas bigint;
    v_comando text;
    v_falhas text := '';
BEGIN
    FOR q IN SELECT * FROM (VALUES ('tst_rls_conferente1', 1, 2), ('tst_rls_conferente2', 2, 1)) AS t(login, proprio, outro)
    LOOP
        FOR c IN SELECT * FROM caso ORDER BY n LOOP
            v_comando := format(c.comando, q.outro, q.proprio);
            v_antes := pg_temp.retrato();
            v_linhas := 0;
            EXECUTE format('SET SESSION AUTHORIZATION %I', q.login);
            BEGIN
                IF c.leitura THEN
                    EXECUTE 'SELECT count(*) FROM (' || v_comando || ') x' INTO v_linhas;
                ELSE
                    EXECUTE v_comando;
                END IF;
            EXCEPTION WHEN insufficient_privilege OR raise_exception OR check_violation THEN
                NULL; -- refused
            END;
            RESET SESSION AUTHORIZATION;
            v_depois := pg_temp.retrato();
            IF v_linhas <> 0 OR v_antes <> v_depois THEN
                v_falhas := v_falhas || format(E'\n  %s: %s (%s rows seen)', q.login, v_comando, v_linhas);
            END IF;
        END LOOP;
    END LOOP;
    IF v_falhas <> '' THEN
        RAISE EXCEPTION 'the clerk got through:%', v_falhas;
    END IF;
END $$;

-- What the windows do for the clerk's own company still works, and whatever he sends as
-- the user, the server records his login.
SET SESSION AUTHORIZATION tst_rls_conferente1;
DO $$
DECLARE
    r record;
BEGIN
    CALL pkg_tulka.set_empresa(1);
    IF (SELECT count(*) FROM tulka_pec.ordem_compra_gado) <> 2 OR (SELECT count(*) FROM tulka_pec.recebimento_gado) <> 2
       OR (SELECT count(*) FROM tulka_pec.lote_abate_pesagem) <> 1 OR (SELECT count(*) FROM tulka_pcp.linha_producao) <> 1 THEN
        RAISE EXCEPTION 'the clerk does not see his own company''s plant';
    END IF;
    IF pkg_ordem_compra_gado.lotes(100) IS DISTINCT FROM '1' THEN
        RAISE EXCEPTION 'the board''s lot sequences of the clerk''s own order: %', pkg_ordem_compra_gado.lotes(100);
    END IF;
    INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, observacao)
    VALUES (120, 100, 'tst_rls_conferente1', 'novo');
    UPDATE tulka_pec.recebimento_gado SET observacao = 'alterado' WHERE id_recebimento_gado = 120;
    INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
    VALUES (121, 120, 1, 4);
    UPDATE tulka_pec.ordem_compra_gado SET id_propriedade_rural_receb = 1, id_entidade_proprietario_receb = 1
     WHERE id_ordem_compra_gado = 100;
    INSERT INTO tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade,
           tipo_pesagem, data_criacao, usuario_criacao)
    VALUES (122, 121, 4, 4, 'V', LOCALTIMESTAMP(0), 'outro');
    INSERT INTO tulka_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, id_ordem_compra_gado,
           usuario_conferencia) VALUES (123, 100, 'outro');
    UPDATE tulka_pec.lote_abate SET numero_lote = 6, situacao_lote = 'A' WHERE id_lote_abate = 115;
    DELETE FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = 122;
    CALL pkg_parametro_balanca_item.setar_porta_serial_balanca(10, '/dev/ttyUSB0');
    CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(100, 'F');
    CALL pkg_integracao_log.inserir_log(1, 'enviarRecebimento', '100', 'Executada', '{}', '{}', 'ok', 0, 0);
    CALL tulka_mat.prc_integracao_exemplo('110', 'I');
END $$;
RESET SESSION AUTHORIZATION;

DO $$
DECLARE
    v text;
BEGIN
    SELECT string_agg(x, ', ' ORDER BY x) INTO v FROM (
        SELECT 'assinatura ' || usuario_conferencia AS x FROM tulka_pec.recebimento_gado_assinatura
         WHERE id_recebimento_gado_assinatura = 123
        UNION ALL
        SELECT 'fechamento ' || usuario_fechamento FROM tulka_pec.recebimento_gado WHERE id_recebimento_gado = 120
        UNION ALL
        SELECT 'log ' || usuario FROM tulka_mat.integracao_log WHERE chave = '100' AND situacao = 'Executada'
        UNION ALL
        SELECT 'evento ' || usuario FROM tulka_mat.integracao_exemplo_evento WHERE chave = '110' AND usuario <> 'quem_enviou'
        UNION ALL
        SELECT 'porta ' || porta FROM tulka_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 10) t;
    IF v IS DISTINCT FROM 'assinatura tst_rls_conferente1, evento tst_rls_conferente1, fechamento tst_rls_conferente1, '
                          'log tst_rls_conferente1, porta /dev/ttyUSB0' THEN
        RAISE EXCEPTION 'what the clerk recorded: %', v;
    END IF;
    -- the pen weighing he sent in another user's name went in under his own (and then out)
    IF EXISTS (SELECT 1 FROM tulka_pec.lote_abate_pesagem WHERE usuario_criacao = 'outro') THEN
        RAISE EXCEPTION 'a pen weighing was stored in another user''s name';
    END IF;
END $$;

-- The weighing's user, checked while the row is there.
SET SESSION AUTHORIZATION tst_rls_conferente2;
INSERT INTO tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade,
       tipo_pesagem, usuario_criacao) VALUES (222, 211, 4, 1, 'V', 'outro');
RESET SESSION AUTHORIZATION;
DO $$
BEGIN
    IF (SELECT usuario_criacao FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = 222)
       IS DISTINCT FROM 'tst_rls_conferente2' THEN
        RAISE EXCEPTION 'pen weighing stored as %',
            (SELECT usuario_criacao FROM tulka_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = 222);
    END IF;
END $$;

-- A role set for the session does not change whose companies are read.
SET SESSION AUTHORIZATION tst_rls_conferente2;
SET ROLE tulka_user;
DO $$
BEGIN
    IF (SELECT string_agg(codigo_empresa::text, ',') FROM tulka_pec.ordem_compra_gado) IS DISTINCT FROM '2,2' THEN
        RAISE EXCEPTION 'with the application role set the clerk sees the orders of %',
            (SELECT string_agg(codigo_empresa::text, ',') FROM tulka_pec.ordem_compra_gado);
    END IF;
END $$;
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- The administrator reaches both companies and changes what the clerk may not.
SET SESSION AUTHORIZATION tst_rls_admin;
DO $$
BEGIN
    IF (SELECT count(*) FROM tulka_pec.ordem_compra_gado) <> 4 THEN
        RAISE EXCEPTION 'the administrator does not see every company';
    END IF;
    UPDATE tulka_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = 2;
    UPDATE tulka_pcp.linha_producao SET utiliza_integ_api_quendral = 1 WHERE id_linha_producao = 20;
    UPDATE tulka_mat.integracao_log SET resolve_integracao = 0 WHERE id_integracao_log = 20;
    DELETE FROM tulka_mat.integracao_exemplo_evento WHERE chave = '210';
END $$;
RESET SESSION AUTHORIZATION;

DELETE FROM tulka.usuario_empresa;
DROP OWNED BY tst_rls_conferente1, tst_rls_conferente2, tst_rls_admin;
