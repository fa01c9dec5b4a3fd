// Conversion between the active ANSI code page and UTF-8.
#include "platform/CodePage.h"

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

std::string Narrow(const std::wstring& wide, UINT codePage)
{
    if (wide.empty())
        return {};
    const int n =
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

} // namespace

std::string CodePageToUtf8(const std::string& text) { return Narrow(Widen(text, CP_ACP), CP_UTF8); }

std::string Utf8ToCodePage(const std::string& utf8) { return Narrow(Widen(utf8, CP_UTF8), CP_ACP); }

std::string NameFromCodePage(const std::string& text) { return text; }

std::string CodePageFromName(const std::string& name) { return name; }

std::string LowerText(std::string text)
{
    if (!text.empty())
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

} // namespace kb
