/*
 * Writes JSON values as compact text and reads numbers from text. compactJson walks objects and
 * arrays recursively through write, hands floating-point numbers to jsonFloatText and leaves the
 * other values to the library. A non-finite number at any depth therefore throws instead of being
 * written.
 */
#include "integration/JsonText.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace integration {
namespace {

void write(const Json& value, std::string& out)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            out += Json(key).dump();
            out += ':';
            write(item, out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            write(item, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::number_float:
        out += jsonFloatText(value.get<double>());
        break;
    default:
        // Strings, integers, booleans and null: the library's standard text.
        out += value.dump();
        break;
    }
}

} // namespace

QString compactJson(const Json& value)
{
    std::string out;
    write(value, out);
    return QString::fromStdString(out);
}

std::string jsonFloatText(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("Número sem representação em JSON");
    if (value == 0)
        return "0";

    // Round to 15 significant digits: d.dddddddddddddde±x
    char buf[32];
    // Rounding comes before the exponent is read, so a carry counts: 999999999999999.9 becomes
    // 1.00000000000000e+15 and is written as 1E15.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const std::string text = buf;
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        // 0.00012 has the digits 12 and exponent -4: three zeros after the point, then the digits.
        out += "0." + std::string(-exponent - 1, '0') + digits;
    } else {
        // 1234.5 has the digits 12345 and exponent 3, so four digits go before the point. 1200 has
        // only the digits 12 and is padded with two zeros.
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole)
            out += digits + std::string(whole - digits.size(), '0');
        else
            out += digits.substr(0, whole) + '.' + digits.substr(whole);
    }
    return out;
}

Json jsonNumber(const QString& text)
{
    // Parsing with exceptions off gives a discarded value for empty text or "12,5"; is_number()
    // rejects it, along with valid JSON of other types.
    Json parsed = Json::parse(text.trimmed().toStdString(), nullptr, false);
    if (!parsed.is_number())
        throw std::invalid_argument("Valor numérico inválido: \"" + text.toStdString() + "\"");
    return parsed;
}

} // namespace integration
