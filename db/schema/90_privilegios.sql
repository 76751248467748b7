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
        'pkg_inconsistencia_contabil', 'pkg_integracao_log']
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
