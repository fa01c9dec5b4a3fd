// Code-page conversion: every byte string survives the way to UTF-8 and back,
// the UTF-8 is valid, and text read as UTF-8 keeps its ASCII bytes even where
// the rest is not UTF-8 (a name written in the code page).
#include "FuzzCheck.h"

#include <set>

#include "platform/CodePage.h"

using namespace kb;

namespace {

// The characters of the code page: what its 256 bytes stand for.
const std::set<std::uint32_t>& CodePageCharacters()
{
    static const std::set<std::uint32_t> characters = [] {
        std::set<std::uint32_t> all;
        for (int b = 0; b < 256; ++b)
            kbfuzz::ForEachUtf8(CodePageToUtf8(std::string(1, static_cast<char>(b))),
                                [&](std::uint32_t cp) { all.insert(cp); });
        return all;
    }();
    return characters;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = kbfuzz::Bytes(data, size);

    const std::string utf8 = CodePageToUtf8(bytes);
    KB_FUZZ_CHECK(kbfuzz::IsValidUtf8(utf8));
    KB_FUZZ_CHECK(Utf8ToCodePage(utf8) == bytes);

    const std::string narrow = Utf8ToCodePage(bytes);
    KB_FUZZ_CHECK(narrow.size() <= size);
    std::string ascii;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x80)
            ascii += c;
    KB_FUZZ_CHECK(kbfuzz::IsSubsequence(ascii, narrow));
    // UTF-8 of characters the code page has comes back as it was.
    bool representable = true;
    const bool valid = kbfuzz::ForEachUtf8(
        bytes, [&](std::uint32_t cp) { representable = representable && CodePageCharacters().count(cp) == 1; });
    if (valid && representable)
        KB_FUZZ_CHECK(CodePageToUtf8(narrow) == bytes);

    const std::string lower = LowerText(bytes);
    KB_FUZZ_CHECK(lower.size() == size && LowerText(lower) == lower);
    return 0;
}
