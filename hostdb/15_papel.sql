-- The role VALNA_USER and its password.
--
-- PostgreSQL has no password-protected roles. The login users are members of valna_user and
-- so hold its privileges, but every host table is guarded by a row-level policy that asks
-- valna.papel_habilitado(), and that answers yes only in a session that called
-- valna.habilita_papel('VALNA_USER', <password>) with the right password.
--
-- The mark of an enabled session is a temporary table created by habilita_papel, which runs
-- as valna_owner: it lives and dies with the session, and the login user can neither write
-- it nor create one that passes for it (the owner is checked). It also holds a random token
-- that identifies the session for the session-private work tables (valna.valna_session,
-- valna.clausula_in, the accounting inconsistencies).
--
-- Like Oracle's SET ROLE, enabling is meant to run outside a transaction; enabled inside one
-- that is rolled back, the mark goes with it.
SET ROLE valna_owner;

-- Salted SHA-256 of each role password; only the owner reads it.
CREATE TABLE valna.papel_senha (
    papel varchar(30) CONSTRAINT pk_papel_senha PRIMARY KEY,
    sal   bytea NOT NULL,
    hash  bytea NOT NULL
);
REVOKE ALL ON valna.papel_senha FROM PUBLIC;
ALTER TABLE valna.papel_senha ENABLE ROW LEVEL SECURITY;

-- Sets a role's password (load and administration only).
CREATE FUNCTION valna.define_senha_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_sal bytea := decode(replace(gen_random_uuid()::text, '-', ''), 'hex');
BEGIN
    IF p_senha IS NULL OR p_senha !~ '^[A-Z0-9]{29}$' THEN
        RAISE EXCEPTION 'A senha do papel % deve ter 29 letras maiúsculas e dígitos.', upper(p_papel)
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    INSERT INTO valna.papel_senha (papel, sal, hash)
    VALUES (upper(p_papel), v_sal, sha256(v_sal || convert_to(p_senha, 'UTF8')))
    ON CONFLICT (papel) DO UPDATE SET sal = EXCLUDED.sal, hash = EXCLUDED.hash;
END $$;
REVOKE ALL ON FUNCTION valna.define_senha_papel(text, text) FROM PUBLIC;

-- Token of this session when it enabled VALNA_USER; null otherwise. The mark counts only when
-- it is the owner's (current_user, in here), who owns valna.papel_senha and habilita_papel: a
-- login may create a table of that name.
CREATE FUNCTION valna.sessao_token() RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_marca regclass := to_regclass('pg_temp.valna_papel_sessao');
BEGIN
    IF v_marca IS NULL OR (SELECT relowner FROM pg_class WHERE oid = v_marca) <> current_user::regrole THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT sessao FROM pg_temp.valna_papel_sessao WHERE papel = 'VALNA_USER');
END $$;

-- The session's token; raises insufficient_privilege when VALNA_USER is not enabled.
-- Superusers, who pass every row policy anyway, get the nil token.
CREATE FUNCTION valna.sessao_atual() RETURNS uuid
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_token uuid := valna.sessao_token();
BEGIN
    IF v_token IS NOT NULL THEN
        RETURN v_token;
    END IF;
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN
        RETURN '00000000-0000-0000-0000-000000000000';
    END IF;
    RAISE EXCEPTION 'Papel VALNA_USER não habilitado nesta sessão.'
        USING ERRCODE = 'insufficient_privilege';
END $$;

-- True when the session enabled VALNA_USER; raises insufficient_privilege otherwise.
-- Every row policy asks it once per statement, so an enabled session is answered by the token
-- alone, and in PL/pgSQL, which keeps its plans for the session where a SQL function would
-- parse and plan its body at every call.
CREATE FUNCTION valna.papel_habilitado() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF valna.sessao_token() IS NOT NULL THEN
        RETURN true;
    END IF;
    RETURN valna.sessao_atual() IS NOT NULL;   -- superusers pass; anyone else hears why not
END $$;

-- SET ROLE VALNA_USER IDENTIFIED BY <senha>.
CREATE FUNCTION valna.habilita_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_papel valna.papel_senha%ROWTYPE;
BEGIN
    SELECT * INTO v_papel FROM valna.papel_senha p WHERE p.papel = upper(btrim(habilita_papel.papel));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Papel % não existe.', upper(habilita_papel.papel)
            USING ERRCODE = 'undefined_object';
    END IF;
    IF NOT pg_has_role(session_user, lower(v_papel.papel), 'MEMBER') THEN
        RAISE EXCEPTION 'Papel % não concedido ao usuário %.', v_papel.papel, upper(session_user)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF senha IS NULL OR sha256(v_papel.sal || convert_to(senha, 'UTF8')) <> v_papel.hash THEN
        RAISE EXCEPTION 'Senha do papel % inválida.', v_papel.papel
            USING ERRCODE = 'invalid_password';
    END IF;
    IF valna.sessao_token() IS NOT NULL THEN
        RETURN;
    END IF;
    IF to_regclass('pg_temp.valna_papel_sessao') IS NOT NULL THEN
        RAISE EXCEPTION 'A sessão tem uma tabela temporária valna_papel_sessao que não é do sistema.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    CREATE TEMPORARY TABLE valna_papel_sessao (papel varchar(30) PRIMARY KEY, sessao uuid NOT NULL);
    INSERT INTO pg_temp.valna_papel_sessao VALUES (v_papel.papel, gen_random_uuid());
END $$;

RESET ROLE;

-- The role password comes from the environment of the load (VALNA_ROLE_PASSWORD).
\getenv role_password VALNA_ROLE_PASSWORD
SELECT valna.define_senha_papel('VALNA_USER', :'role_password') \g /dev/null
\unset role_password
