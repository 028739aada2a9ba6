#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <string>

namespace core {

// The root of the errors our own code raises. Its message is the text the user reads, in
// Portuguese; what() holds the same text in UTF-8, so a catch of std::exception (or of
// std::runtime_error) sees it too. Subclasses add what their layer knows (the database's
// SQLSTATE and statement, an HTTP status).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    explicit Error(const std::string& message);
    explicit Error(const char* message);

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The text users and logs read for any error: the message of one of ours, what() read as
// UTF-8 for any other.
QString errorText(const std::exception& error);

} // namespace core
