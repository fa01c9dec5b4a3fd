// Texts beyond ASCII and the code pages that hold each of them exactly, for
// tests that run on several code pages (under Wine).
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kbtest {

inline std::string u8str(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The system's code page: the active ANSI code page on Windows, Windows-1252
// elsewhere.
inline unsigned ActiveCodePage()
{
#ifdef _WIN32
    return GetACP();
#else
    return 1252;
#endif
}

struct CodePageCase {
    std::string text; // UTF-8
    std::vector<unsigned> storableIn;
};

// The code pages whose answers the cases below know.
inline bool IsTestedCodePage(unsigned cp) { return cp == 1250 || cp == 1251 || cp == 1252 || cp == 1253 || cp == 932; }

inline const std::vector<CodePageCase> kCodePageCases = {
    {u8str(u8"Москва"), {1251, 932}},
    {u8str(u8"Ж"), {1251, 932}},
    {u8str(u8"Łódź"), {1250}},
    {u8str(u8"Αθήνα"), {1253}},
    {u8str(u8"Café"), {1252, 1250}},
    {u8str(u8"東京"), {932}},
    {u8str(u8"☃ 😀"), {}},
};

} // namespace kbtest
