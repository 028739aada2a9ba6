#pragma once

#include <QString>

namespace integration {

// How much of an outside text (an answer, a service's message) is kept: in what the user
// reads, and in a column of the integration log.
constexpr qsizetype kUserTextLimit = 1000;
constexpr qsizetype kLogTextLimit = 64 * 1024;

// The text itself when it fits in `limit` characters; otherwise its first `limit` characters
// followed by a note of its whole length.
QString cutText(const QString& text, qsizetype limit);

} // namespace integration
