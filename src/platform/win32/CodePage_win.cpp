// Conversion between the active ANSI code page and UTF-8.
#include "platform/CodePage.h"

#include <algorithm>

#include <windows.h>

namespace kb {

namespace {

std::wstring Widen(const std::string& text, UINT codePage)
{
    if (text.empty())
        return {};
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// Into UTF-8, or into the ANSI code page without best fit: a character the
// code page lacks becomes '?' rather than a look-alike ("Ł" is not "L").
// used, where given, tells whether that happened.
std::string Narrow(const std::wstring& wide, UINT codePage, BOOL* used = nullptr)
{
    if (used)
        *used = FALSE;
    if (wide.empty())
        return {};
    const bool exact = codePage != CP_UTF8 && codePage != CP_UTF7 && GetACP() != CP_UTF8;
    const DWORD flags = exact ? WC_NO_BEST_FIT_CHARS : 0;
    const char* missing = exact ? "?" : nullptr;
    BOOL* usedDefault = exact ? used : nullptr;
    const int length = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, missing, usedDefault);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, text.data(), n, missing, usedDefault);
    return text;
}

} // namespace

std::string CodePageToUtf8(const std::string& text) { return Narrow(Widen(text, CP_ACP), CP_UTF8); }

std::string Utf8ToCodePage(const std::string& utf8) { return Narrow(Widen(utf8, CP_UTF8), CP_ACP); }

std::vector<std::string> CharactersOutsideCodePage(const std::string& utf8)
{
    std::vector<std::string> outside;
    const std::wstring wide = Widen(utf8, CP_UTF8);
    for (std::size_t i = 0; i < wide.size();) {
        // A pair of surrogates is one character.
        const std::size_t length = (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() &&
                                    wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
                                       ? 2
                                       : 1;
        const std::wstring one = wide.substr(i, length);
        BOOL used = FALSE;
        Narrow(one, CP_ACP, &used);
        if (used) {
            std::string shown = Narrow(one, CP_UTF8);
            if (std::find(outside.begin(), outside.end(), shown) == outside.end())
                outside.push_back(std::move(shown));
        }
        i += length;
    }
    return outside;
}

std::size_t CharacterLength(const std::string& text, std::size_t i)
{
    // Trail bytes are 0x40 and above; a lead byte before anything else (a
    // line feed, the end) stands alone.
    return i + 1 < text.size() && IsDBCSLeadByte(static_cast<BYTE>(text[i])) &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x40
               ? 2
               : 1;
}

std::string NameFromCodePage(const std::string& text) { return text; }

std::string LowerText(std::string text)
{
    if (!text.empty())
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

} // namespace kb
