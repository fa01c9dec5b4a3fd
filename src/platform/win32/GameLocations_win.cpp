// Where games are installed on Windows: the known folders (the program
// folders, the local application data that holds the VirtualStore), the
// fixed drives, and the registry's texts, read as written in the 64-bit view
// (a 32-bit program's keys are named with WOW6432Node).
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/PlatformServices.h"

namespace kb {

namespace {

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::vector<fs::path> KnownFolderPath(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::vector<fs::path> folders;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK && path != nullptr)
        folders.emplace_back(std::wstring(path));
    CoTaskMemFree(path);
    return folders;
}

std::vector<fs::path> FixedDrives()
{
    std::vector<fs::path> drives;
    wchar_t buffer[512] = {};
    const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(buffer)) - 1, buffer);
    if (length == 0 || length >= std::size(buffer))
        return drives;
    for (const wchar_t* drive = buffer; *drive != L'\0'; drive += wcslen(drive) + 1)
        if (GetDriveTypeW(drive) == DRIVE_FIXED)
            drives.emplace_back(std::wstring(drive));
    return drives;
}

// Opens "HKLM\…" or "HKCU\…" for reading; nullptr when it can't.
HKEY OpenKey(const std::string& key)
{
    const std::size_t slash = key.find('\\');
    const std::string hive = key.substr(0, slash);
    const HKEY root = hive == "HKLM" ? HKEY_LOCAL_MACHINE : hive == "HKCU" ? HKEY_CURRENT_USER : nullptr;
    if (root == nullptr || slash == std::string::npos)
        return nullptr;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, Wide(key.substr(slash + 1)).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) !=
        ERROR_SUCCESS)
        return nullptr;
    return opened;
}

class WinGameLocations final : public GameLocationService {
public:
    std::vector<fs::path> Folders(KnownFolder which) override
    {
        switch (which) {
        case KnownFolder::ProgramFiles:
            return KnownFolderPath(FOLDERID_ProgramFiles);
        case KnownFolder::ProgramFilesX86:
            return KnownFolderPath(FOLDERID_ProgramFilesX86);
        case KnownFolder::LocalAppData:
            return KnownFolderPath(FOLDERID_LocalAppData);
        case KnownFolder::DriveRoots:
            return FixedDrives();
        default:
            return {};
        }
    }

    std::vector<std::string> RegistrySubkeys(const std::string& key) override
    {
        std::vector<std::string> names;
        const HKEY opened = OpenKey(key);
        if (opened == nullptr)
            return names;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD length = static_cast<DWORD>(std::size(name));
            const LSTATUS status = RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status == ERROR_SUCCESS)
                names.push_back(Utf8(std::wstring(name, length)));
            else if (status != ERROR_MORE_DATA)
                break;
        }
        RegCloseKey(opened);
        return names;
    }

    std::optional<std::string> RegistryText(const std::string& key, const std::string& value) override
    {
        const HKEY opened = OpenKey(key);
        if (opened == nullptr)
            return std::nullopt;
        const std::wstring valueName = Wide(value);
        DWORD type = 0;
        DWORD bytes = 0;
        std::optional<std::string> text;
        if (RegQueryValueExW(opened, valueName.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && bytes < 65536) {
            std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
            DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
            if (RegQueryValueExW(opened, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                 &size) == ERROR_SUCCESS) {
                data.resize(wcsnlen(data.c_str(), size / sizeof(wchar_t)));
                if (type == REG_EXPAND_SZ) {
                    wchar_t expanded[4096];
                    const DWORD n = ExpandEnvironmentStringsW(data.c_str(), expanded, 4096);
                    if (n > 0 && n <= 4096)
                        data = expanded;
                }
                text = Utf8(data);
            }
        }
        RegCloseKey(opened);
        return text;
    }
};

} // namespace

std::unique_ptr<GameLocationService> MakeGameLocationService() { return std::make_unique<WinGameLocations>(); }

} // namespace kb
