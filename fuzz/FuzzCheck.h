// Shared pieces of the fuzz targets: a check that stops the run with the
// broken property (libFuzzer keeps the input that caused it), and readers of
// the stored little-endian fields.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define KB_FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, #condition);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace kbfuzz {

inline std::string Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::int16_t Int16At(const std::string& bytes, std::size_t at)
{
    const auto lo = static_cast<unsigned char>(bytes[at]);
    const auto hi = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

inline std::int32_t Int32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// A stored text field is in its written form when it is its own trimmed text
// padded with spaces: reading and writing it again gives the same bytes.
inline bool IsWrittenForm(const std::string& field, const std::string& trimmed)
{
    std::string padded = trimmed;
    padded.resize(field.size(), ' ');
    return padded == field;
}

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
// Calls each(codePoint) for every character; false on the first fault.
template <typename Each> bool ForEachUtf8(const std::string& text, Each each)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = lead;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            extra = 0;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false; // the sequence runs past the end
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        each(cp);
        i += extra + 1;
    }
    return true;
}

inline bool IsValidUtf8(const std::string& text)
{
    return ForEachUtf8(text, [](std::uint32_t) {});
}

// True when every byte of part appears in whole in the same order.
inline bool IsSubsequence(const std::string& part, const std::string& whole)
{
    std::size_t at = 0;
    for (const char c : whole)
        if (at < part.size() && part[at] == c)
            ++at;
    return at == part.size();
}

} // namespace kbfuzz
