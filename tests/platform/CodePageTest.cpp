// Texts outside the code page, on whichever code page the system has: off
// Windows always Windows-1252; under Wine these run again with other code
// pages (the tests named OnAnyCodePage, see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CodePageCases.h"
#include "platform/CodePage.h"

using namespace kb;

TEST(CodePage, CharactersOutsideAreNamedAndNeverGetALookAlikeOnAnyCodePage)
{
    const unsigned cp = kbtest::ActiveCodePage();
    // A run for a chosen code page must have it.
    if (const char* expected = std::getenv("KB_EXPECT_CODE_PAGE")) {
        ASSERT_EQ(std::to_string(cp), expected);
    }
    for (const kbtest::CodePageCase& c : kbtest::kCodePageCases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> outside = CharactersOutsideCodePage(c.text);
        if (std::find(c.storableIn.begin(), c.storableIn.end(), cp) != c.storableIn.end()) {
            EXPECT_TRUE(outside.empty()) << outside.front();
            EXPECT_EQ(CodePageToUtf8(Utf8ToCodePage(c.text)), c.text);
        } else if (kbtest::IsTestedCodePage(cp)) {
            EXPECT_FALSE(outside.empty());
            // Each character that can't be stored becomes '?', no other
            // letter: "Łódź" is never "Lodz".
            const std::string stored = Utf8ToCodePage(c.text);
            EXPECT_NE(stored.find('?'), std::string::npos) << stored;
            for (const std::string& one : outside) // '??' for a pair of surrogates
                EXPECT_EQ(Utf8ToCodePage(one).find_first_not_of('?'), std::string::npos) << one;
        }
    }
    // Each character is named once, in the order it first appears.
    EXPECT_EQ(CharactersOutsideCodePage(kbtest::u8str(u8"☃ a ☃ 😀 ☃")),
              (std::vector<std::string>{kbtest::u8str(u8"☃"), kbtest::u8str(u8"😀")}));
    EXPECT_TRUE(CharactersOutsideCodePage("plain ASCII, with a ?").empty());
}

TEST(CodePage, ANoteBreakByteBeforeALetterRoundTripsOnAnyCodePage)
{
    // 0x8D before a letter is a character (Ť on 1250, Ќ on 1251, half of a
    // double-byte character on 932) and survives the way to the screen and
    // back.
    for (const std::string bytes : {"T\x8Dma", "\x89\x8D x"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(bytes)), bytes);
    }
}
