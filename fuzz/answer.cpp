// The reading of an outside service's answer, on any status, Content-Type and body, through the
// pieces a real exchange uses: AnswerReader (what libcurl's write callback feeds, the limit of
// VALNA_HTTP_MAX_ANSWER, the decoding by charset, the status check) and AnswerContract (how
// RequestJson reads the contract). Every answer must end in a result or a clear error (an
// exception with a message), never in a crash, a hang, or an answer past the limit read as if
// it were whole; an error status never reads as success.
//
// Input: 2 bytes status (big-endian, modulo 1000), 1 byte limit (64 to 16,384 bytes in steps of
// 64), 1 byte size of the pieces the body comes in (1 to 256), the Content-Type up to a line
// break (a C string: it ends at a NUL), then the body.
#include "integration/AnswerContract.h"
#include "integration/AnswerReader.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace integration;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void clearError(const std::exception& e) { check(!QString::fromUtf8(e.what()).trimmed().isEmpty()); }

// A 2xx answer as RequestJson reads it when asked to interpret it.
void readContract(const QString& text)
{
    const QString answer = AnswerContract::withMessageKey(text);
    if (!AnswerContract::looksLikeContract(answer))
        return;   // refused with the contract's own fixed text
    try {
        check(!AnswerContract::interpret(answer).isEmpty());
    } catch (const std::runtime_error& e) {
        clearError(e);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int status = ((data[0] << 8) | data[1]) % 1000;
    const qint64 limit = 64 * (qint64(data[2]) + 1);
    const std::size_t piece = std::size_t(data[3]) + 1;
    const char* begin = reinterpret_cast<const char*>(data) + 4;
    const char* end = reinterpret_cast<const char*>(data) + size;
    const char* lineEnd = std::find(begin, end, '\n');
    const std::string contentType(begin, std::find(begin, lineEnd, '\0'));
    const std::string body(lineEnd == end ? end : lineEnd + 1, end);

    AnswerReader reader(limit);
    bool accepted = true;
    for (std::size_t at = 0; accepted && at < body.size(); at += piece) {
        const std::size_t n = std::min(piece, body.size() - at);
        accepted = AnswerReader::write(const_cast<char*>(body.data() + at), 1, n, &reader) == n;
    }
    const bool overLimit = qint64(body.size()) > limit;
    check(reader.bytesHeld() <= limit);
    check(accepted == !overLimit);

    try {
        const HttpAnswer answer = reader.finish(status, contentType.empty() ? nullptr : contentType.c_str());
        check(!overLimit && answer.status >= 200 && answer.status <= 299);
        readContract(answer.text);
    } catch (const HttpStatusError& e) {
        check(!overLimit);
        const QString result = AnswerContract::ofErrorStatus(e.status(), e.body());
        check(result.startsWith(QStringLiteral("HTTP %1: ").arg(status)));
    } catch (const HttpTransportError& e) {
        check(overLimit);
        clearError(e);
    }
    return 0;
}
