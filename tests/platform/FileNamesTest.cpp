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

TEST(WithoutTrailingSeparators, StripsEverySeparatorAtTheEndButKeepsTheRootWhole)
{
    const struct {
        const char* in;
        const char* windows;
        const char* posix;
    } cases[] = {
        {"C:\\a\\\\", "C:\\a", "C:\\a\\\\"},
        {"C:/a/", "C:/a", "C:/a"},
        {"C:\\", "C:\\", "C:\\"},
        {"c:\\\\", "c:\\", "c:\\\\"},
        {"C:", "C:", "C:"},
        {"C:a\\", "C:a", "C:a\\"},
        {"\\\\srv\\share\\", "\\\\srv\\share\\", "\\\\srv\\share\\"},
        {"\\\\srv\\share\\\\", "\\\\srv\\share\\", "\\\\srv\\share\\\\"},
        {"\\\\srv\\share", "\\\\srv\\share", "\\\\srv\\share"},
        {"\\\\srv\\share\\x\\", "\\\\srv\\share\\x", "\\\\srv\\share\\x\\"},
        {"/", "/", "/"},
        {"//", "//", "/"},
        {"/a//", "/a", "/a"},
        {"/a\\b/", "/a\\b", "/a\\b"},
        {"a\\", "a", "a\\"},
        {"a", "a", "a"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(WithoutTrailingSeparators(c.in, PathForm::Windows), c.windows);
        EXPECT_EQ(WithoutTrailingSeparators(c.in, PathForm::Posix), c.posix);
        // A native path follows the rule of this system's form.
        EXPECT_EQ(WithoutTrailingSeparators(std::filesystem::path(c.in)).string(),
                  kThisPathForm == PathForm::Windows ? c.windows : c.posix);
    }
}
