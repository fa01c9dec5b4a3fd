// Windows form of the file helpers, on the Win32 calls directly: the
// runtime's own copy and remove fail on read-only or existing targets.
//
// The narrow form of a path is the active ANSI code page, as the text fields
// of the archive and preferences files hold it; paths themselves stay wide
// all the way to the system. A path longer than the system's classic limit
// reaches it in the \\?\ form.
#include "platform/FileHelpers.h"

#include <cstring>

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

// The code-page form of a wide text; exact is false when a character had
// no place in the code page. Such a character becomes a control byte that no
// file name holds, never a wildcard or a look-alike letter.
std::string ToCodePage(const std::wstring& wide, bool* exact)
{
    if (exact)
        *exact = true;
    if (wide.empty())
        return {};
    const UINT codePage = GetACP();
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    const char kMissing[] = "\x01";
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, utf8 ? nullptr : kMissing,
                                utf8 ? nullptr : &usedDefault);
    if (n <= 0) { // an unpaired surrogate in a UTF-8 code page
        if (exact)
            *exact = false;
        n = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
        if (n > 0)
            WideCharToMultiByte(codePage, 0, wide.data(), length, text.data(), n, nullptr, nullptr);
        return text;
    }
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, text.data(), n, utf8 ? nullptr : kMissing,
                        utf8 ? nullptr : &usedDefault);
    if (exact && usedDefault)
        *exact = false;
    return text;
}

std::wstring FromCodePage(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), n);
    return wide;
}

// A name found in a folder. One with characters outside the code page is
// given by its short name, which the system keeps in plain letters and which
// reaches the same file.
std::string NarrowName(const WIN32_FIND_DATAW& data)
{
    bool exact = true;
    std::string name = ToCodePage(data.cFileName, &exact);
    if (!exact && data.cAlternateFileName[0] != L'\0') {
        bool shortExact = true;
        std::string shortName = ToCodePage(data.cAlternateFileName, &shortExact);
        if (shortExact)
            return shortName;
    }
    return name;
}

// The form of path that the system calls take: past the classic limit, the
// whole absolute path after \\?\ (which turns off the system's own parsing,
// so it is made absolute and plain here first).
constexpr std::size_t kClassicLimit = 240; // MAX_PATH less room for a file name of 8.3

std::wstring Sys(const fs::path& path)
{
    const std::wstring& text = path.native();
    if (text.size() < kClassicLimit || text.rfind(L"\\\\?\\", 0) == 0)
        return text;
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec)
        return text;
    std::wstring plain = full.lexically_normal().make_preferred().native();
    if (plain.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + plain.substr(2);
    return L"\\\\?\\" + plain;
}

std::uint32_t FromWin(DWORD a)
{
    return static_cast<std::uint32_t>(a) & (AttrReadOnly | AttrHidden | AttrSystem | AttrDirectory | AttrArchive);
}

fs::path TempBeside(const fs::path& target)
{
    return target.parent_path() / (L"~" + target.filename().wstring() + L".kbnew");
}

} // namespace

std::optional<fs::path> ResolvePlainFile(const fs::path& path)
{
    const std::wstring name = path.filename().native();
    if (!name.empty() && name.find_first_of(L"*?") == std::wstring::npos) {
        // The system matches without regard to case; the search hands back
        // the name as stored, so a file is replaced under its own spelling.
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW(Sys(path).c_str(), &data);
        if (h == INVALID_HANDLE_VALUE)
            return std::nullopt;
        FindClose(h);
        if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0)
            return std::nullopt;
        return path.parent_path() / data.cFileName;
    }
    return DirectorySearch(path, true);
}

std::optional<std::vector<DirEntry>> ListFolderChecked(const fs::path& folder)
{
    std::vector<DirEntry> entries;
    WIN32_FIND_DATAW data;
    const fs::path pattern = (folder.empty() ? fs::path(L".") : folder) / L"*";
    HANDLE h = FindFirstFileW(Sys(pattern).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return entries; // a drive's root with nothing in it
        return std::nullopt;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        entries.push_back({NarrowName(data), FromWin(data.dwFileAttributes)});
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
    const DWORD a = GetFileAttributesW(Sys(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return FromWin(a);
}

bool FolderExists(const fs::path& path)
{
    if (path.empty())
        return false;
    const DWORD a = GetFileAttributesW(Sys(path).c_str());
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
    if (!SetFileAttributesW(Sys(*actual).c_str(), FILE_ATTRIBUTE_ARCHIVE))
        return false;
    return Retry([&] { return DeleteFileW(Sys(*actual).c_str()) != 0; });
}

namespace {

bool CopyThroughTemp(const fs::path& source, const fs::path& dest)
{
    const fs::path temp = TempBeside(dest);
    SetFileAttributesW(Sys(temp).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!Retry([&] { return CopyFileW(Sys(source).c_str(), Sys(temp).c_str(), FALSE) != 0; }))
        return false;
    WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
    const bool same = GetFileAttributesExW(Sys(source).c_str(), GetFileExInfoStandard, &a) &&
                      GetFileAttributesExW(Sys(temp).c_str(), GetFileExInfoStandard, &b) &&
                      a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow;
    SetFileAttributesW(Sys(temp).c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (!same || !Retry([&] {
            return MoveFileExW(Sys(temp).c_str(), Sys(dest).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        })) {
        DeleteFileW(Sys(temp).c_str());
        return false;
    }
    return true;
}

} // namespace

bool CopyFileOver(const fs::path& source, const fs::path& target)
{
    const std::optional<fs::path> existing = ResolvePlainFile(target);
    const fs::path dest = existing ? *existing : target;
    if (existing && !SetFileAttributesW(Sys(dest).c_str(), FILE_ATTRIBUTE_ARCHIVE))
        return false;
    return CopyThroughTemp(source, dest);
}

// The rename is written through already; there is nothing left to flush
// but a folder that is gone.
bool CopyFileQuick(const fs::path& source, const fs::path& target)
{
    if (GetFileAttributesW(Sys(target).c_str()) != INVALID_FILE_ATTRIBUTES &&
        !SetFileAttributesW(Sys(target).c_str(), FILE_ATTRIBUTE_ARCHIVE))
        return false;
    return CopyThroughTemp(source, target);
}

bool RenameFile(const fs::path& source, const fs::path& target)
{
    const std::optional<fs::path> existing = ResolvePlainFile(target);
    if (existing)
        SetFileAttributesW(Sys(*existing).c_str(), FILE_ATTRIBUTE_ARCHIVE);
    return Retry([&] {
        return MoveFileExW(Sys(source).c_str(), Sys(target).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

bool RenameNoReplace(const fs::path& source, const fs::path& target)
{
    return Retry([&] { return MoveFileExW(Sys(source).c_str(), Sys(target).c_str(), MOVEFILE_WRITE_THROUGH) != 0; });
}

bool WriteFileAtomic(const fs::path& path, const std::string& data)
{
    const fs::path temp = TempBeside(path);
    HANDLE h =
        CreateFileW(Sys(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size() &&
              FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    if (ok) {
        SetFileAttributesW(Sys(path).c_str(), FILE_ATTRIBUTE_ARCHIVE);
        ok = Retry([&] {
            return MoveFileExW(Sys(temp).c_str(), Sys(path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        });
    }
    if (!ok)
        DeleteFileW(Sys(temp).c_str());
    return ok;
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes)
{
    HANDLE h = CreateFileW(Sys(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    // A read that ended early (a locked range, a file cut short meanwhile) is
    // a failure, never the whole file.
    if (have < want)
        return std::nullopt;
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

long FolderReader::ReadInto(const std::string& name, char* buffer, std::size_t size)
{
    const std::optional<std::string> bytes = Read(name, size);
    if (!bytes)
        return -1;
    std::memcpy(buffer, bytes->data(), bytes->size());
    return static_cast<long>(bytes->size());
}

std::vector<std::string> ListFolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (DirEntry& entry : ListFolder(folder))
        names.push_back(std::move(entry.name));
    return names;
}

bool CreateFolder(const fs::path& path) { return CreateDirectoryW(Sys(path).c_str(), nullptr) != 0; }

std::optional<std::uintmax_t> FileSize(const fs::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExW(Sys(path).c_str(), GetFileExInfoStandard, &a) ||
        (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<std::uintmax_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

std::string DisplayPath(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string NarrowPath(const fs::path& path) { return ToCodePage(path.native(), nullptr); }

fs::path PathFromNarrow(const std::string& narrow) { return fs::path(FromCodePage(narrow)); }

bool SamePathText(const fs::path& a, const fs::path& b)
{
    const std::wstring& x = a.native();
    const std::wstring& y = b.native();
    return CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()), TRUE) ==
           CSTR_EQUAL;
}

bool HasExactNarrowForm(const fs::path& path)
{
    bool exact = true;
    ToCodePage(path.native(), &exact);
    return exact;
}

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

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
        const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
        if (!entries) {
            ok = false;
            continue;
        }
        for (const DirEntry& entry : *entries) {
            if (entry.IsFolder())
                continue;
            const fs::path file = folder / PathFromNarrow(entry.name);
            HANDLE handle = CreateFileW(Sys(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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

} // namespace kb
