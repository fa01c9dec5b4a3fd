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

FileFingerprint FingerprintOf(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a, 64 bits
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return {bytes.size(), hash};
}

std::optional<FileFingerprint> Fingerprint(const fs::path& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return FingerprintOf(*bytes);
}

std::optional<FileFingerprint> CopyFileVerified(const fs::path& source, const fs::path& target)
{
    if (!CopyFileOver(source, target))
        return std::nullopt;
    const std::optional<std::string> original = ReadFileBytes(source);
    const std::optional<std::string> copy = ReadFileBytes(target);
    if (!original || !copy || *original != *copy)
        return std::nullopt;
    return FingerprintOf(*original);
}

bool DeleteIfUnchanged(const fs::path& path, const FileFingerprint& print)
{
    const std::optional<FileFingerprint> now = Fingerprint(path);
    return now && *now == print && DeleteFileForced(path);
}

bool IsLeftoverTemporaryName(const std::string& name)
{
#ifdef _WIN32
    const std::string tail = ".kbnew";
    return name.size() > tail.size() + 1 && name.front() == '~' &&
           SameName(name.substr(name.size() - tail.size()), tail);
#else
    // "." + the file's name + ".kbnew-" + six characters chosen by mkstemp.
    const std::string mark = ".kbnew-";
    return name.size() > 1 + mark.size() + 6 && name.front() == '.' &&
           name.compare(name.size() - 6 - mark.size(), mark.size(), mark) == 0;
#endif
}

} // namespace kb
