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

void Connection::Impl::readTogether(const std::vector<Reading>& readings)
{
    ensureConnected();
    finishActive();
    Translation t;
    std::vector<std::vector<EncodedParam>> encoded;
    std::vector<RowSink*> sinks;
    for (const Reading& r : readings) {
        if (!readsOnly(*r.translation))
            throw DbError(QStringLiteral("42601"), QStringLiteral("Só consultas (SELECT) são lidas juntas."))
                .withStatement(r.translation->text());
        t.statements.push_back(r.translation->statements.front());
        encoded.push_back(encode(t.statements.back(), r.params));
        sinks.push_back(r.sink);
    }
    attempt(t, true, -1, nullptr, [&](bool savepoint) -> std::unique_ptr<RowStream> {
        return std::make_unique<StatementBatch>(conn(), t, encoded, savepoint, sinks);
    });
}

} // namespace db
