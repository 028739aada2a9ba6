#include "db/Connection.h"
#include "db/ConnectionImpl.h"
#include "db/Field.h"

namespace db {
namespace {

std::vector<const Param*> pointers(const std::vector<Param>& params)
{
    std::vector<const Param*> out;
    out.reserve(params.size());
    for (const Param& p : params)
        out.push_back(&p);
    return out;
}

} // namespace

void Connection::executeEach(const QString& oracleSql, const std::vector<std::vector<Param>>& runs,
                             const std::function<void(std::size_t)>& done, std::size_t perTrip)
{
    during(Operation::Execute, [&] {
        d->ensureConnected();
        const std::shared_ptr<const Translation> held = d->translations.of(oracleSql);
        const Translation& t = *held;
        perTrip = std::max<std::size_t>(perTrip, 1);
        for (std::size_t first = 0; first < runs.size(); first += perTrip) {
            const std::size_t end = std::min(runs.size(), first + perTrip);
            d->finishActive();
            // Inside a transaction the trip keeps a savepoint of its own and a block's COMMIT
            // ends the transaction after it; outside one the trip commits by itself.
            const bool inTransaction = m_inTransaction || PQtransactionStatus(d->conn()) != PQTRANS_IDLE;
            Translation trip;
            trip.commit = inTransaction && t.commit;
            std::vector<std::vector<EncodedParam>> encoded;
            for (std::size_t i = first; i < end; ++i)
                for (const TranslatedStatement& s : t.statements) {
                    trip.statements.push_back(s);
                    encoded.push_back(d->encode(s, pointers(runs[i])));
                }
            try {
                StatementBatch(d->conn(), trip, encoded, inTransaction, {}).finish();
                d->noteCommitted();
            } catch (const DbError&) {
                // The trip was one unit and is undone: run it again one by one, so that the
                // runs before the failing one stay done and the failure is its own.
                for (std::size_t i = first; i < end; ++i)
                    d->run(t, pointers(runs[i]));
            }
            if (done)
                done(end);
        }
    });
}

} // namespace db
