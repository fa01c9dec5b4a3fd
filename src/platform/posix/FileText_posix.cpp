// The file helpers' text routines as they are on Posix systems: "/" alone
// separates folders, names are UTF-8, and the narrow form of a path is the
// path itself.
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "platform/SystemText.h"

namespace kb {

namespace {

// Names on this system are UTF-8: each character that the code page holds
// folds as the code page folds it, everything else is left as it is.
std::string FoldUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + length > text.size())
            length = 1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 1; // not UTF-8: this byte alone, the rest afresh
        const std::string one = text.substr(i, length);
        if (length == 1) {
            out += FoldAscii(one[0]);
        } else {
            const std::string inCodePage = Utf8ToCodePage(one);
            const std::string back = CodePageToUtf8(inCodePage);
            out += back == one ? CodePageToUtf8(LowerText(inCodePage)) : one;
        }
        i += length;
    }
    return out;
}

} // namespace

namespace system_text {

bool IsSeparator(fs::path::value_type c) { return c == '/'; }

bool EndsFolderPart(fs::path::value_type c) { return c == '/'; }

fs::path::string_type ParentText(fs::path::string_type beforeSeparator)
{
    return beforeSeparator.empty() ? "/" : beforeSeparator; // the root keeps its separator
}

std::string FoldName(std::string name) { return FoldUtf8(name); }

} // namespace system_text

bool SamePathText(const fs::path& a, const fs::path& b) { return SameName(a.native(), b.native()); }

// Here the narrow form is the path itself.
bool HasExactNarrowForm(const fs::path&) { return true; }

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(utf8); }

bool IsLeftoverTemporaryName(const std::string& name)
{
    // "." + the file's name + ".kbnew-" + six characters chosen by mkstemp.
    const std::string mark = ".kbnew-";
    return name.size() > 1 + mark.size() + 6 && name.front() == '.' &&
           name.compare(name.size() - 6 - mark.size(), mark.size(), mark) == 0;
}

} // namespace kb
