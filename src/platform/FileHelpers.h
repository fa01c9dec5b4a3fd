// File helpers shared by every subsystem.
//
// Names in a folder are matched without regard to letter case on every
// system, the way the game's own platform does it. On a case-sensitive file
// system a path that reaches a file is never lower-cased: a search hands back
// the name as it is stored on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb {

namespace fs = std::filesystem;

// Attribute bits as the game's platform numbers them.
enum FileAttribute : std::uint32_t {
    AttrReadOnly = 1,
    AttrHidden = 2,
    AttrSystem = 4,
    AttrDirectory = 16,
    AttrArchive = 32,
};

struct DirEntry {
    std::string name; // as stored on disk, native narrow encoding
    std::uint32_t attributes; // FileAttribute bits
    bool IsFolder() const { return (attributes & AttrDirectory) != 0; }
    // An ordinary file: not a folder, not hidden, not a system file.
    bool IsPlainFile() const { return (attributes & (AttrDirectory | AttrHidden | AttrSystem)) == 0; }
};

// Every entry of a folder except "." and "..", in the order the file system
// returns them; nullopt when the folder can't be listed whole (missing,
// unreadable, or an error while it was read). Whatever deletes, moves or
// decides what is new lists through this one.
std::optional<std::vector<DirEntry>> ListFolderChecked(const fs::path& folder);

// As ListFolderChecked, with a folder that can't be listed giving an empty
// list; only for showing what is there.
std::vector<DirEntry> ListFolder(const fs::path& folder);
// The same names without their attributes, which costs less; what ListFolder
// leaves out (dangling links) or gives nothing for (errors) is so here too.
std::vector<std::string> ListFolderNames(const fs::path& folder);

// First-match directory search: pattern is a path whose last component may
// hold the wildcards * and ?. plainOnly: only ordinary files are seen.
// Returns the full path of the first match, spelled as on disk.
std::optional<fs::path> DirectorySearch(const fs::path& pattern, bool plainOnly);

// Every ordinary file matching pattern (same rules as DirectorySearch).
std::vector<fs::path> SearchAll(const fs::path& pattern);

// Attributes of the entry at path (FileAttribute bits), or nullopt on error.
std::optional<std::uint32_t> Attributes(const fs::path& path);

// Case-insensitive wildcard match of a name against a pattern (* and ?).
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Case-insensitive comparison of two names in the single-byte code page.
bool SameName(const std::string& a, const std::string& b);
std::string LowerCase(std::string text);

// Two paths spelled alike without regard to letter case, compared on their
// whole text (no character is lost to a code page on the way).
bool SamePathText(const fs::path& a, const fs::path& b);

// Removes leading and trailing blanks (spaces, tabs, CR, LF, NUL).
std::string Trim(const std::string& text);
fs::path TrimPath(const fs::path& path);

// The character pieces of a path, as the program's messages and stored
// records need them.
std::string FileNameFromPath(const fs::path& path);
fs::path ParentFolder(const fs::path& path);

// Joins a stored piece such as "\info.txt" or "\savegame.*" to a folder with
// the native separator.
fs::path JoinPiece(const fs::path& folder, const std::string& piece);

// The existing ordinary file that path names, matched without regard to
// case and spelled as on disk; nullopt when there is none.
std::optional<fs::path> ResolvePlainFile(const fs::path& path);

// A character that separates folders in a path on this system.
bool IsPathSeparator(char c);

bool FileExists(const fs::path& path);
bool FolderExists(const fs::path& path);

// Clears read-only/hidden/system and deletes the file. True when the file is
// gone (also when there was nothing to delete).
bool DeleteFileForced(const fs::path& path);

// The one way a file is copied. The bytes go into a file beside target that
// no scan sees, and target's name is given to it only once it is whole, so a
// copy cut short by an error or a kill never carries the name.
//   replace false: an entry of target's very name (of any kind, hidden ones
//     included) is never replaced; the copy gives TargetExists.
//   replace true: a file of exactly that name is replaced (its read-only mark
//     cleared first); no search for another spelling is made.
//   flush true: the copy is forced to disk before it takes the name, and the
//     folder's entry after. false: FlushCopies does that later for a whole
//     batch, and nothing may rely on the copy before it has.
enum class CopyResult { Copied, SourceMissing, TargetExists, Failed };
CopyResult CopyFileSafe(const fs::path& source, const fs::path& target, bool replace, bool flush);

// Copies by CopyFileSafe's rules, with the same results, for a batch whose
// targets come folder by folder: the folder of the last target stays open
// and the next copy into it is made through it, without resolving the
// folder's path again. Meant for one batch: a folder renamed meanwhile keeps
// getting the copies made into it.
class TargetFolders {
public:
    TargetFolders() = default;
    ~TargetFolders();
    TargetFolders(const TargetFolders&) = delete;
    TargetFolders& operator=(const TargetFolders&) = delete;

    CopyResult Copy(const fs::path& source, const fs::path& target, bool replace, bool flush);

private:
    int handle_ = -1; // the open folder, where the system has one
    std::string folder_; // its path's text
};

// Writes data as a new file at path the way CopyFileSafe copies: beside it
// first, named only once whole, never replacing an entry of that name. flush
// as for CopyFileSafe (FlushCopies covers it otherwise).
bool WriteNewFile(const fs::path& path, const std::string& data, bool flush);

// Forces to disk the files that CopyFileSafe wrote without flush, with the
// entries of the folders that hold them; no other file is opened. True when
// the system confirmed all of it.
bool FlushCopies(const std::vector<fs::path>& files);

// Copies source over target (CopyFileSafe, flushed), where target is reached
// under the name it has on disk without regard to case. True when target now
// holds the whole source.
bool CopyFileOver(const fs::path& source, const fs::path& target);

// Whether two paths name one file: nullopt when that can't be told (the
// status of either can't be read); b missing is "not the same".
std::optional<bool> SameFileChecked(const fs::path& a, const fs::path& b);

// The kind of entry at path, without following a final symbolic link;
// Unknown when the status can't be read.
enum class EntryKind { Missing, File, Folder, Link, Other, Unknown };
EntryKind EntryKindOf(const fs::path& path);

// A symbolic link's own text (nullopt when path is no link), and a new link.
std::optional<fs::path> ReadLinkText(const fs::path& path);
bool CreateLink(const fs::path& text, const fs::path& path);

// Deletes exactly this entry (a hidden file too; a link itself, never what it
// points to). True when it is gone.
bool RemoveFileEntry(const fs::path& path);

// Removes a folder only when it is empty. True when it is gone.
bool RemoveEmptyFolder(const fs::path& path);

// The absolute form of path with ".", ".." and links resolved as far as
// they exist; path itself when that fails.
fs::path ResolvedPath(const fs::path& path);

// Writes data over the bytes of an existing file from offset on, without
// changing its length, and forces them to disk. False when the file can't
// be opened or is shorter than offset + data.
bool OverwriteBytes(const fs::path& path, std::uintmax_t offset, const std::string& data);

// The sub-folders of folder that a person would pick from (hidden and
// system folders left out), by name (UTF-8) without regard to case; nullopt
// when folder can't be listed.
std::optional<std::vector<std::string>> ListSubfolders(const fs::path& folder);

// Renames source to target only when no entry of that name exists; an
// existing file is never replaced. True on success.
bool RenameNoReplace(const fs::path& source, const fs::path& target);

// Writes data to path through a temporary file that is flushed and renamed
// into place; the old file stays whole when anything fails.
bool WriteFileAtomic(const fs::path& path, const std::string& data);

// Reads up to maxBytes from the start of a file. nullopt when it can't be
// opened or a read fails; never a part of the file passed off as all of it.
std::optional<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes = SIZE_MAX);

bool CreateFolder(const fs::path& path);

// One folder opened once: its listing and reads of the files in it by name,
// without resolving the folder's path again for every file. The scan reads
// thousands of files this way.
class FolderReader {
public:
    explicit FolderReader(const fs::path& folder);
    // folder, an entry of within's folder, opened through within where the
    // system can: a scan opens every archive folder within the main one.
    FolderReader(const FolderReader& within, const fs::path& folder);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // As ListFolder.
    std::vector<DirEntry> List();
    // Up to maxBytes from the start of the named file; nullopt when it can't
    // be opened.
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes = SIZE_MAX);
    // Up to size bytes from the start of the named file into buffer: the
    // count read, or -1 when it can't be opened or read.
    long ReadInto(const std::string& name, char* buffer, std::size_t size);

private:
    fs::path folder_; // empty for a folder opened within another, where it is open
    int handle_ = -1;
    bool listed_ = false; // the listing was read once: start it again
};

// Size of a file, or nullopt.
std::optional<std::uintmax_t> FileSize(const fs::path& path);
// When the file was last written, or nullopt on error.
std::optional<fs::file_time_type> ModifiedTime(const fs::path& path);

// The size and a digest of a file's bytes, to tell later whether a file still
// holds what was copied.
struct FileFingerprint {
    std::uintmax_t size = 0;
    std::uint64_t digest = 0;
    bool operator==(const FileFingerprint&) const = default;
};
FileFingerprint FingerprintOf(const std::string& bytes);
std::optional<FileFingerprint> Fingerprint(const fs::path& path);

// Deletes the file at path (as DeleteFileForced) only while it still holds
// the bytes that print describes. False when it changed, can't be read or
// can't be deleted; the file then stays.
bool DeleteIfUnchanged(const fs::path& path, const FileFingerprint& print);

// The hidden temporary name that a copy or an atomic write uses beside a
// file: left behind only when the program was killed meanwhile.
bool IsLeftoverTemporaryName(const std::string& name);

// Path text for messages and display (UTF-8).
std::string DisplayPath(const fs::path& path);
// Native narrow form of a path, as stored in archive and preferences files,
// and back: the active ANSI code page on Windows, the file system's bytes
// (UTF-8) elsewhere. Names in DirEntry are in the same form.
std::string NarrowPath(const fs::path& path);
fs::path PathFromNarrow(const std::string& narrow);
// folder / PathFromNarrow(name) for a name of one entry (no separator), built
// at once: a batch plans thousands of these.
fs::path ChildPath(const fs::path& folder, const std::string& name);
// False when the narrow form can't name path exactly: on Windows, a path
// with a character outside the active code page. Always true elsewhere.
bool HasExactNarrowForm(const fs::path& path);
// A path from UTF-8 text (the program's command line, the windows' fields).
fs::path PathFromUtf8(const std::string& utf8);

} // namespace kb
