#pragma once

namespace db {
class Connection;
}

namespace integration {

// Deletes from the integration log the settled exchanges older than `days` days, `batch` rows
// per transaction so that no lock is held for long; a pending exchange and the newest row of
// each resource, operation word and key stay. The database decides what goes and who may
// purge (valna_mat.purga_integracao_log): a user who may not delete gets its refusal as a
// DbError. Returns how many rows went.
long purgeLog(db::Connection& session, int days, int batch = 1000);

} // namespace integration
