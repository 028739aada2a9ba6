#pragma once

#include <QString>
#include <exception>

namespace integration {

// The text the user reads for an error: the server's whole message for a database error,
// what() for any other.
QString mensagemDe(const std::exception& error);

} // namespace integration
