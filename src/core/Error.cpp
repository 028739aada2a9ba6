/*
 * Keeps each message both as QString and as UTF-8 bytes for what(); errorText returns the stored
 * QString for core::Error and decodes what() for others.
 */
#include "core/Error.h"

namespace core {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

Error::Error(const std::string& message)
    : std::runtime_error(message), m_message(QString::fromStdString(message))
{
}

Error::Error(const char* message) : Error(std::string(message)) {}

QString errorText(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Error*>(&error))
        return ours->message();
    return QString::fromUtf8(error.what());
}

} // namespace core
