#pragma once

#include <QString>

namespace integration {

// What the log and the resource record say about an exchange, by its code: the HTTP status,
// 10061 for a connection refused by the peer, or 404 for any other failure.
struct ExchangeStatus {
    QString situation;         // integracao_log.situacao
    QString lastMessage;       // integracao_recurso.ultima_mensagem
    bool pending;              // integracao_log.resolve_integracao = 1

    static ExchangeStatus fromCode(int code);
    // A document the service accepted whose save the database undid afterwards.
    static ExchangeStatus notStored();
    // A document queued by a save, to be delivered after its commit.
    static ExchangeStatus queued();
};

// The operation letters: the first character of the text decides the kind.
enum class OperationKind { Insert = 0, Update = 1, Query = 2, Delete = 3, Other = 4 };

OperationKind RetornaTipoOperacao(const QString& operacao);
// Log word (integracao_log.identificador) of a kind.
QString logWord(OperationKind kind);
// The operation letter whose log word is this one ("P" for any other word).
QString letterOfWord(const QString& word);

} // namespace integration
