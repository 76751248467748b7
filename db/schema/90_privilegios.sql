-- Privileges of the application role. Logins that use the module are members
-- of tulka_user (GRANT tulka_user TO login) and inherit these rights.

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
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO tulka_user', v_schema);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO tulka_user', v_schema);
        EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO tulka_user', v_schema);
    END LOOP;
END
$$;

-- The administrator's tables: users read their own rights but cannot change them.
REVOKE INSERT, UPDATE, DELETE ON tulka.permissao_usuario, tulka.usuario_empresa FROM tulka_user;

-- Session-private data is reached only through its views, which show each
-- session (or user) its own rows.
REVOKE ALL ON tulka.tulka_session_dados, tulka_fis.inconsistencia_contabilizacao_dados FROM tulka_user;

GRANT SELECT ON public.dual, public.all_users TO tulka_user;

-- Installation settings and the outside APIs are the administrator's: the application
-- role reads them (the API's password excepted) and writes back only what the
-- integration records about its last call.
REVOKE INSERT, UPDATE, DELETE ON tulka.config_tulka, tulka_mat.integracao_api, tulka_mat.integracao_recurso
    FROM tulka_user;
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

-- The administrator.
GRANT USAGE ON SCHEMA tulka, tulka_mat, tulka_fis, pkg_integracao TO tulka_admin;
GRANT SELECT, INSERT, UPDATE, DELETE ON tulka.config_tulka, tulka_mat.integracao_api, tulka_mat.integracao_recurso,
    tulka.permissao_usuario, tulka.usuario_empresa TO tulka_admin;
GRANT USAGE, SELECT ON SEQUENCE tulka_mat.sq_integracao_api, tulka_mat.sq_integracao_recurso TO tulka_admin;
GRANT SELECT, DELETE ON tulka_fis.inconsistencia_contabil_pendente TO tulka_admin;
