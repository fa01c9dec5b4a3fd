#include "platform/FileNames.h"

#include <string_view>

#include "platform/FileHelpers.h"

namespace kb {

bool IsRefusedNameChar(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

std::string SafeFileName(const std::string& name)
{
    std::string safe = name;
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    bool afterDot = true; // a leading dot would hide the file
    for (char& c : safe) {
        const bool dot = c == '.';
        if (IsRefusedNameChar(c) || c == '\x7F' || (dot && afterDot))
            c = '_';
        afterDot = dot;
    }
    // Windows keeps these names (with any extension) for devices.
    static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                           "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                           "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    std::string stem = safe.substr(0, safe.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    bool device = false;
    for (const char* d : kDevices)
        device = device || SameName(stem, d);
    if (safe.empty() || device)
        safe.insert(safe.begin(), '_');
    return safe;
}

bool IsSafeSubfolderBaseName(const std::string& name)
{
    if (name.find("..") != std::string::npos)
        return false;
    for (const char c : name)
        if (IsRefusedNameChar(c))
            return false;
    return true;
}

bool IsDeviceBaseName(const std::string& name)
{
    // COM1 to COM9 and LPT1 to LPT9 name ports; "CON1" and the like are
    // ordinary names.
    return SameName(name, "COM") || SameName(name, "LPT");
}

bool IsAcceptableFolderName(const std::string& name, PathForm form)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == '\0')
            return false;
        if (form == PathForm::Windows && IsRefusedNameChar(c))
            return false;
    }
    if (form == PathForm::Windows && (name.back() == '.' || name.back() == ' '))
        return false;
    return true;
}

namespace {

template <typename C> bool IsSeparatorIn(C c, PathForm form)
{
    return c == C('/') || (form == PathForm::Windows && c == C('\\'));
}

// Length of the root part of a path: "C:\" (3), "C:" (2), a share's
// "\\server\share\" through the separator after the share, "/" (1); 0 when
// the path has none.
template <typename S> std::size_t RootLength(const S& path, PathForm form)
{
    using C = typename S::value_type;
    if (form == PathForm::Posix)
        return (!path.empty() && path[0] == C('/')) ? 1 : 0;
    const auto separator = [form](C c) { return IsSeparatorIn(c, form); };
    const bool drive = path.size() >= 2 && path[1] == C(':') &&
                       ((path[0] >= C('A') && path[0] <= C('Z')) || (path[0] >= C('a') && path[0] <= C('z')));
    if (drive)
        return (path.size() >= 3 && separator(path[2])) ? 3 : 2;
    if (path.size() >= 2 && separator(path[0]) && separator(path[1])) {
        std::size_t i = 2, parts = 0;
        while (i < path.size() && parts < 2) {
            while (i < path.size() && !separator(path[i]))
                ++i;
            ++parts;
            if (i < path.size())
                ++i;
        }
        return i;
    }
    return (!path.empty() && separator(path[0])) ? 1 : 0;
}

template <typename S> S Stripped(S path, PathForm form)
{
    const std::size_t root = RootLength(path, form);
    while (path.size() > root && IsSeparatorIn(path.back(), form))
        path.pop_back();
    return path;
}

} // namespace

std::string WithoutTrailingSeparators(const std::string& path, PathForm form) { return Stripped(path, form); }

std::filesystem::path WithoutTrailingSeparators(const std::filesystem::path& path)
{
    return std::filesystem::path(Stripped(path.native(), kThisPathForm));
}

} // namespace kb
