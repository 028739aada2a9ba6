/*
 * Translates an exchange code into the log's texts and pending flag, and an operation text into
 * its kind and log word. Each translation has a default, so an unlisted code or letter still gives
 * a usable result.
 */
#include "integration/StatusIntegracao.h"

namespace integration {

StatusIntegracao StatusIntegracao::doCodigo(int code)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (code >= 200 && code <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), false};
    // Codes outside the listed ranges, such as 0, 422 or 512, fall through to the last return:
    // unknown error, still pending. Only 200 to 299 clears the pending flag.
    if (code >= 300 && code <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, true};
    if (code >= 500 && code <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, true};
    if (code == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), true};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, true};
}

StatusIntegracao StatusIntegracao::naoGravado()
{
    return {QStringLiteral("Integração Pendente (Não Gravado no Banco)"),
            QStringLiteral("Integração com pendências"), true};
}

TipoOperacao RetornaTipoOperacao(const QString& operacao)
{
    // Empty text is replaced by a null character, because front() needs at least one. Case counts:
    // "Update" gives Alteracao, "update" gives Outra.
    switch ((operacao.isEmpty() ? QChar() : operacao.front()).unicode()) {
    case 'I': return TipoOperacao::Inclusao;
    case 'U': return TipoOperacao::Alteracao;
    case 'G': return TipoOperacao::Consulta;
    case 'D': return TipoOperacao::Exclusao;
    default:  return TipoOperacao::Outra;
    }
}

QString palavraDoLog(TipoOperacao tipo)
{
    switch (tipo) {
    case TipoOperacao::Inclusao:  return QStringLiteral("INCLUSÃO");
    case TipoOperacao::Alteracao: return QStringLiteral("ALTERAÇÃO");
    case TipoOperacao::Consulta:  return QStringLiteral("CONSULTA");
    case TipoOperacao::Exclusao:  return QStringLiteral("EXCLUSÃO");
    case TipoOperacao::Outra:     break;
    }
    // Outra leaves the switch and is logged under this word.
    return QStringLiteral("PATCH");
}

} // namespace integration
