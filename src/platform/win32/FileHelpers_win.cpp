// Windows form of the file helpers, on the Win32 calls directly: the
// runtime's own copy and remove fail on read-only or existing targets.
#include "platform/FileHelpers.h"

#include <windows.h>

namespace kb {

namespace {

constexpr int kBusyRetries = 10; // a file held briefly by the game or a scanner

bool IsBusy(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

template <typename Op> bool Retry(Op op)
{
    for (int i = 0;; ++i) {
        if (op())
            return true;
        if (i == kBusyRetries || !IsBusy(GetLastError()))
            return false;
        Sleep(50);
    }
}

std::string NarrowName(const wchar_t* name) { return fs::path(name).string(); }

std::uint32_t FromWin(DWORD a)
{
    return static_cast<std::uint32_t>(a) & (AttrReadOnly | AttrHidden | AttrSystem | AttrDirectory | AttrArchive);
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

fs::path TempBeside(const fs::path& target)
{
    return target.parent_path() / (L"~" + target.filename().wstring() + L".kbnew");
}

} // namespace

std::optional<fs::path> ResolvePlainFile(const fs::path& path)
{
    const std::string name = NarrowPath(path.filename());
    if (!HasWildcard(name)) {
        const DWORD a = GetFileAttributesW(path.c_str());
        if (a != INVALID_FILE_ATTRIBUTES &&
            (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0)
            return path;
    }
    return DirectorySearch(path, true);
}

std::optional<std::vector<DirEntry>> ListFolderChecked(const fs::path& folder)
{
    std::vector<DirEntry> entries;
    WIN32_FIND_DATAW data;
    const fs::path pattern = (folder.empty() ? fs::path(L".") : folder) / L"*";
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return entries; // a drive's root with nothing in it
        return std::nullopt;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        entries.push_back({NarrowName(data.cFileName), FromWin(data.dwFileAttributes)});
    } while (FindNextFileW(h, &data));
    const DWORD end = GetLastError();
    FindClose(h);
    if (end != ERROR_NO_MORE_FILES)
        return std::nullopt;
    return entries;
}

std::vector<DirEntry> ListFolder(const fs::path& folder)
{
    return ListFolderChecked(folder).value_or(std::vector<DirEntry>{});
}

std::optional<std::uint32_t> Attributes(const fs::path& path)
{
    const DWORD a = GetFileAttributesW(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return FromWin(a);
}

bool FolderExists(const fs::path& path)
{
    if (path.empty())
        return false;
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool DeleteFileForced(const fs::path& path)
{
    const fs::path trimmed = TrimPath(path);
    if (trimmed.empty())
        return true;
    const std::optional<fs::path> actual = ResolvePlainFile(trimmed);
    if (!actual)
        return true;
    if (!SetFileAttributesW(actual->c_str(), FILE_ATTRIBUTE_ARCHIVE))
        return false;
    return Retry([&] { return DeleteFileW(actual->c_str()) != 0; });
}

bool CopyFileOver(const fs::path& source, const fs::path& target)
{
    const std::optional<fs::path> existing = ResolvePlainFile(target);
    const fs::path dest = existing ? *existing : target;
    if (existing && !SetFileAttributesW(dest.c_str(), FILE_ATTRIBUTE_ARCHIVE))
        return false;
    const fs::path temp = TempBeside(dest);
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!Retry([&] { return CopyFileW(source.c_str(), temp.c_str(), FALSE) != 0; }))
        return false;
    WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
    const bool same = GetFileAttributesExW(source.c_str(), GetFileExInfoStandard, &a) &&
                      GetFileAttributesExW(temp.c_str(), GetFileExInfoStandard, &b) &&
                      a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow;
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (!same || !Retry([&] {
            return MoveFileExW(temp.c_str(), dest.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        })) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

NewCopy CopyFileToNew(const fs::path& source, const fs::path& target, std::uintmax_t* size)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExW(source.c_str(), GetFileExInfoStandard, &a)) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NewCopy::SourceMissing
                                                                              : NewCopy::Failed;
    }
    if (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return NewCopy::SourceMissing;
    if (!Retry([&] { return CopyFileW(source.c_str(), target.c_str(), TRUE) != 0; }))
        return NewCopy::Failed;
    WIN32_FILE_ATTRIBUTE_DATA b{};
    if (!GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &b) || a.nFileSizeHigh != b.nFileSizeHigh ||
        a.nFileSizeLow != b.nFileSizeLow) {
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(target.c_str());
        return NewCopy::Failed;
    }
    if (size)
        *size = (static_cast<std::uintmax_t>(b.nFileSizeHigh) << 32) | b.nFileSizeLow;
    return NewCopy::Copied;
}

bool FlushFolders(const std::vector<fs::path>& folders)
{
    // A whole volume can be flushed only with administrator rights: each
    // file is flushed on its own.
    bool ok = true;
    for (const fs::path& folder : folders) {
        for (const DirEntry& entry : ListFolder(folder)) {
            if (entry.IsFolder())
                continue;
            const fs::path file = folder / PathFromNarrow(entry.name);
            HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle == INVALID_HANDLE_VALUE) {
                ok = false;
                continue;
            }
            ok = FlushFileBuffers(handle) != 0 && ok;
            CloseHandle(handle);
        }
    }
    return ok;
}

bool RenameFile(const fs::path& source, const fs::path& target)
{
    const std::optional<fs::path> existing = ResolvePlainFile(target);
    if (existing)
        SetFileAttributesW(existing->c_str(), FILE_ATTRIBUTE_ARCHIVE);
    return Retry([&] {
        return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

bool RenameNoReplace(const fs::path& source, const fs::path& target)
{
    return Retry([&] { return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0; });
}

bool WriteFileAtomic(const fs::path& path, const std::string& data)
{
    const fs::path temp = TempBeside(path);
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size() &&
              FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    if (ok) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
        ok = Retry([&] {
            return MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        });
    }
    if (!ok)
        DeleteFileW(temp.c_str());
    return ok;
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        return std::nullopt;
    }
    const std::size_t want = std::min<std::size_t>(maxBytes, static_cast<std::size_t>(size.QuadPart));
    std::string data(want, '\0');
    std::size_t have = 0;
    while (have < want) {
        DWORD got = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(want - have, 1u << 20));
        if (!ReadFile(h, data.data() + have, ask, &got, nullptr)) {
            CloseHandle(h);
            return std::nullopt; // a part of the file is not the file
        }
        if (got == 0)
            break;
        have += got;
    }
    CloseHandle(h);
    data.resize(have);
    return data;
}

FolderReader::FolderReader(const fs::path& folder)
    : folder_(folder)
{
}

FolderReader::~FolderReader() = default;

std::vector<DirEntry> FolderReader::List() { return ListFolder(folder_); }

std::optional<std::string> FolderReader::Read(const std::string& name, std::size_t maxBytes)
{
    return ReadFileBytes(folder_ / PathFromNarrow(name), maxBytes);
}

bool CreateFolder(const fs::path& path) { return CreateDirectoryW(path.c_str(), nullptr) != 0; }

std::optional<std::uintmax_t> FileSize(const fs::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a) ||
        (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<std::uintmax_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

std::string DisplayPath(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string NarrowPath(const fs::path& path)
{
    try {
        return path.string();
    } catch (...) {
        return {};
    }
}

fs::path PathFromNarrow(const std::string& narrow) { return fs::path(narrow); }

} // namespace kb
