// How the text typed into a number field becomes a number. Every number
// field reads its text with WholeNumber (or LeadingNumber, for a field that
// takes the number its text starts with); what range a field accepts is
// its own rule, applied to the number afterwards (RoundToInt16 for the
// 16-bit ones).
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

// The whole text read as a number: surrounding blanks (spaces, tabs, line
// ends), a sign, a decimal point and an exponent (E or D) are accepted;
// anything else gives nullopt ("12a", "0x10", "-", "1 2").
std::optional<double> WholeNumber(const std::string& text);

// The value rounded to the nearest whole number (halves to the even
// neighbour); nullopt when that lies outside -32768 to 32767.
std::optional<std::int16_t> RoundToInt16(double value);

} // namespace kb
