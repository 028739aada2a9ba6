#pragma once

#include <QDate>
#include <QString>

namespace db {
class Query;
}

namespace groups {

// What the integration monitor lists of the log's exchanges.
struct ExchangeFilter {
    enum class State { Any, Pending, Resolved, Sent, Exhausted };
    State state = State::Any;
    QDate from;     // first day listed; any when null
    QDate to;       // last day listed; any when null
    QString key;    // the key exactly; any when empty
};

// The state of an exchange: "pendente" while its flag says so and it is the newest of its
// resource, word and key, or while it is a queued document not yet delivered; "resolvida" once
// a later row settled it; "enviada" when it never waited for anything, or its queued document
// was delivered; "esgotada" for a queued document that waited more than a day, which no one
// tries again by itself.
struct StateNames {
    QString pending, resolved, sent, exhausted;
};

// Makes q list the exchanges the filter lets through, newest first, each with its state named
// as given (column ESTADO); the filter's values are bound, never written into the statement.
// Columns: ID_INTEGRACAO_LOG, TIMESTAMP_LOG, USUARIO, NOME_RECURSO, IDENTIFICADOR, CHAVE,
// SITUACAO, ESTADO.
void selectExchanges(db::Query& q, const ExchangeFilter& filter, const StateNames& names);

// Makes q read the documents of one exchange: JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO.
void selectDocuments(db::Query& q, double exchangeId);

// A document for reading: indented JSON when it parses, the text as it is otherwise.
QString readableDocument(const QString& text);

} // namespace groups
