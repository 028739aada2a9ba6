#pragma once

#include "integration/HttpClient.h"

#include <QByteArray>
#include <cstddef>

namespace integration {

// An outside service's answer as it comes in: the body piece by piece, kept up to a limit, then
// read with the status and the Content-Type the transfer ended with. The one place an answer
// is read: libcurl's write callback feeds it during a real exchange, the answer fuzzer feeds it
// directly.
class AnswerReader {
public:
    explicit AnswerReader(qint64 limit) : m_limit(limit) {}

    // Takes one piece of the body; false when it would pass the limit or memory ran out, and
    // the transfer must stop. Never throws: libcurl calls it from C.
    bool take(const char* data, std::size_t size) noexcept;
    // libcurl's write callback over an AnswerReader (CURLOPT_WRITEDATA).
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* reader) noexcept;

    // The transfer was refused before any piece came (a length over the limit announced).
    void refuseAsTooLarge() { m_tooLarge = true; }
    // A piece was refused: the transfer stopped here, not by itself.
    bool stopped() const { return m_tooLarge || m_outOfMemory; }
    qint64 bytesHeld() const { return m_body.size(); }

    // The answer once the transfer ended: the body decoded by the charset the Content-Type names
    // (UTF-8 when it names none or one unknown). Throws HttpTransportError for a body past the
    // limit, std::bad_alloc when memory ran out, HttpStatusError for a status outside 200 to 299.
    HttpAnswer finish(int status, const char* contentType) const;

private:
    QByteArray m_body;
    qint64 m_limit;
    bool m_tooLarge = false;
    bool m_outOfMemory = false;
};

} // namespace integration
