#pragma once

#include "support/Postgres.h"

#include <string>

namespace bench {

// The groups' change history switched off (its triggers disabled, as a database without them) or
// on again.
inline void setHistory(PGconn* owner, bool on, const std::string& program)
{
    exec(owner,
         std::string("DO $$ DECLARE t record; BEGIN FOR t IN SELECT tgrelid::regclass AS tabela, tgname FROM pg_trigger "
                     "WHERE tgname LIKE 'tg\\_%\\_historico%' LOOP EXECUTE format('ALTER TABLE %s ") +
             (on ? "ENABLE" : "DISABLE") + " TRIGGER %I', t.tabela, t.tgname); END LOOP; END $$",
         program);
}

} // namespace bench
