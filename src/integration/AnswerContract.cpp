/*
 * Turns a service's answer into either a text for the user or an error that carries the service's
 * message. The functions keep no state and work on the answer's text. interpret and accepts parse
 * it and share one test for success, so they agree on what "OK" is. interpret looks only for
 * "message", so an answer that spells the key "mensagem" has to pass through withMessageKey first.
 */
#include "integration/AnswerContract.h"

#include "core/Error.h"
#include "integration/JsonText.h"
#include "integration/TextCut.h"

#include <stdexcept>

namespace integration::AnswerContract {

QString withMessageKey(QString answer)
{
    // The quotes are part of the search, so a key such as "mensagem_retorno" is left alone.
    // Working on text also lets this run on an answer that is not valid JSON.
    static const QLatin1String mensagem("\"mensagem\"");
    const qsizetype at = answer.indexOf(mensagem);
    if (at >= 0)
        answer.replace(at, mensagem.size(), QStringLiteral("\"message\""));
    return answer;
}

bool looksLikeContract(const QString& answer)
{
    return answer.contains(QLatin1String("status")) && answer.contains(QLatin1String("message"));
}

namespace {

// The contract's word for success, as the status pair of a parsed answer says it.
bool saysOk(const Json::const_iterator& status)
{
    // The type is tested first because get<std::string>() throws on a non-string. A status of 200
    // or "ok" is not success.
    return status->is_string() && status->get<std::string>() == "OK";
}

} // namespace

bool accepts(const QString& answer)
{
    // With exceptions turned off, a text that fails to parse gives a discarded value, which
    // is_object() rejects along with arrays and plain values.
    const Json doc = Json::parse(answer.toStdString(), nullptr, false);
    if (!doc.is_object())
        return false;
    const auto status = doc.find("status");
    return status != doc.end() && saysOk(status);
}

QString interpret(const QString& answer)
{
    const Json doc = Json::parse(answer.toStdString(), nullptr, false);
    if (!doc.is_object())
        throw core::Error("A resposta da integração não é um objeto JSON válido.");
    const auto status = doc.find("status");
    // Without a status there is nothing to judge, so {"id":7} comes back as it is and is not
    // raised as an error.
    if (status == doc.end())
        return cutText(answer, kUserTextLimit);
    if (saysOk(status))
        return QStringLiteral("OK");
    // A message that is neither text nor null is shown as JSON: {"message":{"code":3}} raises
    // {"code":3}.
    const auto message = doc.find("message");
    // A refusal the user could not read (no message, a null or a blank one) says so itself.
    const std::string text = message == doc.end() || message->is_null() ? std::string()
                             : message->is_string()                      ? message->get<std::string>()
                                                                         : compactJson(*message).toStdString();
    if (QString::fromStdString(text).trimmed().isEmpty())
        throw core::Error("A resposta da integração trouxe o status " + compactJson(*status).toStdString()
                                 + " sem mensagem.");
    throw core::Error(text);
}

QString ofErrorStatus(int status, const QString& body)
{
    if (body.trimmed().isEmpty())
        return QStringLiteral("HTTP %1: o serviço respondeu sem conteúdo.").arg(status);
    // The limit applies to the body alone, so the result can be longer than kUserTextLimit.
    return QStringLiteral("HTTP %1: ").arg(status) + cutText(body, kUserTextLimit);
}

} // namespace integration::AnswerContract
