#pragma once

#include <QString>
#include <exception>

namespace integration {

// The text the user reads for an error: the server's whole message for a database error,
// what() for any other.
QString errorMessage(const std::exception& error);

// How much of an outside text (an answer, a service's message) is kept: in what the user
// reads, and in a column of the integration log.
constexpr qsizetype kUserTextLimit = 1000;
constexpr qsizetype kLogTextLimit = 64 * 1024;

// The text itself when it fits in `limit` characters; otherwise its first `limit` characters
// followed by a note of its whole length.
QString cutText(const QString& text, qsizetype limit);

} // namespace integration
