// The number fields of the maintenance dialogs: how typed text becomes a
// 16-bit value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kb {

// The number the text starts with: blanks anywhere are skipped, then an
// optional sign, digits, an optional decimal point with digits and an
// optional exponent (E or D) are read as far as they go. 0 when the text
// does not start with a number ("12abc" gives 12, "abc" gives 0).
double LeadingNumber(const std::string& text);

// The whole text read as a number: surrounding blanks, a sign, a decimal
// point and an exponent are accepted; anything else gives nullopt.
std::optional<double> WholeNumber(const std::string& text);

// The value rounded to the nearest whole number (halves to the even
// neighbour); nullopt when that lies outside -32768 to 32767.
std::optional<std::int16_t> RoundToInt16(double value);

} // namespace kb
