/*
 * Turns the result code of an exchange into the texts and the pending flag kept for it, and
 * translates operation letters into log words and back. In fromCode only 200 to 299 settles an
 * exchange; every other code leaves it pending. letterOfWord runs the path from letter to kind to
 * word for its candidates, so both directions share one table.
 */
#include "integration/ExchangeStatus.h"

namespace integration {

ExchangeStatus ExchangeStatus::fromCode(int code)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (code >= 200 && code <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), false};
    // A failure filed as 404 lands in this range and so stays pending.
    if (code >= 300 && code <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, true};
    if (code >= 500 && code <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, true};
    if (code == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), true};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, true};
}

ExchangeStatus ExchangeStatus::notStored()
{
    return {QStringLiteral("Integração Pendente (Não Gravado no Banco)"),
            QStringLiteral("Integração com pendências"), true};
}

ExchangeStatus ExchangeStatus::queued()
{
    return {QStringLiteral("Aguardando Entrega"), QStringLiteral("Integração com pendências"), true};
}

OperationKind RetornaTipoOperacao(const QString& operacao)
{
    // front() needs at least one character, so empty text is read as the null character and gives
    // Other. The match is case-sensitive: "i" is Other too.
    switch ((operacao.isEmpty() ? QChar() : operacao.front()).unicode()) {
    case 'I': return OperationKind::Insert;
    case 'U': return OperationKind::Update;
    case 'G': return OperationKind::Query;
    case 'D': return OperationKind::Delete;
    default:  return OperationKind::Other;
    }
}

QString logWord(OperationKind kind)
{
    switch (kind) {
    case OperationKind::Insert: return QStringLiteral("INCLUSÃO");
    case OperationKind::Update: return QStringLiteral("ALTERAÇÃO");
    case OperationKind::Query:  return QStringLiteral("CONSULTA");
    case OperationKind::Delete: return QStringLiteral("EXCLUSÃO");
    case OperationKind::Other:  break;
    }
    return QStringLiteral("PATCH");
}

QString letterOfWord(const QString& word)
{
    // "ALTERAÇÃO" is found at the second letter and gives "U"; "PATCH" matches none of the four.
    for (const char* letter : {"I", "U", "G", "D"})
        if (logWord(RetornaTipoOperacao(QLatin1String(letter))) == word)
            return QLatin1String(letter);
    return QStringLiteral("P");
}

} // namespace integration
