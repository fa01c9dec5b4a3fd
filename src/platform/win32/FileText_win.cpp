// The file helpers' text routines as they are on Windows: "\\" and "/"
// separate folders, a drive's colon ends its part, and names are in the
// code page itself.
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "platform/SystemText.h"

namespace kb {

namespace system_text {

bool IsSeparator(fs::path::value_type c) { return c == L'\\' || c == L'/'; }

bool EndsFolderPart(fs::path::value_type c) { return IsSeparator(c) || c == L':'; }

fs::path::string_type ParentText(fs::path::string_type beforeSeparator) { return beforeSeparator; }

std::string FoldName(std::string name) { return LowerText(std::move(name)); }

} // namespace system_text

bool IsLeftoverTemporaryName(const std::string& name)
{
    const std::string tail = ".kbnew";
    return name.size() > tail.size() + 1 && name.front() == '~' &&
           SameName(name.substr(name.size() - tail.size()), tail);
}

} // namespace kb
