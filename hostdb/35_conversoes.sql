-- Oracle converts a number or a date to text wherever text is expected: UPPER(codigo),
-- codigo LIKE '%12%'. PostgreSQL has these for text only; the overloads below give the
-- host's statements the same meaning. Numbers are written without trailing zeros, dates as
-- the session's NLS settings write them (DD/MM/YYYY, time when it has one).
SET ROLE valna_owner;

CREATE FUNCTION public.valna_texto(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT trim_scale(n)::text $$;

CREATE FUNCTION public.valna_texto(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE WHEN d = date_trunc('day', d) THEN to_char(d, 'DD/MM/YYYY')
                ELSE to_char(d, 'DD/MM/YYYY HH24:MI:SS') END
$$;

CREATE FUNCTION public.upper(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(n) $$;
CREATE FUNCTION public.lower(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(n) $$;
CREATE FUNCTION public.upper(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(d) $$;
CREATE FUNCTION public.lower(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(d) $$;

CREATE FUNCTION public.valna_like(n numeric, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(n) LIKE p $$;
CREATE FUNCTION public.valna_not_like(n numeric, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(n) NOT LIKE p $$;
CREATE FUNCTION public.valna_like(d timestamp, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(d) LIKE p $$;
CREATE FUNCTION public.valna_not_like(d timestamp, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT public.valna_texto(d) NOT LIKE p $$;

CREATE OPERATOR public.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.valna_like);
CREATE OPERATOR public.!~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.valna_not_like);
CREATE OPERATOR public.~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = public.valna_like);
CREATE OPERATOR public.!~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = public.valna_not_like);

RESET ROLE;
