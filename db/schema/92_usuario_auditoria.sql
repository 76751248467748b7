-- Who recorded a row is the session's login, set by the server whatever the client
-- sends. The columns the windows never write (the closing of receipts and orders,
-- the integration log's and events' user) are not granted to the application role
-- at all and are written by their routines from session_user; the two below are in
-- the windows' statements, so the server overwrites them.
--
-- The administrator (and a routine running with its owner's rights) may record a row
-- in another user's name, for corrections and data loads.

CREATE FUNCTION tulka.tg_usuario_da_sessao() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = current_user AND r.rolsuper)
       OR pg_catalog.pg_has_role(current_user, 'tulka_admin', 'MEMBER') THEN
        RETURN NEW;
    END IF;
    -- TG_ARGV[0] names the column that holds the user.
    NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], session_user::text));
    RETURN NEW;
END;
$$;

-- The user who weighed the animals of a pen.
CREATE TRIGGER tg_lote_abate_pesagem_usuario
    BEFORE INSERT ON tulka_pec.lote_abate_pesagem
    FOR EACH ROW EXECUTE FUNCTION tulka.tg_usuario_da_sessao('usuario_criacao');

-- The user who checked the documentation and signature card.
CREATE TRIGGER tg_recebimento_gado_assinatura_usuario
    BEFORE INSERT OR UPDATE ON tulka_pec.recebimento_gado_assinatura
    FOR EACH ROW EXECUTE FUNCTION tulka.tg_usuario_da_sessao('usuario_conferencia');
