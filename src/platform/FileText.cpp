// System-independent pieces of the file helpers: name matching and the
// character-level path routines.
#include "platform/FileHelpers.h"

#include <algorithm>

#include "platform/FileNames.h"
#include "platform/SystemText.h"

namespace kb {

namespace {

template <typename Char> bool IsBlank(Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

bool AllAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

bool IsPathSeparator(char c) { return system_text::IsSeparator(static_cast<unsigned char>(c)); }

bool FileExists(const fs::path& path)
{
    const fs::path trimmed = TrimPath(path);
    if (trimmed.empty())
        return false;
    return ResolvePlainFile(trimmed).has_value();
}

std::string LowerCase(std::string text)
{
    if (AllAscii(text)) {
        std::transform(text.begin(), text.end(), text.begin(), FoldAscii);
        return text;
    }
    return system_text::FoldName(std::move(text));
}

bool SameName(const std::string& a, const std::string& b)
{
    if (!AllAscii(a) || !AllAscii(b))
        return LowerCase(a) == LowerCase(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

bool WildcardMatch(const std::string& pattern, const std::string& name)
{
    // Letters beyond ASCII fold first; the match below then folds ASCII.
    if (!AllAscii(pattern) || !AllAscii(name)) {
        std::string p = LowerCase(pattern), n = LowerCase(name);
        if (p != pattern || n != name)
            return WildcardMatch(p, n);
    }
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

fs::path TrimPath(const fs::path& path)
{
    // On the native string, so that no character is lost on the way.
    const fs::path::string_type& text = path.native();
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    if (b == 0 && e == text.size())
        return path;
    return fs::path(text.substr(b, e - b));
}

std::string FileNameFromPath(const fs::path& path)
{
    const fs::path::string_type& text = path.native();
    std::size_t i = text.size();
    while (i > 0) {
        const auto c = text[i - 1];
        if (system_text::EndsFolderPart(c))
            break;
        --i;
    }
    return NarrowPath(fs::path(text.substr(i)));
}

fs::path ParentFolder(const fs::path& path)
{
    const fs::path::string_type& text = path.native();
    std::size_t i = text.size();
    while (i > 0 && !system_text::IsSeparator(text[i - 1]))
        --i;
    if (i == 0)
        return {};
    return fs::path(system_text::ParentText(text.substr(0, i - 1)));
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

fs::path ResolvedPath(const fs::path& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return path;
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute : resolved;
}

bool DeleteIfUnchanged(const fs::path& path, const FileFingerprint& print)
{
    const std::optional<FileFingerprint> now = Fingerprint(path);
    return now && *now == print && DeleteFileForced(path);
}

} // namespace kb

namespace kb {

std::optional<std::vector<std::string>> ListSubfolders(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> found; // folded, name
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        const fs::path& path = it->path();
        const std::optional<std::uint32_t> attributes = Attributes(path);
        if (!attributes || (*attributes & (AttrHidden | AttrSystem)) != 0)
            continue;
        const std::u8string u8 = path.filename().u8string();
        std::string name(u8.begin(), u8.end());
        found.emplace_back(LowerCase(name), std::move(name));
    }
    if (ec)
        return std::nullopt;
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& [folded, name] : found)
        names.push_back(std::move(name));
    return names;
}

std::optional<fs::file_time_type> ModifiedTime(const fs::path& path)
{
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return time;
}

} // namespace kb
