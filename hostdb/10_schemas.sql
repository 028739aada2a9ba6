-- Schemas of the host database, owned by valna_owner. Unquoted names, as the host's SQL
-- writes them; PostgreSQL keeps them in lower case.
SET ROLE valna_owner;

CREATE SCHEMA valna;       -- core: configuration, session, errors, permitted companies
CREATE SCHEMA valna_mat;   -- materials: families, groups, suppliers, integration
CREATE SCHEMA valna_fis;   -- fiscal and accounting: companies, chart of accounts, histories
CREATE SCHEMA valna_ger;   -- commitments and cost objects
CREATE SCHEMA valna_ven;   -- sales: order categories, carriers, entities
CREATE SCHEMA valna_rh;    -- staff
CREATE SCHEMA valna_pdv;   -- point of sale

GRANT USAGE ON SCHEMA valna, valna_mat, valna_fis, valna_ger, valna_ven, valna_rh, valna_pdv
   TO valna_user;

-- Only the owner creates objects, here and in public.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

RESET ROLE;
