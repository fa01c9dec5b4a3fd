// POSIX form of the file helpers.
#include "platform/FileHelpers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kb {

namespace {

bool IsHiddenName(const std::string& name) { return !name.empty() && name[0] == '.'; }

std::uint32_t AttributesFromStat(const struct stat& st, const std::string& name)
{
    std::uint32_t attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= AttrDirectory;
    else if (S_ISREG(st.st_mode))
        attributes |= AttrArchive;
    else
        attributes |= AttrSystem; // devices, pipes and sockets are never plain files
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= AttrReadOnly;
    if (IsHiddenName(name))
        attributes |= AttrHidden;
    return attributes;
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

void SyncFolder(const char* folder)
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SyncFolder(const fs::path& folder) { SyncFolder(folder.empty() ? "." : folder.c_str()); }

// The folder that holds path, as text to open ("." for a bare name): what
// parent_path gives, without building a path for every file copied.
std::string FolderText(const fs::path& path)
{
    const std::string& text = path.native();
    const std::size_t slash = text.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : text.substr(0, slash);
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A hidden temporary file beside target; scans never see it.
int MakeTempBeside(const fs::path& target, std::string& tempName)
{
    const fs::path folder = target.parent_path();
    tempName =
        NarrowPath((folder.empty() ? fs::path(".") : folder) / ("." + NarrowPath(target.filename()) + ".kbnew-XXXXXX"));
    return ::mkstemp(tempName.data());
}

// Clears the read-only mark of the entry itself: a symbolic link is left as
// it is (its own mode means nothing), and the file it points to is never
// touched, since it may lie anywhere.
bool MakeWritable(const fs::path& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode) || (st.st_mode & S_IWUSR))
        return true;
    return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

} // namespace

namespace {

// Adds the entry name of type (a d_type) of the folder open at dirFd to
// entries; false when it can't be told what it is.
bool AddListed(int dirFd, const char* name, unsigned char type, std::vector<DirEntry>& entries)
{
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
        return true;
    std::uint32_t attributes = 0;
    if (type == DT_REG) {
        // Regular files are taken from the listing alone; the scan lists
        // thousands of them and needs no more than this.
        attributes = AttrArchive | (name[0] == '.' ? std::uint32_t{AttrHidden} : 0u);
    } else {
        struct stat st { };
        if (::fstatat(dirFd, name, &st, 0) != 0)
            return errno == ENOENT || errno == ELOOP; // a dangling link or a vanished entry is not there
        attributes = AttributesFromStat(st, name);
    }
    entries.push_back({name, attributes});
    return true;
}

// The entries of an open listing from where it stands, the listing left
// open; nullopt when the listing broke off or an entry can't be told.
std::optional<std::vector<DirEntry>> ReadListing(DIR* dir)
{
    std::vector<DirEntry> entries;
    entries.reserve(64);
    const int dirFd = ::dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* ent = ::readdir(dir);
        if (!ent) {
            if (errno != 0)
                return std::nullopt; // the listing broke off: not the whole folder
            return entries;
        }
        if (!AddListed(dirFd, ent->d_name, ent->d_type, entries))
            return std::nullopt;
    }
}

// The same for a folder open at fd, read straight from the system in blocks
// with no listing object around it.
std::optional<std::vector<DirEntry>> ReadListingAt(int fd)
{
    std::vector<DirEntry> entries;
    entries.reserve(64);
    alignas(struct dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt; // the listing broke off: not the whole folder
        if (got == 0)
            return entries;
        for (ssize_t at = 0; at < got;) {
            const auto* ent = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += ent->d_reclen;
            if (!AddListed(fd, ent->d_name, ent->d_type, entries))
                return std::nullopt;
        }
    }
}

std::optional<std::vector<DirEntry>> ListOpenFolder(DIR* dir)
{
    std::optional<std::vector<DirEntry>> entries = ReadListing(dir);
    ::closedir(dir);
    return entries;
}

long ReadOpenFileInto(int fd, char* buffer, std::size_t size)
{
    std::size_t have = 0;
    while (have < size) {
        const ssize_t got = ::read(fd, buffer + have, size - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return -1;
        }
        const std::size_t want = size - have;
        have += static_cast<std::size_t>(got);
        // A regular file reads short only at its end.
        if (static_cast<std::size_t>(got) < want)
            break;
    }
    ::close(fd);
    return static_cast<long>(have);
}

std::optional<std::string> ReadOpenFile(int fd, std::size_t maxBytes)
{
    std::string data;
    char buffer[8192];
    for (;;) {
        const std::size_t want = std::min(maxBytes - data.size(), sizeof buffer);
        if (want == 0)
            break;
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt; // a folder or an unreadable file
        }
        data.append(buffer, static_cast<std::size_t>(got));
        // A regular file reads short only at its end.
        if (static_cast<std::size_t>(got) < want)
            break;
    }
    ::close(fd);
    return data;
}

} // namespace

std::optional<fs::path> ResolvePlainFile(const fs::path& path)
{
    struct stat st { };
    const std::string name = NarrowPath(path.filename());
    if (!HasWildcard(name) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !IsHiddenName(name))
        return path;
    return DirectorySearch(path, true);
}

std::optional<std::vector<DirEntry>> ListFolderChecked(const fs::path& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::nullopt;
    return ListOpenFolder(dir);
}

std::vector<DirEntry> ListFolder(const fs::path& folder)
{
    return ListFolderChecked(folder).value_or(std::vector<DirEntry>{});
}

std::vector<std::string> ListFolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    for (;;) {
        errno = 0;
        const dirent* ent = ::readdir(dir);
        if (!ent) {
            if (errno != 0)
                names.clear(); // as ListFolder: a listing that broke off gives nothing
            break;
        }
        if (std::strcmp(ent->d_name, ".") == 0 || std::strcmp(ent->d_name, "..") == 0)
            continue;
        // As ListFolder: a dangling link or a vanished entry is not there.
        struct stat st { };
        if (ent->d_type != DT_REG && ent->d_type != DT_DIR && ::fstatat(::dirfd(dir), ent->d_name, &st, 0) != 0) {
            if (errno == ENOENT || errno == ELOOP)
                continue;
            names.clear();
            break;
        }
        names.emplace_back(ent->d_name);
    }
    ::closedir(dir);
    return names;
}

namespace {

int OpenFolderAt(int at, const char* folder) { return ::openat(at, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

} // namespace

FolderReader::FolderReader(const fs::path& folder)
    : folder_(folder)
{
    // One open of the folder serves its listing and the reads by name.
    handle_ = OpenFolderAt(AT_FDCWD, folder.empty() ? "." : folder.c_str());
}

FolderReader::FolderReader(const FolderReader& within, const fs::path& folder)
{
    const std::string& text = folder.native();
    const std::string& base = within.folder_.native();
    const std::size_t slash = text.find_last_of('/');
    const bool inside = within.handle_ >= 0 && !base.empty() && slash == base.size() && slash + 1 < text.size() &&
                        text.compare(0, slash, base) == 0;
    if (inside) {
        handle_ = OpenFolderAt(within.handle_, text.c_str() + slash + 1);
        return;
    }
    folder_ = folder;
    handle_ = OpenFolderAt(AT_FDCWD, text.empty() ? "." : text.c_str());
}

FolderReader::~FolderReader()
{
    if (handle_ >= 0)
        ::close(handle_);
}

std::vector<DirEntry> FolderReader::List()
{
    if (handle_ < 0)
        return {};
    if (listed_ && ::lseek(handle_, 0, SEEK_SET) != 0)
        return {};
    listed_ = true;
    return ReadListingAt(handle_).value_or(std::vector<DirEntry>{});
}

long FolderReader::ReadInto(const std::string& name, char* buffer, std::size_t size)
{
    if (handle_ < 0)
        return -1;
    const int fd = ::openat(handle_, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    return ReadOpenFileInto(fd, buffer, size);
}

std::optional<std::string> FolderReader::Read(const std::string& name, std::size_t maxBytes)
{
    if (handle_ < 0)
        return std::nullopt;
    // Non-blocking, so that a pipe given a savegame's name can't stall.
    const int fd = ::openat(handle_, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    return ReadOpenFile(fd, maxBytes);
}

std::optional<std::uint32_t> Attributes(const fs::path& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return AttributesFromStat(st, NarrowPath(path.filename()));
}

bool FolderExists(const fs::path& path)
{
    if (path.empty())
        return false;
    struct stat st { };
    const std::string name = NarrowPath(path.filename());
    if (!HasWildcard(name) && ::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (name.empty())
        return false;
    for (const DirEntry& entry : ListFolder(path.parent_path()))
        if (entry.IsFolder() && WildcardMatch(name, entry.name))
            return true;
    return false;
}

bool DeleteFileForced(const fs::path& path)
{
    const fs::path trimmed = TrimPath(path);
    if (trimmed.empty())
        return true;
    const std::optional<fs::path> actual = ResolvePlainFile(trimmed);
    if (!actual)
        return true;
    if (!MakeWritable(*actual))
        return false;
    return ::unlink(actual->c_str()) == 0;
}

namespace {

// Copies the whole of in (st: its status) into out.
bool CopyContent(int in, const struct stat& st, int out)
{
    bool ok = true;
    off_t copied = 0;
    // The kernel copies without a trip through this process where it can.
    while (copied < st.st_size) {
        const ssize_t got =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(st.st_size - copied), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        copied += got;
    }
    // Where it can't (nothing copied), a plain read and write loop does it.
    const bool byHand = copied == 0 && st.st_size > 0;
    if (copied != 0 && copied != st.st_size)
        ok = false;
    char buffer[1 << 16];
    while (ok && byHand) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
        copied += got;
    }
    return ok && copied == st.st_size;
}

// How an unnamed file gets its name: with AT_EMPTY_PATH where the process
// may, else through /proc. Found once, so that each copy makes one call.
enum class LinkWay { Unknown, EmptyPath, Proc, None };
std::atomic<LinkWay> linkWay{LinkWay::Unknown};

// Where a new file goes: the folder and the entry's name, both relative to
// fd, which is AT_FDCWD for paths or a folder held open (folder then ".").
struct Place {
    int fd;
    const char* folder;
    const char* name;
};

// Gives the unnamed file out its name at place, never replacing an entry.
// errno tells why it failed.
bool LinkUnnamed(int out, const Place& at)
{
    const LinkWay way = linkWay.load(std::memory_order_relaxed);
    if (way == LinkWay::Unknown || way == LinkWay::EmptyPath) {
        if (::linkat(out, "", at.fd, at.name, AT_EMPTY_PATH) == 0) {
            linkWay.store(LinkWay::EmptyPath, std::memory_order_relaxed);
            return true;
        }
        if (way == LinkWay::EmptyPath || errno == EEXIST)
            return false;
    }
    if (way == LinkWay::None)
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(out);
    if (::linkat(AT_FDCWD, self.c_str(), at.fd, at.name, AT_SYMLINK_FOLLOW) == 0) {
        linkWay.store(LinkWay::Proc, std::memory_order_relaxed);
        return true;
    }
    if (errno != EEXIST)
        linkWay.store(LinkWay::None, std::memory_order_relaxed);
    return false;
}

enum class Step { Done, Exists, Failed, Unsupported };

// Renames without ever replacing an entry; errno tells why it failed.
bool RenameWithoutReplacing(const char* source, const char* target)
{
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name, then the first goes.
    if (::link(source, target) != 0)
        return false;
    if (::unlink(source) != 0) {
        const int error = errno;
        ::unlink(target);
        errno = error;
        return false;
    }
    return true;
}

#ifdef O_TMPFILE
// Writes the copy into an unnamed file in the target's folder and names it
// once it is whole: a copy that fails or is cut short leaves nothing, and the
// folder changes once. Unsupported, with in read from its start again, where
// the file system or the process can't name an unnamed file.
Step CopyAsUnnamed(int in, const struct stat& st, const Place& at, bool sync)
{
    if (linkWay.load(std::memory_order_relaxed) == LinkWay::None)
        return Step::Unsupported;
    const int out = ::openat(at.fd, at.folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, (st.st_mode & 0777) | S_IWUSR);
    if (out < 0)
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Step::Unsupported : Step::Failed;
    bool ok = CopyContent(in, st, out) && (!sync || ::fsync(out) == 0);
    Step step = ok ? Step::Done : Step::Failed;
    if (ok && !LinkUnnamed(out, at))
        step = errno == EEXIST ? Step::Exists : linkWay.load() == LinkWay::None ? Step::Unsupported : Step::Failed;
    if (::close(out) != 0 && step == Step::Done) {
        ::unlinkat(at.fd, at.name, 0); // the name is this copy's own: nothing else had it
        step = Step::Failed;
    }
    if (step == Step::Unsupported && ::lseek(in, 0, SEEK_SET) != 0)
        step = Step::Failed;
    if (step == Step::Done && sync) {
        if (at.fd == AT_FDCWD)
            SyncFolder(at.folder);
        else
            ::fsync(at.fd);
    }
    return step;
}
#endif

// Copies into a hidden temporary file beside dest and renames it into
// place; replace false never takes the name from an existing entry.
Step CopyThroughTemp(int in, const struct stat& st, const fs::path& dest, bool replace, bool sync)
{
    if (replace && !MakeWritable(dest) && errno != ENOENT)
        return Step::Failed;
    std::string tempName;
    const int out = MakeTempBeside(dest, tempName);
    if (out < 0)
        return Step::Failed;
    bool ok = CopyContent(in, st, out);
    ok = ok && ::fchmod(out, (st.st_mode & 0777) | S_IWUSR) == 0 && (!sync || ::fsync(out) == 0);
    ok = (::close(out) == 0) && ok;
    Step step = ok ? Step::Done : Step::Failed;
    if (ok && replace && ::rename(tempName.c_str(), dest.c_str()) != 0)
        step = Step::Failed;
    if (ok && !replace && !RenameWithoutReplacing(tempName.c_str(), dest.c_str()))
        step = errno == EEXIST ? Step::Exists : Step::Failed;
    if (step != Step::Done) {
        ::unlink(tempName.c_str());
        return step;
    }
    if (sync)
        SyncFolder(dest.parent_path());
    return Step::Done;
}

// Opens a copy's source, a regular file; -1 with result set when it can't.
int OpenSource(const fs::path& source, struct stat& st, CopyResult& result)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        result = errno == ENOENT || errno == ENOTDIR ? CopyResult::SourceMissing : CopyResult::Failed;
        return -1;
    }
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        result = CopyResult::Failed;
        return -1;
    }
    return in;
}

CopyResult ResultOf(Step step)
{
    return step == Step::Done     ? CopyResult::Copied
           : step == Step::Exists ? CopyResult::TargetExists
                                  : CopyResult::Failed;
}

} // namespace

CopyResult CopyFileSafe(const fs::path& source, const fs::path& target, bool replace, bool flush)
{
    struct stat st { };
    CopyResult result = CopyResult::Failed;
    const int in = OpenSource(source, st, result);
    if (in < 0)
        return result;
    Step step = Step::Unsupported;
#ifdef O_TMPFILE
    if (!replace) {
        const std::string folder = FolderText(target);
        step = CopyAsUnnamed(in, st, Place{AT_FDCWD, folder.c_str(), target.c_str()}, flush);
    }
#endif
    if (step == Step::Unsupported)
        step = CopyThroughTemp(in, st, target, replace, flush);
    ::close(in);
    return ResultOf(step);
}

TargetFolders::~TargetFolders()
{
    if (handle_ >= 0)
        ::close(handle_);
}

CopyResult TargetFolders::Copy(const fs::path& source, const fs::path& target, bool replace, bool flush)
{
#ifdef O_TMPFILE
    const std::string& text = target.native();
    const std::size_t slash = text.find_last_of('/');
    if (replace || slash == std::string::npos || slash == 0 || slash + 1 == text.size() ||
        linkWay.load(std::memory_order_relaxed) == LinkWay::None)
        return CopyFileSafe(source, target, replace, flush);
    if (handle_ < 0 || folder_.size() != slash || text.compare(0, slash, folder_) != 0) {
        if (handle_ >= 0)
            ::close(handle_);
        folder_.assign(text, 0, slash);
        handle_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle_ < 0)
            return CopyFileSafe(source, target, replace, flush); // it tells why
    }
    struct stat st { };
    CopyResult result = CopyResult::Failed;
    const int in = OpenSource(source, st, result);
    if (in < 0)
        return result;
    Step step = CopyAsUnnamed(in, st, Place{handle_, ".", text.c_str() + slash + 1}, flush);
    if (step == Step::Unsupported)
        step = CopyThroughTemp(in, st, target, false, flush);
    ::close(in);
    return ResultOf(step);
#else
    return CopyFileSafe(source, target, replace, flush);
#endif
}

bool WriteNewFile(const fs::path& path, const std::string& data, bool flush)
{
#ifdef O_TMPFILE
    // As a copy: an unnamed file that a kill leaves nowhere.
    if (linkWay.load(std::memory_order_relaxed) != LinkWay::None) {
        const fs::path folder = path.parent_path();
        const int out = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (out >= 0) {
            bool ok = WriteAll(out, data.data(), data.size()) && (!flush || ::fsync(out) == 0);
            ok = ok && LinkUnnamed(out, Place{AT_FDCWD, folder.c_str(), path.c_str()});
            const bool unsupported = !ok && linkWay.load() == LinkWay::None;
            if (::close(out) != 0 && ok) {
                ::unlink(path.c_str());
                ok = false;
            }
            if (ok && flush)
                SyncFolder(folder);
            if (ok || !unsupported)
                return ok;
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return false;
        }
    }
#endif
    std::string tempName;
    const int out = MakeTempBeside(path, tempName);
    if (out < 0)
        return false;
    bool ok = WriteAll(out, data.data(), data.size()) && ::fchmod(out, 0644) == 0 && (!flush || ::fsync(out) == 0);
    ok = (::close(out) == 0) && ok;
    ok = ok && RenameWithoutReplacing(tempName.c_str(), path.c_str());
    if (!ok) {
        ::unlink(tempName.c_str());
        return false;
    }
    if (flush)
        SyncFolder(path.parent_path());
    return true;
}

bool CopyFileOver(const fs::path& source, const fs::path& target)
{
    const std::optional<fs::path> existing = ResolvePlainFile(target);
    return CopyFileSafe(source, existing ? *existing : target, true, true) == CopyResult::Copied;
}

bool FlushCopies(const std::vector<fs::path>& files)
{
    // One flush of a file system reaches every copy on it and the entries of
    // their folders at once; a copy on another file system gets a flush of
    // its own. No file is opened for it.
    std::vector<fs::path> folders;
    for (const fs::path& file : files) {
        fs::path folder = file.parent_path();
        if (folders.empty() || folders.back() != folder)
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(std::move(folder));
    }
    std::vector<dev_t> flushed;
    bool ok = true;
    for (const fs::path& folder : folders) {
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st { };
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            ok = false;
            continue;
        }
        if (std::find(flushed.begin(), flushed.end(), st.st_dev) == flushed.end()) {
            ok = ::syncfs(fd) == 0 && ok;
            flushed.push_back(st.st_dev);
        }
        ::close(fd);
    }
    return ok;
}

std::optional<bool> SameFileChecked(const fs::path& a, const fs::path& b)
{
    struct stat x {
    }, y{};
    if (::stat(b.c_str(), &y) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional<bool>(false) : std::nullopt;
    if (::stat(a.c_str(), &x) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional<bool>(false) : std::nullopt;
    return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

EntryKind EntryKindOf(const fs::path& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Unknown;
    if (S_ISLNK(st.st_mode))
        return EntryKind::Link;
    if (S_ISREG(st.st_mode))
        return EntryKind::File;
    return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

std::optional<fs::path> ReadLinkText(const fs::path& path)
{
    std::string text(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) >= text.size())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(n));
    return fs::path(text);
}

bool CreateLink(const fs::path& text, const fs::path& path)
{
    if (::symlink(text.c_str(), path.c_str()) != 0)
        return false;
    SyncFolder(path.parent_path());
    return true;
}

bool RemoveFileEntry(const fs::path& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

bool RemoveEmptyFolder(const fs::path& path) { return ::rmdir(path.c_str()) == 0; }

bool OverwriteBytes(const fs::path& path, std::uintmax_t offset, const std::string& data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) >= offset + data.size();
    std::size_t done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool RenameNoReplace(const fs::path& source, const fs::path& target)
{
    if (!RenameWithoutReplacing(source.c_str(), target.c_str()))
        return false;
    SyncFolder(target.parent_path());
    return true;
}

bool WriteFileAtomic(const fs::path& path, const std::string& data)
{
    std::string tempName;
    const int out = MakeTempBeside(path, tempName);
    if (out < 0)
        return false;
    bool ok = WriteAll(out, data.data(), data.size()) && ::fchmod(out, 0644) == 0 && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
    if (ok)
        ok = ::rename(tempName.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    const std::size_t want = std::min<std::size_t>(maxBytes, static_cast<std::size_t>(st.st_size));
    data.resize(want);
    std::size_t have = 0;
    while (have < want) {
        const ssize_t got = ::read(fd, data.data() + have, want - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt; // a part of the file is not the file
        }
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    data.resize(have);
    return data;
}

bool CreateFolder(const fs::path& path) { return ::mkdir(path.c_str(), 0777) == 0; }

std::optional<std::uintmax_t> FileSize(const fs::path& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

std::string DisplayPath(const fs::path& path) { return path.string(); }

std::string NarrowPath(const fs::path& path) { return path.string(); }

fs::path PathFromNarrow(const std::string& narrow) { return fs::path(narrow); }

fs::path ChildPath(const fs::path& folder, const std::string& name)
{
    // One parse of the whole text, where folder / name copies folder's
    // pieces and appends to them.
    const std::string& base = folder.native();
    if (base.empty())
        return fs::path(name);
    std::string text;
    text.reserve(base.size() + 1 + name.size());
    text += base;
    if (text.back() != '/')
        text += '/';
    text += name;
    return fs::path(std::move(text));
}

} // namespace kb
