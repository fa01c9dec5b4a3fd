// Fixed-width fields of the archive and preferences files: texts of 256
// single-byte characters padded with spaces, little-endian integers.
#pragma once

#include <cstdint>
#include <string>

namespace kb {

inline constexpr std::size_t kTextFieldSize = 256;

inline void PutText(std::string& out, const std::string& text)
{
    std::string field = text.substr(0, kTextFieldSize);
    field.resize(kTextFieldSize, ' ');
    out += field;
}

inline void PutInt16(std::string& out, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

inline void PutInt32(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

// Readers take fields in order from a buffer known to be long enough.
struct FieldReader {
    const std::string& bytes;
    std::size_t at = 0;

    std::string Text()
    {
        std::string field = bytes.substr(at, kTextFieldSize);
        at += kTextFieldSize;
        return field;
    }
    std::int16_t Int16()
    {
        const auto lo = static_cast<unsigned char>(bytes[at]);
        const auto hi = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    std::int32_t Int32()
    {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]))
                    << (8 * i);
        at += 4;
        return static_cast<std::int32_t>(bits);
    }
};

} // namespace kb
