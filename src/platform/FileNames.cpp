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

} // namespace kb
