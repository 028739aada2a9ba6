#pragma once

#include "support/Postgres.h"

#include "groups/HistoryTable.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"

#include <string>

namespace bench {

// The groups' change history switched off as an older installation has it (its table renamed
// away) or on again; the module's connection notices, as DBSync would.
inline void setHistory(PGconn* owner, bool on, const std::string& program)
{
    exec(owner, on ? "ALTER TABLE valna_mat.grupo_historico_desligado RENAME TO grupo_historico"
                   : "ALTER TABLE valna_mat.grupo_historico RENAME TO grupo_historico_desligado",
         program);
    groups::HistoryTable::detect(DataModule_Library->Database1);
}

} // namespace bench
