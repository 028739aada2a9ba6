#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace integration {

// Objects keep their pairs in the order they were added.
using Json = nlohmann::ordered_json;

// The one text form of every JSON document the integration sends, logs or returns: compact,
// standard escaping, characters outside ASCII as themselves, floating-point numbers in the
// general form of up to 15 significant digits (see jsonFloatText).
QString compactJson(const Json& value);

// Shortest general decimal form with up to 15 significant digits: "." as separator, no
// trailing zeros, whole numbers without decimals; "E" and the exponent (sign only when
// negative) when the value has more than 15 integer digits or is below 0.00001.
// Throws std::domain_error for NaN and the infinities, which JSON cannot carry.
std::string jsonFloatText(double value);

// A JSON number from its decimal text, kept as an integer when the text is one.
// Throws std::invalid_argument when the text is not a number.
Json jsonNumber(const QString& text);

} // namespace integration
