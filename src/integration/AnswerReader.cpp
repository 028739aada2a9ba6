/*
 * Collects the body of an HTTP answer piece by piece and turns it into text once the transfer is
 * over. write adapts libcurl's callback to take, which either keeps a whole piece or sets a flag
 * and refuses it. finish comes last and turns those flags, or a bad status, into exceptions.
 */
#include "integration/AnswerReader.h"

#include <QStringDecoder>
#include <QStringList>
#include <new>

namespace integration {
namespace {

QString decode(const QByteArray& body, const char* contentType)
{
    QString charset;
    if (contentType) {
        // For example, text/plain; charset="ISO-8859-1" yields ISO-8859-1: mid(8) skips "charset="
        // and the quotes are removed. If the parameter is repeated, the last one counts.
        for (const QString& part : QString::fromLatin1(contentType).split(QLatin1Char(';'))) {
            const QString p = part.trimmed();
            if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
                charset = p.mid(8).remove(QLatin1Char('"')).trimmed();
        }
    }
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

} // namespace

bool AnswerReader::take(const char* data, std::size_t size) noexcept
{
    // Comparing with the room left avoids an overflow in a sum. The held size never passes the
    // limit, so the difference is not negative: with 90 of 100 bytes held, 10 more fit and 11 are
    // refused whole.
    if (size > std::size_t(m_limit - m_body.size())) {
        m_tooLarge = true;
        return false;
    }
    // An exception leaving a noexcept function would end the program, so a failed allocation
    // becomes a flag that finish raises later.
    try {
        m_body.append(data, qsizetype(size));
    } catch (...) {
        m_outOfMemory = true;
        return false;
    }
    return true;
}

std::size_t AnswerReader::write(char* data, std::size_t size, std::size_t count, void* reader) noexcept
{
    const std::size_t n = size * count;
    // A short count ends the transfer.
    return static_cast<AnswerReader*>(reader)->take(data, n) ? n : 0;
}

HttpAnswer AnswerReader::finish(int status, const char* contentType) const
{
    // The flags are tested before the status because a stopped transfer leaves only part of the
    // body, even when the status was 200.
    if (m_tooLarge)
        throw HttpTransportError(QStringLiteral("A resposta do serviço passou do limite de %1 bytes "
                                                "(VALNA_HTTP_MAX_ANSWER) e foi descartada.")
                                     .arg(m_limit));
    if (m_outOfMemory)
        throw std::bad_alloc();
    // The body is decoded before the status is judged, so HttpStatusError can carry the service's
    // text.
    HttpAnswer answer{status, decode(m_body, contentType)};
    if (answer.status < 200 || answer.status > 299)
        throw HttpStatusError(answer.status, answer.text);
    return answer;
}

} // namespace integration
