// System-independent pieces of the file helpers: name matching and the
// character-level path routines.
#include "platform/FileHelpers.h"

#include <algorithm>

namespace kb {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

} // namespace

bool IsPathSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

bool FileExists(const fs::path& path)
{
    const fs::path trimmed = TrimPath(path);
    if (trimmed.empty())
        return false;
    return ResolvePlainFile(trimmed).has_value();
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), FoldAscii);
    return text;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

bool WildcardMatch(const std::string& pattern, const std::string& name)
{
    // Iterative matcher with backtracking to the last '*'. A '*' in the
    // pattern is always the wildcard, also where the name holds a '*'.
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

fs::path TrimPath(const fs::path& path) { return PathFromNarrow(Trim(NarrowPath(path))); }

std::string FileNameFromPath(const fs::path& path)
{
    const std::string text = NarrowPath(path);
    std::size_t i = text.size();
    while (i > 0) {
        const char c = text[i - 1];
#ifdef _WIN32
        if (IsPathSeparator(c) || c == ':')
            break;
#else
        if (IsPathSeparator(c))
            break;
#endif
        --i;
    }
    return text.substr(i);
}

fs::path ParentFolder(const fs::path& path)
{
    const std::string text = NarrowPath(path);
    std::size_t i = text.size();
    while (i > 0 && !IsPathSeparator(text[i - 1]))
        --i;
    if (i == 0)
        return {};
    std::string parent = text.substr(0, i - 1);
#ifndef _WIN32
    if (parent.empty())
        parent = "/"; // the root keeps its separator
#endif
    return PathFromNarrow(parent);
}

fs::path JoinPiece(const fs::path& folder, const std::string& piece)
{
    std::string rest = piece;
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
        rest.erase(rest.begin());
    if (folder.empty())
        return PathFromNarrow(rest);
    return folder / PathFromNarrow(rest);
}

std::optional<fs::path> DirectorySearch(const fs::path& pattern, bool plainOnly)
{
    const fs::path folder = pattern.parent_path();
    const std::string wanted = NarrowPath(pattern.filename());
    if (wanted.empty())
        return std::nullopt;
    for (const DirEntry& entry : ListFolder(folder.empty() ? fs::path(".") : folder)) {
        if (plainOnly && !entry.IsPlainFile())
            continue;
        if (WildcardMatch(wanted, entry.name))
            return folder / PathFromNarrow(entry.name);
    }
    return std::nullopt;
}

std::vector<fs::path> SearchAll(const fs::path& pattern)
{
    std::vector<fs::path> found;
    const fs::path folder = pattern.parent_path();
    const std::string wanted = NarrowPath(pattern.filename());
    if (wanted.empty())
        return found;
    for (const DirEntry& entry : ListFolder(folder.empty() ? fs::path(".") : folder))
        if (entry.IsPlainFile() && WildcardMatch(wanted, entry.name))
            found.push_back(folder / PathFromNarrow(entry.name));
    return found;
}

} // namespace kb
