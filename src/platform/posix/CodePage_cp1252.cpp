// Windows-1252 conversion, used wherever the system has no ANSI code page.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control characters of the same value, so that every
// byte round-trips; 0x8D is the line break mark inside notes.
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>

namespace kb {

namespace {

constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::uint32_t ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char FromUnicode(std::uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string CodePageToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
            continue;
        out.append(text, from, i - from);
        AppendUtf8(out, ToUnicode(byte));
        from = i + 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

namespace {

// Reads the character at utf8[i]: its code point and length, or false for a
// byte that starts no whole, shortest sequence (text in the code page
// already, such as a name written that way), which is then taken alone.
bool NextCharacter(const std::string& utf8, std::size_t i, std::uint32_t& cp, std::size_t& length)
{
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    cp = lead;
    std::size_t extra = 0;
    std::uint32_t least = 0;
    if (lead >= 0xF5)
        extra = 0; // never starts a sequence
    else if (lead >= 0xF0)
        cp = lead & 0x07, extra = 3, least = 0x10000;
    else if (lead >= 0xE0)
        cp = lead & 0x0F, extra = 2, least = 0x800;
    else if (lead >= 0xC0)
        cp = lead & 0x1F, extra = 1, least = 0x80;
    bool whole = lead < 0x80 || (extra > 0 && i + extra < utf8.size());
    for (std::size_t k = 1; whole && k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
        whole = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3F);
    }
    length = extra + 1;
    if (!whole || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        length = 1;
        return false;
    }
    return true;
}

} // namespace

std::string Utf8ToCodePage(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        std::size_t length = 1;
        out += NextCharacter(utf8, i, cp, length) ? FromUnicode(cp) : utf8[i];
        i += length;
    }
    return out;
}

std::vector<std::string> CharactersOutsideCodePage(const std::string& utf8)
{
    std::vector<std::string> outside;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        std::size_t length = 1;
        if (NextCharacter(utf8, i, cp, length) && cp != '?' && FromUnicode(cp) == '?') {
            std::string one = utf8.substr(i, length);
            if (std::find(outside.begin(), outside.end(), one) == outside.end())
                outside.push_back(std::move(one));
        }
        i += length;
    }
    return outside;
}

std::size_t CharacterLength(const std::string&, std::size_t) { return 1; }

std::string NameFromCodePage(const std::string& text) { return CodePageToUtf8(text); }

std::string LowerText(std::string text)
{
    for (char& c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            c = static_cast<char>(b + 0x10);
        else if (b == 0x9F)
            c = static_cast<char>(0xFF);
    }
    return text;
}

} // namespace kb
