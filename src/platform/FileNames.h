// The rules for the names of files and folders: which names a folder can
// hold on every system the archive may be opened on, and how a text from
// outside (a level name read from a savegame) is made into such a name.
// Names are narrow text; the rules look only at ASCII bytes, so code-page
// and UTF-8 text pass through alike.
#pragma once

#include <filesystem>
#include <string>

namespace kb {

// The two forms of path the folder rules know. Windows form: drive letters,
// "\" or "/" between folders; Posix form: one root "/".
enum class PathForm { Windows, Posix };
#ifdef _WIN32
inline constexpr PathForm kThisPathForm = PathForm::Windows;
#else
inline constexpr PathForm kThisPathForm = PathForm::Posix;
#endif

// ASCII letters in lower case; every other byte as it is. Names match
// without regard to case with it where they are plain ASCII.
inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A byte that Windows refuses in a file name: the control bytes, the path
// separators and : * ? " < > |.
bool IsRefusedNameChar(char c);

// A text made fit to be one file name inside a folder: refused bytes and
// DEL become '_', trailing dots and blanks are dropped, and a dot at the
// start or right after another dot becomes '_', so that "..", "a/../b" or
// "C:x" never lead outside the folder and no name is hidden on Posix
// systems. A name that would be empty, or that Windows keeps for a device
// (CON, NUL, COM1 …, with any extension), gets a leading '_'.
std::string SafeFileName(const std::string& name);

// A sub-folder base name that stays inside the main folder (no separators,
// no "..") and holds no byte that Windows refuses in a file name.
bool IsSafeSubfolderBaseName(const std::string& name);

// A base name that Windows takes for a device once numbered: "COM" becomes
// "COM1". Refused for new archives, so that they open on every system.
bool IsDeviceBaseName(const std::string& name);

// False for a folder name the file system would refuse, or one that names
// another place: empty, "." or "..", a separator, and in the Windows form
// the bytes Windows refuses and a trailing dot or blank.
bool IsAcceptableFolderName(const std::string& name, PathForm form);

// The path without the separators that end its text. Its root stays whole,
// since without its separator it would name another folder or none: "C:\",
// "C:", "/" and a share's "\\server\share\" keep their form, while
// "C:\Games\\" becomes "C:\Games" and "/home/p//" "/home/p". Separators
// inside the path stay as they are.
std::string WithoutTrailingSeparators(const std::string& path, PathForm form);
// The same rule on a path of this system, in its native form, so that no
// character is lost on the way.
std::filesystem::path WithoutTrailingSeparators(const std::filesystem::path& path);

} // namespace kb
