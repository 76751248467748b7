-- Privileges of the application role. Logins that use the module are members
-- of tulka_user (GRANT tulka_user TO login) and inherit these rights.
--
-- The role reads every business table and writes only what the windows write: the
-- columns their insert and update statements name, in the tables they save to. What
-- the server keeps (closing of receipts, the order's situation, the integration log,
-- the integration events, the scale's port) is written through routines that run
-- with their owner's rights and check the user's company. Which company's rows a
-- user reaches at all is row-level security (91_empresa_rls.sql).

DO $$
DECLARE
    v_schema text;
BEGIN
    FOREACH v_schema IN ARRAY ARRAY[
        'tulka', 'tulka_pec', 'tulka_ven', 'tulka_fin', 'tulka_fis', 'tulka_mat', 'tulka_pcp', 'tulka_fro', 'tulka_rh',
        'pkg_tulka', 'pkg_erro', 'pkg_ordem_compra_gado', 'pkg_propriedade_rural_distanc', 'pkg_recebimento_gado',
        'pkg_item_recebimento_gado', 'pkg_nota_fiscal_produtor', 'pkg_parametro_balanca_item',
        'pkg_inconsistencia_contabil', 'pkg_integracao_log', 'pkg_integracao']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO tulka_user', v_schema);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO tulka_user', v_schema);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO tulka_user', v_schema);
        EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO tulka_user', v_schema);
    END LOOP;
END
$$;

-- What the windows write ------------------------------------------------------------

-- The order: only the producer and property that deliver it, fixed by its first receipt.
GRANT UPDATE (id_propriedade_rural_receb, id_entidade_proprietario_receb) ON tulka_pec.ordem_compra_gado
    TO tulka_user;

-- Receipts: the editor's columns. The closing date and user are the closing routine's,
-- the integration mark the integration's.
GRANT INSERT (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, id_entidade_proprietario,
              id_propriedade_rural, pecuarista_principal, observacao, id_pesagem_gado, tempo_viagem,
              meio_transporte, sequencial_transportadora, data_embarque, data_chegada, motorista, codigo_motorista,
              km_recebimento, km_negociado, km_negociado_terra, placa_caminhao, uf_placa, minuta, codigo_tipo_frota,
              equipamento_codigo, valor_frete, cabecas_negociada, id_recebimento_gado_assinatura),
      UPDATE (id_ordem_compra_gado, conferente, data_emissao, id_entidade_proprietario, id_propriedade_rural,
              pecuarista_principal, observacao, id_pesagem_gado, tempo_viagem, meio_transporte,
              sequencial_transportadora, data_embarque, data_chegada, motorista, codigo_motorista, km_recebimento,
              km_negociado, km_negociado_terra, placa_caminhao, uf_placa, minuta, codigo_tipo_frota,
              equipamento_codigo, valor_frete, cabecas_negociada, id_recebimento_gado_assinatura),
      DELETE
    ON tulka_pec.recebimento_gado TO tulka_user;

GRANT INSERT (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade, id_raca),
      UPDATE (id_especie_gado, quantidade, id_raca),
      DELETE
    ON tulka_pec.item_recebimento_gado TO tulka_user;

-- Truck weighings of an order.
GRANT INSERT (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, peso_liquido, tara, balanceiro, quantidade_bovino,
              data_peso_bruto, data_tara, placa_caminhao, uf_placa, km_rodado, motorista, data_embarque,
              data_chegada, observacao),
      UPDATE (peso_bruto, peso_liquido, tara, balanceiro, quantidade_bovino, data_peso_bruto, data_tara,
              placa_caminhao, uf_placa, km_rodado, motorista, data_embarque, data_chegada, observacao),
      DELETE
    ON tulka_pec.pesagem_gado TO tulka_user;

-- Pens of a receipt item and their weighings (the weighing's user is set by the server).
GRANT INSERT (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade,
              quantidade_morto, quantidade_rejeitado, quantidade_emergencia, observacao, situacao, rastreado),
      UPDATE (id_item_recebimento_gado, numero_curral, quantidade, quantidade_morto, quantidade_rejeitado,
              quantidade_emergencia, observacao, situacao, rastreado),
      DELETE
    ON tulka_pec.lote_abate_curral TO tulka_user;
GRANT INSERT (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, quantidade, peso, tara, manual,
              tipo_pesagem, data_criacao, usuario_criacao),
      UPDATE (numero_curral, quantidade, peso, tara, manual, tipo_pesagem),
      DELETE
    ON tulka_pec.lote_abate_pesagem TO tulka_user;

-- Slaughter lots: the pens' lot situation and number, and the destination a refused
-- documentation check lowers.
GRANT UPDATE (situacao_lote, numero_lote, id_destino_abate) ON tulka_pec.lote_abate TO tulka_user;

-- Documentation checks (the checker is set by the server).
GRANT INSERT (id_recebimento_gado_assinatura, id_pecuarista_assinatura, id_ordem_compra_gado, data_conferencia,
              usuario_conferencia, responsavel_propriedade_nome, responsavel_propriedade_cpf,
              id_motivo_recusa_documentacao, documentacao_aceita),
      UPDATE (id_recebimento_gado_assinatura, id_pecuarista_assinatura, id_ordem_compra_gado, data_conferencia,
              usuario_conferencia, responsavel_propriedade_nome, responsavel_propriedade_cpf,
              id_motivo_recusa_documentacao, documentacao_aceita),
      DELETE
    ON tulka_pec.recebimento_gado_assinatura TO tulka_user;

-- Producer invoices, their items and sanitary certificates.
GRANT INSERT (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado, id_entidade, id_propriedade_rural,
              codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, data_emissao, data_entrada, valor_total,
              base_calculo_icms, aliquota_icms, valor_icms, valor_icms_frete_rec_origem, modelo_documento_fiscal,
              especie, chave_acesso, id_controle_timbrado, forma_pagamento),
      UPDATE (id_ordem_compra_gado, id_recebimento_gado, id_entidade, id_propriedade_rural, codigo_natureza_operacao,
              numero_nota_fiscal_produtor, serie, data_emissao, data_entrada, valor_total, base_calculo_icms,
              aliquota_icms, valor_icms, valor_icms_frete_rec_origem, modelo_documento_fiscal, especie,
              chave_acesso, id_controle_timbrado, forma_pagamento),
      DELETE
    ON tulka_pec.nota_fiscal_produtor TO tulka_user;
GRANT INSERT (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor, observacao,
              base_calculo_icms, aliquota_icms, valor_icms),
      UPDATE (id_especie_gado, quantidade, valor, observacao, base_calculo_icms, aliquota_icms, valor_icms),
      DELETE
    ON tulka_pec.item_nota_fiscal_produtor TO tulka_user;
GRANT INSERT (id_atestado_sanitario, id_nota_fiscal_produtor, numero_atestado),
      UPDATE (numero_atestado),
      DELETE
    ON tulka_pec.atestado_sanitario TO tulka_user;

-- The host's hand-over rows, each session its own (the view filters them).
GRANT INSERT, DELETE ON tulka.tulka_session TO tulka_user;

-- The user's own accounting inconsistencies (row-level security below, the view by user).
GRANT INSERT, UPDATE, DELETE ON tulka_fis.inconsistencia_contabil_pendente TO tulka_user;
GRANT INSERT, DELETE ON tulka_fis.inconsistencia_contabilizacao TO tulka_user;

-- Session-private data is reached only through its views, which show each
-- session (or user) its own rows.
REVOKE ALL ON tulka.tulka_session_dados, tulka_fis.inconsistencia_contabilizacao_dados FROM tulka_user;

GRANT SELECT ON public.dual, public.all_users TO tulka_user;

-- Installation settings and the outside APIs are the administrator's: the application
-- role reads them (the API's password excepted) and writes back only what the
-- integration records about its last call. Every other setting (the company's
-- parameters, the lines' integration switches, the scales and the workstations' scale
-- parameters, the contingency periods) is read-only as well: of a workstation's scale
-- only the port is written, through pkg_parametro_balanca_item.setar_porta_serial_balanca.
REVOKE SELECT ON tulka_mat.integracao_api FROM tulka_user;
GRANT SELECT (id_integracao_api, nome, url, usuario) ON tulka_mat.integracao_api TO tulka_user;
GRANT UPDATE (ponteiro_integracao, ultima_mensagem) ON tulka_mat.integracao_recurso TO tulka_user;

-- The log's writing routines run with their owner's rights (the log can then be closed to
-- direct writes) and check whose rows they touch: only the module's users may run them.
REVOKE ALL ON FUNCTION pkg_integracao_log.registrar_envio(numeric, text, text, text, numeric, timestamp, jsonb, numeric[])
    FROM PUBLIC;
REVOKE ALL ON PROCEDURE pkg_integracao_log.registrar_resultados(jsonb, numeric[], text, numeric[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_integracao_log.registrar_envio(numeric, text, text, text, numeric, timestamp, jsonb, numeric[])
    TO tulka_user;
GRANT EXECUTE ON PROCEDURE pkg_integracao_log.registrar_resultados(jsonb, numeric[], text, numeric[]) TO tulka_user;

REVOKE ALL ON FUNCTION pkg_integracao.senha_api(numeric) FROM PUBLIC, tulka_user;
GRANT EXECUTE ON FUNCTION pkg_integracao.senha_api(numeric) TO tulka_integracao, tulka_admin;
GRANT USAGE ON SCHEMA pkg_integracao TO tulka_integracao;

-- Pending accounting inconsistencies: each user reaches only his own rows.
ALTER TABLE tulka_fis.inconsistencia_contabil_pendente ENABLE ROW LEVEL SECURITY;
CREATE POLICY pendente_do_usuario ON tulka_fis.inconsistencia_contabil_pendente TO tulka_user
    USING (usuario = session_user) WITH CHECK (usuario = session_user);
CREATE POLICY pendente_administrador ON tulka_fis.inconsistencia_contabil_pendente TO tulka_admin
    USING (true) WITH CHECK (true);

-- The administrator: every business table of every company, the settings, the outside
-- APIs with their passwords, the integration log and events, and users' rights.
DO $$
DECLARE
    v_schema text;
BEGIN
    FOREACH v_schema IN ARRAY ARRAY[
        'tulka', 'tulka_pec', 'tulka_ven', 'tulka_fin', 'tulka_fis', 'tulka_mat', 'tulka_pcp', 'tulka_fro', 'tulka_rh',
        'pkg_tulka', 'pkg_erro', 'pkg_ordem_compra_gado', 'pkg_propriedade_rural_distanc', 'pkg_recebimento_gado',
        'pkg_item_recebimento_gado', 'pkg_nota_fiscal_produtor', 'pkg_parametro_balanca_item',
        'pkg_inconsistencia_contabil', 'pkg_integracao_log', 'pkg_integracao']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO tulka_admin', v_schema);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO tulka_admin', v_schema);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO tulka_admin', v_schema);
        EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO tulka_admin', v_schema);
    END LOOP;
END
$$;
-- Session-private data stays private to the sessions and users, the administrator's too.
REVOKE ALL ON tulka.tulka_session_dados, tulka_fis.inconsistencia_contabilizacao_dados FROM tulka_admin;
GRANT SELECT ON public.dual, public.all_users TO tulka_admin;
