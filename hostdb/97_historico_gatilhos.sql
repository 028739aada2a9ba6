-- The history's triggers come after the demonstration data, as they come to a site whose
-- groups were there before: what was stored before them has no history.
\ir historico/gatilhos.sql
