#include <gtest/gtest.h>

#include "platform/FileNames.h"

using namespace kb;

TEST(SafeFileName, KeepsANameInsideItsFolder)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"The Tomb of Seth", "The Tomb of Seth"},
        {"a/b\\c", "a_b_c"},
        {"..", "_"},
        {"../x", "___x"},
        {".Tomb", "_Tomb"},
        {"a..b", "a._b"},
        {"C:x", "C_x"},
        {"*?\"<>|", "______"},
        {"tab\there", "tab_here"},
        {"dots... ", "dots"},
        {"", "_"},
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"Com1 ", "_Com1"},
        {"Console", "Console"},
        {"Caf\xE9", "Caf\xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.in), c.out) << c.in;
}
