-- Under row-level security a function marked LEAKPROOF runs on rows the policy has not let
-- through yet, so it must tell nothing of them, not even by an error. The schema marks the
-- six numeric comparisons and nothing else: no routine of the module, no cast out of numeric,
-- no arithmetic. (The server itself marks the casts into numeric, which cannot fail.)
DO $$
DECLARE
    v_marcadas text;
BEGIN
    SELECT string_agg(p.oid::regprocedure::text, ', ' ORDER BY p.oid::regprocedure::text)
      INTO v_marcadas
      FROM pg_proc p
      JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE p.proleakproof
       AND (n.nspname <> 'pg_catalog' OR 'numeric'::regtype = ANY (p.proargtypes::oid[]));
    IF v_marcadas IS DISTINCT FROM
       'numeric_eq(numeric,numeric), numeric_ge(numeric,numeric), numeric_gt(numeric,numeric), '
       'numeric_le(numeric,numeric), numeric_lt(numeric,numeric), numeric_ne(numeric,numeric)' THEN
        RAISE EXCEPTION 'functions marked leakproof: %', v_marcadas;
    END IF;
END $$;

-- The marked comparisons answer for every value a numeric column can hold, NaN, the
-- infinities and the largest and smallest included, in either order, without an error.
DO $$
DECLARE
    v_valores numeric[] := ARRAY['NaN', 'Infinity', '-Infinity', 0, -0.0, 1e-16383, -1e-16383,
                                 9.99e131071, -9.99e131071, 123456789012345678901234567890.123456789]::numeric[];
    a numeric;
    b numeric;
    n int := 0;
BEGIN
    FOREACH a IN ARRAY v_valores LOOP
        FOREACH b IN ARRAY v_valores LOOP
            IF (numeric_eq(a, b)::int + numeric_ne(a, b)::int) <> 1
               OR (numeric_lt(a, b)::int + numeric_ge(a, b)::int) <> 1
               OR (numeric_gt(a, b)::int + numeric_le(a, b)::int) <> 1 THEN
                RAISE EXCEPTION 'inconsistent comparison of % and %', a, b;
            END IF;
            n := n + 1;
        END LOOP;
    END LOOP;
    IF n <> 100 THEN
        RAISE EXCEPTION 'compared % pairs', n;
    END IF;
END $$;
