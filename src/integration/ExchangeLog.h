#pragma once

#include "integration/ExchangeStatus.h"

#include <QString>
#include <optional>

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

// The integration log's tables, on the integration's own session.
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

private:
    db::Connection& m_session;
};

} // namespace integration
