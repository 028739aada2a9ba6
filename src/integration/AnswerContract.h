#pragma once

#include <QString>

namespace integration {

// How the answer of a service that speaks the integration's contract is read: a JSON object
// with a "status" pair, whose text "OK" means success, and a "message" pair ("mensagem" is
// accepted in its place). RequestJson reads every answer through it, and so does the fuzzer.
namespace AnswerContract {

// The text with its first quoted key "mensagem" (in lower case, as the contract spells it)
// renamed "message"; the answer is kept in this form from then on, in the log too.
QString withMessageKey(QString answer);

// The contract's test: both words anywhere in the text (a substring test, not a JSON check).
bool looksLikeContract(const QString& answer);

// "OK" for the status "OK"; the answer itself, cut to what the user reads, when it has no
// top-level status; otherwise the service's message raised as core::Error. An answer
// that is not a JSON object, and a refusal without a message to read, raise a text of their own.
QString interpret(const QString& answer);
// Whether interpret says "OK": the answer's status is "OK".
bool accepts(const QString& answer);

// The result of an HTTP error status: the status first, so that no body, not even "OK", passes
// for success, and an empty body still tells the user what happened.
QString ofErrorStatus(int status, const QString& body);

} // namespace AnswerContract
} // namespace integration
