#include "maintenance/NumberText.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads sign, digits, point and exponent from text at pos into a plain
// number text; blanks are skipped when skipBlanks is set. digits tells
// whether any digit of the mantissa was read.
std::string ReadNumber(const std::string& text, std::size_t& pos, bool skipBlanks, bool& digits)
{
    auto skip = [&] {
        while (skipBlanks && pos < text.size() && IsBlank(text[pos]))
            ++pos;
    };
    std::string number;
    digits = false;
    skip();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number += text[pos++];
        skip();
    }
    for (; pos < text.size(); skip()) {
        if (IsDigit(text[pos])) {
            number += text[pos++];
            digits = true;
        } else {
            break;
        }
    }
    if (pos < text.size() && text[pos] == '.') {
        number += text[pos++];
        for (skip(); pos < text.size() && IsDigit(text[pos]); skip()) {
            number += text[pos++];
            digits = true;
        }
    }
    if (digits && pos < text.size() && std::strchr("eEdD", text[pos]) != nullptr) {
        std::size_t at = pos + 1;
        std::string exponent = "e";
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            exponent += text[at++];
        bool expDigits = false;
        while (at < text.size() && IsDigit(text[at])) {
            exponent += text[at++];
            expDigits = true;
        }
        if (expDigits) {
            number += exponent;
            pos = at;
        }
    }
    return number;
}

double ToDouble(const std::string& number)
{
    // strtod follows the C locale here: the program never changes it.
    return std::strtod(number.c_str(), nullptr);
}

} // namespace

double LeadingNumber(const std::string& text)
{
    std::size_t pos = 0;
    bool digits = false;
    const std::string number = ReadNumber(text, pos, true, digits);
    return digits ? ToDouble(number) : 0.0;
}

std::optional<double> WholeNumber(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool digits = false;
    const std::string number = ReadNumber(text, pos, false, digits);
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (!digits || pos != text.size())
        return std::nullopt;
    return ToDouble(number);
}

std::optional<std::int16_t> RoundToInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default mode: halves to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

} // namespace kb
