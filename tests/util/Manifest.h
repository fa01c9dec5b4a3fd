// A byte manifest of folders: the SHA-256 of every file below some roots,
// taken before and after an operation, to prove that no savegame, note or
// screen-shot content vanished from every place it could be.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kbtest {

namespace fs = std::filesystem;

// SHA-256 of bytes, as 64 lower-case hex digits.
std::string Sha256Hex(const std::string& bytes);

// Path (as given below its root, generic form) → digest of its content.
using Manifest = std::map<std::string, std::string>;

// Every regular file below each root (symbolic links are not followed);
// a file that can't be read is listed with an empty digest.
Manifest TakeManifest(const std::vector<fs::path>& roots);

// True for the files whose content must never be lost: savegame.N,
// noteN.txt and shotN.jpg, in any letter case.
bool IsPlayerFile(const std::string& path);

// The player files of before whose content is in no file of after, under
// any name or folder.
std::vector<std::string> LostContents(const Manifest& before, const Manifest& after);

// Sets or clears the unchangeable mark of a file or folder (chattr +i), so
// that deleting, renaming or creating in it fails even for root. False
// where the file system or the system can't.
bool SetImmutable(const fs::path& path, bool on);

// Text form, one "digest path" line per file, and back.
std::string ManifestText(const Manifest& manifest);
Manifest ManifestFromText(const std::string& text);

} // namespace kbtest
