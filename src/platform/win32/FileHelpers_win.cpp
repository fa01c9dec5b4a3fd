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

// Writes the bytes of an open source into a new temporary file beside dest;
// flush: forced to disk before it is closed. The temporary file is gone
// again when anything failed.
bool WriteTempCopy(HANDLE in, const fs::path& temp, bool flush)
{
    SetFileAttributesW(Sys(temp).c_str(), FILE_ATTRIBUTE_NORMAL); // one a killed run left
    HANDLE out = INVALID_HANDLE_VALUE;
    Retry([&] {
        out = CreateFileW(Sys(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
        return out != INVALID_HANDLE_VALUE;
    });
    if (out == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::string buffer(1 << 16, '\0');
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        DWORD written = 0;
        if (!WriteFile(out, buffer.data(), got, &written, nullptr) || written != got) {
            ok = false;
            break;
        }
    }
    ok = ok && (!flush || FlushFileBuffers(out));
    ok = CloseHandle(out) && ok;
    if (!ok)
        DeleteFileW(Sys(temp).c_str());
    return ok;
}

} // namespace

CopyResult CopyFileSafe(const fs::path& source, const fs::path& target, bool replace, bool flush)
{
    HANDLE in = INVALID_HANDLE_VALUE;
    Retry([&] {
        in = CreateFileW(Sys(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return in != INVALID_HANDLE_VALUE;
    });
    if (in == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? CopyResult::SourceMissing
                                                                              : CopyResult::Failed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(in, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(in);
        return CopyResult::Failed;
    }
    const DWORD existing = GetFileAttributesW(Sys(target).c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && !replace) {
        CloseHandle(in);
        return CopyResult::TargetExists; // hidden and system files too
    }
    const fs::path temp = TempBeside(target);
    const bool written = WriteTempCopy(in, temp, flush);
    CloseHandle(in);
    if (!written)
        return CopyResult::Failed;
    // The name is taken with the rename written through; without replace an
    // entry that appeared meanwhile keeps its name.
    if (existing != INVALID_FILE_ATTRIBUTES && !SetFileAttributesW(Sys(target).c_str(), FILE_ATTRIBUTE_ARCHIVE)) {
        DeleteFileW(Sys(temp).c_str());
        return CopyResult::Failed;
    }
    const DWORD how = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!Retry([&] { return MoveFileExW(Sys(temp).c_str(), Sys(target).c_str(), how) != 0; })) {
        const DWORD error = GetLastError();
        DeleteFileW(Sys(temp).c_str());
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? CopyResult::TargetExists
                                                                           : CopyResult::Failed;
    }
    return CopyResult::Copied;
}

TargetFolders::~TargetFolders() = default;

CopyResult TargetFolders::Copy(const fs::path& source, const fs::path& target, bool replace, bool flush)
{
    return CopyFileSafe(source, target, replace, flush);
}

namespace {

// Writes data into the temporary file beside path; flush: forced to disk.
bool WriteTemp(const fs::path& temp, const std::string& data, bool flush)
{
    SetFileAttributesW(Sys(temp).c_str(), FILE_ATTRIBUTE_NORMAL); // one a killed run left
    HANDLE h =
        CreateFileW(Sys(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size() &&
              (!flush || FlushFileBuffers(h));
    ok = CloseHandle(h) && ok;
    if (!ok)
        DeleteFileW(Sys(temp).c_str());
    return ok;
}

} // namespace

bool WriteNewFile(const fs::path& path, const std::string& data, bool flush)
{
    const fs::path temp = TempBeside(path);
    if (!WriteTemp(temp, data, flush))
        return false;
    if (Retry([&] { return MoveFileExW(Sys(temp).c_str(), Sys(path).c_str(), MOVEFILE_WRITE_THROUGH) != 0; }))
        return true;
    DeleteFileW(Sys(temp).c_str());
    return false;
}

bool CopyFileOver(const fs::path& source, const fs::path& target)
{
    const std::optional<fs::path> existing = ResolvePlainFile(target);
    return CopyFileSafe(source, existing ? *existing : target, true, true) == CopyResult::Copied;
}

bool FlushCopies(const std::vector<fs::path>& files)
{
    // A whole volume can be flushed only with administrator rights: each copy
    // is flushed on its own; the renames that named them were written
    // through. Only these files are opened.
    bool ok = true;
    for (const fs::path& file : files) {
        HANDLE handle = INVALID_HANDLE_VALUE;
        Retry([&] {
            handle = CreateFileW(Sys(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            return handle != INVALID_HANDLE_VALUE;
        });
        if (handle == INVALID_HANDLE_VALUE) {
            ok = false;
            continue;
        }
        ok = FlushFileBuffers(handle) != 0 && ok;
        CloseHandle(handle);
    }
    return ok;
}

namespace {

// The volume and index of the file at path; nullopt with the error set.
std::optional<std::pair<DWORD, ULONGLONG>> FileIdentity(const fs::path& path)
{
    HANDLE h = CreateFileW(Sys(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info) != 0;
    const DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok) {
        SetLastError(error);
        return std::nullopt;
    }
    return std::make_pair(info.dwVolumeSerialNumber,
                          (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

bool IsMissingError(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

} // namespace

std::optional<bool> SameFileChecked(const fs::path& a, const fs::path& b)
{
    const auto y = FileIdentity(b);
    if (!y)
        return IsMissingError(GetLastError()) ? std::optional<bool>(false) : std::nullopt;
    const auto x = FileIdentity(a);
    if (!x)
        return IsMissingError(GetLastError()) ? std::optional<bool>(false) : std::nullopt;
    return *x == *y;
}

EntryKind EntryKindOf(const fs::path& path)
{
    const DWORD a = GetFileAttributesW(Sys(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return IsMissingError(GetLastError()) ? EntryKind::Missing : EntryKind::Unknown;
    if (a & FILE_ATTRIBUTE_REPARSE_POINT)
        return EntryKind::Link;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
}

std::optional<fs::path> ReadLinkText(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(Sys(path), ec)))
        return std::nullopt;
    fs::path text = fs::read_symlink(Sys(path), ec);
    if (ec)
        return std::nullopt;
    return text;
}

bool CreateLink(const fs::path& text, const fs::path& path)
{
    std::error_code ec;
    fs::create_symlink(text, Sys(path), ec);
    return !ec;
}

bool RemoveFileEntry(const fs::path& path)
{
    SetFileAttributesW(Sys(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    return Retry([&] { return DeleteFileW(Sys(path).c_str()) != 0; }) || IsMissingError(GetLastError());
}

bool RemoveEmptyFolder(const fs::path& path) { return RemoveDirectoryW(Sys(path).c_str()) != 0; }

bool OverwriteBytes(const fs::path& path, std::uintmax_t offset, const std::string& data)
{
    HANDLE h = INVALID_HANDLE_VALUE;
    Retry([&] {
        h = CreateFileW(Sys(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
    });
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && static_cast<std::uintmax_t>(size.QuadPart) >= offset + data.size();
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD written = 0;
    ok = ok && SetFilePointerEx(h, at, nullptr, FILE_BEGIN) &&
         WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size() &&
         FlushFileBuffers(h);
    return CloseHandle(h) && ok;
}

bool RenameNoReplace(const fs::path& source, const fs::path& target)
{
    return Retry([&] { return MoveFileExW(Sys(source).c_str(), Sys(target).c_str(), MOVEFILE_WRITE_THROUGH) != 0; });
}

bool WriteFileAtomic(const fs::path& path, const std::string& data)
{
    const fs::path temp = TempBeside(path);
    if (!WriteTemp(temp, data, true))
        return false;
    SetFileAttributesW(Sys(path).c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (Retry([&] {
            return MoveFileExW(Sys(temp).c_str(), Sys(path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }))
        return true;
    DeleteFileW(Sys(temp).c_str());
    return false;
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

FolderReader::FolderReader(const FolderReader&, const fs::path& folder)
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

fs::path ChildPath(const fs::path& folder, const std::string& name) { return folder / PathFromNarrow(name); }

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

} // namespace kb
