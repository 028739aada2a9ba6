#pragma once

#include <QString>

namespace integration {

// What the log and the resource record say about an exchange, by its code: the HTTP status,
// 10061 for a connection refused by the peer, or 404 for any other failure.
struct StatusIntegracao {
    QString situacao;          // integracao_log.situacao
    QString ultimaMensagem;    // integracao_recurso.ultima_mensagem
    bool pendente;             // integracao_log.resolve_integracao = 1

    static StatusIntegracao doCodigo(int code);
    // A document the service accepted whose save the database undid afterwards.
    static StatusIntegracao naoGravado();
};

// The operation letters: the first character of the text decides the kind.
enum class TipoOperacao { Inclusao = 0, Alteracao = 1, Consulta = 2, Exclusao = 3, Outra = 4 };

TipoOperacao RetornaTipoOperacao(const QString& operacao);
// Log word (integracao_log.identificador) of a kind.
QString palavraDoLog(TipoOperacao tipo);

} // namespace integration
