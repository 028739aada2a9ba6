/*
 * Purges old log rows by calling the database function until one call removes fewer rows than the
 * batch, and returns the sum.
 */
#include "integration/LogPurge.h"

#include "db/Connection.h"
#include "db/Query.h"

namespace integration {

long purgeLog(db::Connection& session, int days, int batch)
{
    long total = 0;
    for (;;) {
        db::Query purge(session);
        purge.setSql({QStringLiteral("SELECT VALNA_MAT.PURGA_INTEGRACAO_LOG(:dias, :lote) APAGADAS FROM DUAL")});
        purge.paramByName(QStringLiteral("dias")).setAsFloat(days);
        purge.paramByName(QStringLiteral("lote")).setAsFloat(batch);
        purge.open();
        const long gone = long(purge.fieldByName(QStringLiteral("APAGADAS")).asInteger());
        purge.close();
        total += gone;
        // With a batch of 1000, counts of 1000, 1000 and 40 end at the third call with 2040.
        if (gone < batch)
            return total;
    }
}

} // namespace integration
