#pragma once

#include "integration/ExchangeStatus.h"

#include <QString>
#include <optional>

class QDateTime;

namespace db {
class Connection;
}

namespace integration {

// One exchange as the integration log records it.
struct LogRow {
    QString word;             // identificador: the operation word
    QString key;              // chave
    ExchangeStatus status;
    QString sent;             // json_envio
    QString answer;           // json_retorno
    QString message;          // mensagem_retorno
};

// SQL conditions on the log's row under this alias. Pending: its flag says so and it is the
// newest row of its resource, word and key. Queued: a document a save queued, still waiting to
// be delivered. Exhausted: queued and waiting more than a day; no one tries it again by itself.
QString pendingRow(const QString& row);
QString queuedRow(const QString& row);
QString exhaustedRow(const QString& row);

// Seconds a queued document waits after its attempt number attempt failed: a minute after the
// first, doubling, at most six hours.
int retryDelaySeconds(int attempt);

// The integration log's tables, on the integration's own session (a queued document's row on
// the save's).
class ExchangeLog {
public:
    explicit ExchangeLog(db::Connection& session);

    // The resource a row of the log belongs to: by its name and a service name it contains
    // (upper case), whatever the API. Empty when there is none.
    std::optional<double> resource(const QString& nomeRecurso, const QString& servico);

    // Writes the row of an exchange under the id given: earlier pending rows of the same
    // resource, word and key are resolved by it, whatever its outcome; when there were none,
    // the resource records the time and outcome. All of it is one transaction, so at most the
    // newest row of a key stays pending even when a write fails; such a failure writes nothing
    // and is not raised, since the log must never turn a finished exchange into a failure.
    // Texts longer than the log keeps are cut.
    void write(double idRecurso, double novoId, const LogRow& row);

    // Queues a document to be delivered later (an API with entrega_posterior): its row, under
    // the log's next id, pending, with no attempt made and due at once. Written with the commit
    // of the caller's transaction, the save's, which a failure to write it undoes: a save and
    // its document stand or fall together.
    void queue(double idRecurso, const LogRow& row);
    // Writes the outcome of the attempt number attempt of a queued row. Delivered, the row is
    // settled, and earlier pending rows of its resource, word and key are resolved by it as by
    // write(); not delivered, it stays pending, due again after retryDelaySeconds(attempt).
    // The caller holds the row locked. Raised when it fails: the caller's transaction is then
    // undone, and the row stays as it was.
    void settleQueued(double idRecurso, double id, int attempt, const LogRow& row);

private:
    // Resolves by the row novoId the pending rows of the same resource, word and key written
    // before it (queued ones excepted when onlyExchanged); says whether there were any.
    bool resolveEarlier(double idRecurso, double novoId, const LogRow& row, bool onlyExchanged);
    // The resource's record of its last exchange.
    void markResource(double idRecurso, const QDateTime& when, const ExchangeStatus& status);

    db::Connection& m_session;
};

} // namespace integration
