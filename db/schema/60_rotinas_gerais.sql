-- General routines: time arithmetic, digits of a text, session formats, the
-- session's company and the user's permissions, and the translation of error
-- texts into the user's wording.

-- Elapsed time and hours -----------------------------------------------------------

-- Elapsed time from p_inicio to p_fim in days (fractions of a day for hours and
-- minutes), as subtracting two dates gives it. The text form takes
-- 'DD/MM/YYYY HH24:MI:SS' (time optional), or any form the server understands.
CREATE FUNCTION tulka.diferenca_data_hora(p_fim timestamp, p_inicio timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT extract(epoch FROM (p_fim - p_inicio)) / 86400
$$;

CREATE FUNCTION tulka.diferenca_data_hora(p_fim timestamptz, p_inicio timestamptz) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT tulka.diferenca_data_hora(p_fim::timestamp, p_inicio::timestamp)
$$;

CREATE FUNCTION tulka.texto_para_data_hora(p_texto text) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_texto text := btrim(p_texto);
BEGIN
    IF v_texto IS NULL OR v_texto = '' THEN
        RETURN NULL;
    END IF;
    IF v_texto ~ '^\d{1,2}/\d{1,2}/\d{4}' THEN
        RETURN to_timestamp(v_texto, 'DD/MM/YYYY HH24:MI:SS')::timestamp;
    END IF;
    RETURN v_texto::timestamp;
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format OR data_exception THEN
    RAISE EXCEPTION 'Data/hora inválida: "%". Formato esperado: DD/MM/AAAA HH:MM:SS', p_texto;
END;
$$;

CREATE FUNCTION tulka.diferenca_data_hora(p_fim text, p_inicio text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT tulka.diferenca_data_hora(tulka.texto_para_data_hora(p_fim), tulka.texto_para_data_hora(p_inicio))
$$;

-- Days (as diferenca_data_hora gives them) to hours and minutes written as one
-- number: the integer part is hours, the two decimals are minutes (2h30 is 2.30;
-- 26h05 is 26.05). Seconds are rounded to the nearest minute, so 2h59m40s is
-- 3.00, never 2.60. A negative span gives the same figure negated.
CREATE FUNCTION tulka.horas(p_dias numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT sign(p_dias) * (trunc(m / 60) + mod(m, 60) / 100.0)::numeric(14,2)
      FROM (SELECT round(abs(p_dias) * 1440) AS m) t
$$;

CREATE FUNCTION tulka.horas(p_fim timestamp, p_inicio timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT tulka.horas(tulka.diferenca_data_hora(p_fim, p_inicio))
$$;

-- The digits of a text, in order.
CREATE FUNCTION tulka.so_numero(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT regexp_replace(p_texto, '[^0-9]', '', 'g')
$$;

-- Session formats ------------------------------------------------------------------
-- Dates come out in ISO form and are read day first (dd/mm/yyyy); numbers follow
-- the Brazilian convention where the server has that locale.
CREATE PROCEDURE tulka.set_nls_parameters()
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_local text;
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    PERFORM set_config('tulka.nls_date_format', 'DD/MM/YYYY HH24:MI:SS', false);
    PERFORM set_config('tulka.nls_numeric_characters', ',.', false);
    FOREACH v_local IN ARRAY ARRAY['pt_BR.UTF-8', 'pt_BR.utf8', 'pt_BR'] LOOP
        BEGIN
            PERFORM set_config('lc_numeric', v_local, false);
            RETURN;
        EXCEPTION WHEN invalid_parameter_value THEN
            NULL;  -- locale not installed on this server: keep the default
        END;
    END LOOP;
END;
$$;

-- Permissions -------------------------------------------------------------------------
-- The user is the login of the session (session_user), which a SET ROLE does
-- not change.

CREATE FUNCTION tulka.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT CASE
             WHEN NOT EXISTS (SELECT 1 FROM tulka_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN 0
             WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper) THEN 1
             WHEN EXISTS (SELECT 1 FROM tulka.permissao_usuario p
                           WHERE p.usuario = session_user AND p.todas_empresas = 1) THEN 1
             WHEN EXISTS (SELECT 1 FROM tulka.usuario_empresa u
                           WHERE u.usuario = session_user AND u.codigo_empresa = p_codigo_empresa) THEN 1
             ELSE 0
           END::numeric
$$;

-- Every company the session's login may work for, by the same rule. The row-level
-- security of the company's data compares with (SELECT tulka.empresas_usuario()), which
-- the server evaluates once per statement (an InitPlan), not once per row. PL/pgSQL keeps
-- its plans for the session, so each evaluation costs a few index look-ups and no
-- planning. It reads the rights with the owner's rights: the policies do not depend on
-- what the user may read of them.
CREATE FUNCTION tulka.empresas_usuario() RETURNS numeric[]
LANGUAGE plpgsql STABLE PARALLEL SAFE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresas numeric[];
BEGIN
    IF EXISTS (SELECT 1 FROM tulka.permissao_usuario p WHERE p.usuario = session_user AND p.todas_empresas = 1)
       OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper) THEN
        SELECT array_agg(e.codigo_empresa) INTO v_empresas FROM tulka_fis.empresa e;
    ELSE
        SELECT array_agg(u.codigo_empresa) INTO v_empresas FROM tulka.usuario_empresa u WHERE u.usuario = session_user;
    END IF;
    RETURN coalesce(v_empresas, '{}');
END;
$$;

-- Refuses (SQLSTATE 42501) a company the session's login may not work for. Routines that
-- run with their owner's rights call it before they touch a company's rows.
CREATE FUNCTION tulka.exige_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF p_codigo_empresa IS NULL OR tulka.permissao_empresa(p_codigo_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão para a empresa %.', session_user,
            coalesce(p_codigo_empresa::text, '(nula)')
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

-- The same for the company of a purchase order, which the caller may not be able to
-- read: looked up with the owner's rights. An unknown order passes, so that the routine
-- reports it in its own words.
CREATE FUNCTION tulka.exige_empresa_ordem(p_id_ordem_compra_gado numeric) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresa numeric;
BEGIN
    SELECT o.codigo_empresa INTO v_empresa
      FROM tulka_pec.ordem_compra_gado o
     WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado;
    IF FOUND AND tulka.permissao_empresa(v_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão para a Ordem de Compra %.', session_user, p_id_ordem_compra_gado
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

CREATE FUNCTION pkg_tulka.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT coalesce((SELECT p.no_insert FROM tulka.permissao_usuario p WHERE p.usuario = session_user), 0)::numeric
$$;

CREATE FUNCTION pkg_tulka.get_no_update() RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT coalesce((SELECT p.no_update FROM tulka.permissao_usuario p WHERE p.usuario = session_user), 0)::numeric
$$;

CREATE FUNCTION pkg_tulka.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT coalesce((SELECT p.no_delete FROM tulka.permissao_usuario p WHERE p.usuario = session_user), 0)::numeric
$$;

-- Current company of the session ------------------------------------------------------
-- Kept in the session setting tulka.empresa; Null until the session chose one. Anyone
-- can write a session setting (set_config), so the company is checked here, where it is
-- read, and not only by set_empresa: a company the user may not work for is refused.
-- The check costs a few index look-ups per call: statements that scan many rows compare
-- with (SELECT pkg_tulka.get_empresa()), which the server evaluates once.
CREATE FUNCTION pkg_tulka.get_empresa() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
    v_texto   text := nullif(btrim(current_setting('tulka.empresa', true)), '');
    v_empresa numeric;
    v_permitida boolean;
BEGIN
    IF v_texto IS NULL THEN
        RETURN NULL;
    END IF;
    BEGIN
        v_empresa := v_texto::numeric;
    EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
        RAISE EXCEPTION 'Empresa da sessão inválida: "%".', v_texto USING ERRCODE = 'insufficient_privilege';
    END;
    -- 0 (or less) stands for "<Todas>": every company the user may work for, whichever
    -- they are (all of them with todas_empresas, else his own). It opens nothing by itself:
    -- the rows stay those of his companies (91_empresa_rls.sql), so anyone may choose it.
    IF v_empresa <= 0 THEN
        v_permitida := true;
    ELSE
        v_permitida := tulka.permissao_empresa(v_empresa) = 1;
    END IF;
    IF v_permitida THEN
        RETURN v_empresa;
    END IF;
    RAISE EXCEPTION 'Usuário % sem permissão para a empresa %.', session_user, v_empresa
        USING ERRCODE = 'insufficient_privilege';
END;
$$;

-- Makes a company the session's current one. The company must exist and the
-- user must be allowed to work for it; Null clears the choice; 0 (or less) is "<Todas>",
-- every company the user may work for.
CREATE PROCEDURE pkg_tulka.set_empresa(p_codigo_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    IF p_codigo_empresa IS NULL THEN
        PERFORM set_config('tulka.empresa', '', false);
        RETURN;
    END IF;
    IF p_codigo_empresa <= 0 THEN -- "<Todas>", as get_empresa reads it
        PERFORM set_config('tulka.empresa', '0', false);
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tulka_fis.empresa WHERE codigo_empresa = p_codigo_empresa) THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa;
    END IF;
    IF tulka.permissao_empresa(p_codigo_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário % sem permissão para a empresa %.', session_user, p_codigo_empresa
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM set_config('tulka.empresa', p_codigo_empresa::text, false);
END;
$$;

-- Error texts ------------------------------------------------------------------------------
-- Takes the raw text the client library reports (a server error in libpq's
-- verbose form, "ERROR:  23505: duplicate key ...\nDETAIL:  Key (id)=(1) already
-- exists.", with or without the SQLSTATE, or a client-side text about the
-- connection) and returns what the user should read. Texts it does not
-- recognise come back unchanged.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_estado    text;
    v_detalhe   text;
    v_m         text[];
    v_d         text[];
    v_resultado text;
BEGIN
    IF p_mensagem IS NULL OR btrim(p_mensagem) = '' THEN
        RETURN p_mensagem;
    END IF;

    -- "SEVERITY:  SQLSTATE: message" (libpq's verbose form)
    v_m := regexp_match(p_mensagem, '[[:upper:]]{4,10}:[ \t]+([0-9A-Z]{5}):[ \t]');
    v_estado := v_m[1];
    v_detalhe := (regexp_match(p_mensagem, 'DETAIL:[ \t]+([^\r\n]*)'))[1];

    -- Messages the application raises itself: the message alone, without the
    -- severity, code and server context.
    IF v_estado = 'P0001' THEN
        v_resultado := substr(p_mensagem, strpos(p_mensagem, 'P0001:') + 6);
        v_resultado := regexp_replace(v_resultado,
            '\r?\n(DETAIL|HINT|CONTEXT|LOCATION|QUERY|STATEMENT|WHERE):.*$', '');
        v_resultado := btrim(v_resultado, E' \t\r\n');

    -- The connection is gone.
    ELSIF v_estado LIKE '08%' OR v_estado IN ('57P01', '57P02', '57P03')
          OR p_mensagem ~* ('server closed the connection unexpectedly|no connection to the server'
                            '|terminating connection|could not receive data from server'
                            '|could not send data to server|connection to server .*failed'
                            '|connection not open|lost synchronization with server'
                            '|SSL connection has been closed unexpectedly') THEN
        v_resultado := 'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.';

    ELSIF v_estado = '23505' OR p_mensagem ~* 'duplicate key value violates unique constraint' THEN
        v_d := regexp_match(v_detalhe, 'Key \((.*)\)=\((.*)\) already exists');
        IF v_d IS NOT NULL THEN
            v_resultado := format('Registro já cadastrado: já existe um registro com %s = %s.', v_d[1], v_d[2]);
        ELSE
            v_resultado := 'Registro já cadastrado: já existe um registro com estes dados.';
        END IF;

    ELSIF v_estado = '23503' OR p_mensagem ~* 'violates foreign key constraint' THEN
        v_d := regexp_match(v_detalhe, 'is still referenced from table "([^"]+)"');
        IF v_d IS NULL THEN
            v_d := regexp_match(p_mensagem, 'update or delete on table "[^"]+" violates foreign key constraint "[^"]+" on table "([^"]+)"');
        END IF;
        IF v_d IS NOT NULL THEN
            v_resultado := format('Não é possível excluir ou alterar este registro: ele está sendo usado em %s.', v_d[1]);
        ELSE
            v_d := regexp_match(v_detalhe, 'Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"');
            IF v_d IS NOT NULL THEN
                v_resultado := format('O valor %s informado em %s não está cadastrado em %s.', v_d[2], v_d[1], v_d[3]);
            ELSE
                v_resultado := 'O registro relacionado não está cadastrado.';
            END IF;
        END IF;

    ELSIF v_estado = '23502' OR p_mensagem ~* 'violates not-null constraint' THEN
        v_d := regexp_match(p_mensagem, 'null value in column "([^"]+)"');
        IF v_d IS NOT NULL THEN
            v_resultado := format('O campo "%s" é obrigatório e não foi informado.', upper(v_d[1]));
        ELSE
            v_resultado := 'Um campo obrigatório não foi informado.';
        END IF;

    ELSIF v_estado = '23514' OR p_mensagem ~* 'violates check constraint' THEN
        v_d := regexp_match(p_mensagem, 'violates check constraint "([^"]+)"');
        v_resultado := 'O valor informado não é permitido'
                       || coalesce(format(' pela regra %s', v_d[1]), '') || '. Verifique os dados informados.';

    ELSIF v_estado = '55P03' OR p_mensagem ~* 'lock timeout|could not obtain lock' THEN
        v_resultado := 'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.';

    ELSIF v_estado = '40P01' OR p_mensagem ~* 'deadlock detected' THEN
        v_resultado := 'A operação entrou em conflito com a de outro usuário e foi desfeita. Tente novamente.';

    ELSIF v_estado = '42501' OR p_mensagem ~* 'permission denied' THEN
        v_d := regexp_match(p_mensagem, 'permission denied for [a-z ]+ ([^\s\r\n]+)');
        v_resultado := 'Usuário sem permissão para esta operação'
                       || coalesce(format(' (%s)', v_d[1]), '') || '.';

    ELSIF v_estado = '22001' OR p_mensagem ~* 'value too long for type' THEN
        v_d := regexp_match(p_mensagem, 'value too long for type [a-z ]+\((\d+)\)');
        v_resultado := 'O texto informado é maior que o tamanho permitido'
                       || coalesce(format(' (%s caracteres)', v_d[1]), '') || '.';
    END IF;

    IF v_resultado IS NULL OR btrim(v_resultado) = '' THEN
        RETURN p_mensagem;
    END IF;
    RETURN v_resultado;
END;
$$;
