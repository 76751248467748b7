-- Translation of error texts into the user's wording. Real errors are produced
-- on a small fixture, caught, written the way libpq reports them (with and
-- without the SQLSTATE) and translated; client-side connection texts, which no
-- statement can produce here, come from a table.

CREATE EXTENSION IF NOT EXISTS dblink;
CREATE SCHEMA teste;
CREATE TABLE teste.pai (id integer CONSTRAINT pk_pai PRIMARY KEY, nome text);
CREATE TABLE teste.filho (
    id     integer CONSTRAINT pk_filho PRIMARY KEY,
    id_pai integer CONSTRAINT fk_filho_pai REFERENCES teste.pai (id),
    nome   text NOT NULL,
    qtd    integer CONSTRAINT ck_filho_qtd CHECK (qtd >= 0)
);
INSERT INTO teste.pai VALUES (1, 'um');
INSERT INTO teste.filho VALUES (10, 1, 'dez', 1);

-- Text as the client library reports a server error.
CREATE FUNCTION pg_temp.texto_libpq(p_estado text, p_mensagem text, p_detalhe text, p_com_estado boolean)
RETURNS text LANGUAGE sql AS $$
    SELECT 'ERROR:  ' || CASE WHEN p_com_estado THEN p_estado || ': ' ELSE '' END || p_mensagem
           || coalesce(E'\nDETAIL:  ' || p_detalhe, '')
           || CASE WHEN p_com_estado THEN E'\nLOCATION:  algum_lugar, arquivo.c:123' ELSE '' END
$$;

-- Runs a failing statement and checks the translation of its error, in both
-- forms. An application message can only be told apart by its SQLSTATE; without
-- it the text comes back as it was (p_so_com_estado).
CREATE FUNCTION pg_temp.confere_erro(p_comando text, p_estado_esperado text, p_esperado text,
                                     p_so_com_estado boolean DEFAULT false) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_estado text;
    v_msg text;
    v_det text;
    v_com text;
    v_sem text;
    v_esperado_sem text := p_esperado;
BEGIN
    BEGIN
        EXECUTE p_comando;
    EXCEPTION WHEN OTHERS THEN
        GET STACKED DIAGNOSTICS v_estado = RETURNED_SQLSTATE, v_msg = MESSAGE_TEXT, v_det = PG_EXCEPTION_DETAIL;
    END;
    IF v_estado IS NULL THEN
        RAISE EXCEPTION 'the statement did not fail: %', p_comando;
    END IF;
    IF v_estado <> p_estado_esperado THEN
        RAISE EXCEPTION 'the statement failed with % (%), expected %', v_estado, v_msg, p_estado_esperado;
    END IF;
    v_com := pkg_erro.mensagem_erro(pg_temp.texto_libpq(v_estado, v_msg, nullif(v_det, ''), true));
    v_sem := pkg_erro.mensagem_erro(pg_temp.texto_libpq(v_estado, v_msg, nullif(v_det, ''), false));
    IF p_so_com_estado THEN
        v_esperado_sem := pg_temp.texto_libpq(v_estado, v_msg, nullif(v_det, ''), false);
    END IF;
    IF v_com IS DISTINCT FROM p_esperado THEN
        RAISE EXCEPTION E'% (with SQLSTATE) became\n  "%"\nexpected\n  "%"', v_estado, v_com, p_esperado;
    END IF;
    IF v_sem IS DISTINCT FROM v_esperado_sem THEN
        RAISE EXCEPTION E'% (words only) became\n  "%"\nexpected\n  "%"', v_estado, v_sem, v_esperado_sem;
    END IF;
END;
$$;

-- A login without any grant, for the permission case.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tst_erro_sem_acesso') THEN
        BEGIN
            CREATE ROLE tst_erro_sem_acesso NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
        END;
    END IF;
END $$;
GRANT USAGE ON SCHEMA teste TO tst_erro_sem_acesso;

DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('INSERT INTO teste.pai VALUES (1, ''de novo'')', '23505',
         'Registro já cadastrado: já existe um registro com id = 1.', false),
        ('INSERT INTO teste.filho VALUES (11, 99, ''órfão'', 0)', '23503',
         'O valor 99 informado em id_pai não está cadastrado em pai.', false),
        ('DELETE FROM teste.pai WHERE id = 1', '23503',
         'Não é possível excluir ou alterar este registro: ele está sendo usado em filho.', false),
        ('UPDATE teste.pai SET id = 2 WHERE id = 1', '23503',
         'Não é possível excluir ou alterar este registro: ele está sendo usado em filho.', false),
        ('INSERT INTO teste.filho (id, id_pai, nome) VALUES (12, 1, NULL)', '23502',
         'O campo "NOME" é obrigatório e não foi informado.', false),
        ('UPDATE teste.filho SET qtd = -1 WHERE id = 10', '23514',
         'O valor informado não é permitido pela regra ck_filho_qtd. Verifique os dados informados.', false),
        ('SET LOCAL SESSION AUTHORIZATION tst_erro_sem_acesso; SELECT * FROM teste.pai', '42501',
         'Usuário sem permissão para esta operação (pai).', false),
        ('CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(424242, ''F'')', 'P0001',
         'Ordem de Compra 424242 não encontrada.', true),
        ('INSERT INTO tulka_mat.estado (uf) VALUES (''MTX'')', '22001',
         'O texto informado é maior que o tamanho permitido (2 caracteres).', false)
      ) AS t(comando, estado, esperado, so_com_estado)
    LOOP
        PERFORM pg_temp.confere_erro(c.comando, c.estado, c.esperado, c.so_com_estado);
    END LOOP;
END $$;

-- Another session holds the row of teste.pai, as another user's open edit would.
DO $$
BEGIN
    PERFORM dblink_connect('outro', format('dbname=%s port=%s host=%s user=postgres', current_database(),
                           current_setting('port'), split_part(current_setting('unix_socket_directories'), ',', 1)));
    PERFORM dblink_exec('outro', 'BEGIN');
    PERFORM * FROM dblink('outro', 'SELECT 1 FROM teste.pai WHERE id = 1 FOR UPDATE') AS t(x integer);
END $$;

DO $$
BEGIN
    PERFORM pg_temp.confere_erro(c.comando, '55P03',
                'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.')
       FROM (VALUES ('SELECT 1 FROM teste.pai WHERE id = 1 FOR UPDATE NOWAIT'),
                    ('SET LOCAL lock_timeout = ''50ms''; UPDATE teste.pai SET nome = ''x'' WHERE id = 1')) AS c(comando);
    PERFORM dblink_exec('outro', 'ROLLBACK');
    PERFORM dblink_disconnect('outro');
END $$;

-- Texts that only the client library produces, and texts left as they are.
DO $$
DECLARE
    c record;
    v text;
    perdida constant text := 'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.';
BEGIN
    FOR c IN SELECT * FROM (VALUES
        (E'server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n\tbefore or while processing the request.', perdida),
        (E'no connection to the server\n', perdida),
        (E'FATAL:  57P01: terminating connection due to administrator command\nserver closed the connection unexpectedly', perdida),
        (E'FATAL:  terminating connection due to administrator command', perdida),
        ('could not receive data from server: Connection reset by peer', perdida),
        (E'connection to server at "127.0.0.1", port 5432 failed: Connection refused\n\tIs the server running on that host and accepting TCP/IP connections?', perdida),
        ('connection to server on socket "/tmp/.s.PGSQL.5432" failed: No such file or directory', perdida),
        ('ERROR:  08006: could not send data to server: Broken pipe', perdida),
        ('ERROR:  canceling statement due to lock timeout', 'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.'),
        ('ERROR:  could not obtain lock on row in relation "ordem_compra_gado"', 'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.'),
        ('ERROR:  42501: permission denied for table ordem_compra_gado', 'Usuário sem permissão para esta operação (ordem_compra_gado).'),
        ('ERROR:  permission denied for sequence sq_recebimento_gado', 'Usuário sem permissão para esta operação (sq_recebimento_gado).'),
        (E'ERROR:  null value in column "data_emissao" violates not-null constraint\nDETAIL:  Failing row contains (1, null).', 'O campo "DATA_EMISSAO" é obrigatório e não foi informado.'),
        (E'ERROR:  P0001: Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.\nCONTEXT:  PL/pgSQL function pkg_recebimento_gado.fechar_reabrir_recebimento_oc(numeric,text) line 40 at RAISE\nLOCATION:  exec_stmt_raise, pl_exec.c:3908',
         'Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.'),
        -- not recognised: back unchanged
        (E'ERROR:  42P01: relation "tulka_pec.nao_existe" does not exist\nLINE 1: select * from tulka_pec.nao_existe', E'ERROR:  42P01: relation "tulka_pec.nao_existe" does not exist\nLINE 1: select * from tulka_pec.nao_existe'),
        ('Access violation at address 0040A1B2', 'Access violation at address 0040A1B2'),
        ('CTB_ONLINE: lançamento recusado', 'CTB_ONLINE: lançamento recusado'),
        (E'\'; DROP TABLE teste.pai; --', E'\'; DROP TABLE teste.pai; --'),
        ('', ''),
        (NULL, NULL)
      ) AS t(bruto, esperado)
    LOOP
        v := pkg_erro.mensagem_erro(c.bruto);
        IF v IS DISTINCT FROM c.esperado THEN
            RAISE EXCEPTION E'"%"\nbecame "%"\nexpected "%"', c.bruto, v, c.esperado;
        END IF;
    END LOOP;
    PERFORM 1 FROM teste.pai;  -- still there
END $$;

-- As the error dialog calls it: one row, column MENSAGEM, from DUAL, with a bound text.
PREPARE traduz(text) AS SELECT pkg_erro.mensagem_erro($1) mensagem FROM dual;
DO $$ BEGIN
    IF (SELECT count(*) FROM dual) <> 1 THEN RAISE EXCEPTION 'dual must have exactly one row'; END IF;
END $$;
CREATE TEMP TABLE traduzido AS EXECUTE traduz('ERROR:  23505: duplicate key value violates unique constraint "pk_x"');
DO $$ BEGIN
    IF (SELECT mensagem FROM traduzido) IS DISTINCT FROM 'Registro já cadastrado: já existe um registro com estes dados.' THEN
        RAISE EXCEPTION 'the dialog''s statement gave %', (SELECT mensagem FROM traduzido);
    END IF;
END $$;
DEALLOCATE traduz;

REVOKE USAGE ON SCHEMA teste FROM tst_erro_sem_acesso;
DROP ROLE tst_erro_sem_acesso;
