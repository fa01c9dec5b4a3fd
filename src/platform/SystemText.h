// The few places where the file helpers' text routines differ between
// systems: which characters end a folder or a drive, how a name beyond
// ASCII folds, and the name of a file left half-written. Each system's
// folder defines them (posix/, win32/).
#pragma once

#include <filesystem>
#include <string>

namespace kb::system_text {

namespace fs = std::filesystem;

// A separator between folders: "\" or "/" on Windows, "/" elsewhere.
bool IsSeparator(fs::path::value_type c);
// A character after which a file name starts: a separator, and on Windows
// the colon of a drive ("C:tomb4.exe").
bool EndsFolderPart(fs::path::value_type c);
// The text before the last separator of a path as its parent: on Posix
// systems the root keeps its separator ("/x" gives "/").
fs::path::string_type ParentText(fs::path::string_type beforeSeparator);
// A name that holds characters beyond ASCII, letter case folded.
std::string FoldName(std::string name);

} // namespace kb::system_text
