-- Roles of the host database. Roles belong to the whole cluster: this file may run again on
-- a cluster that has them already, and then only brings their passwords and memberships up
-- to date.
--
--   valna_owner   owns every object of the host schema (no login)
--   valna_user    the privileges the module's programs need (no login); a session uses them
--                 only after enabling the role VALNA_USER with its password
--                 (valna.habilita_papel)
--   valna_demo, valna_consulta, joao, maria   demonstration logins, members of valna_user
--
-- The logins' password comes from VALNA_USER_PASSWORD (psql variable user_password).

-- The passwords below must not reach the server log, not even with a failing statement.
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SET log_min_duration_statement = -1;

\getenv user_password VALNA_USER_PASSWORD

SELECT format('CREATE ROLE %I NOLOGIN', r)
  FROM unnest(ARRAY['valna_owner', 'valna_user']) AS r
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) \gexec

SELECT format('CREATE ROLE %I LOGIN', r)
  FROM unnest(ARRAY['valna_demo', 'valna_consulta', 'joao', 'maria']) AS r
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) \gexec

ALTER ROLE valna_demo     LOGIN PASSWORD :'user_password';
ALTER ROLE valna_consulta LOGIN PASSWORD :'user_password';
ALTER ROLE joao           LOGIN PASSWORD :'user_password';
ALTER ROLE maria          LOGIN PASSWORD :'user_password';
\unset user_password

GRANT valna_user TO valna_demo, valna_consulta, joao, maria;

-- The owner creates the schemas of this database.
SELECT format('ALTER DATABASE %I OWNER TO valna_owner', current_database()) \gexec
