// The archive file (1030 bytes) and the saving of the current archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Records.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Size of an archive file. Do not change: stored format.
inline constexpr std::size_t kArchiveFileSize = 1030;

// The record as the file's bytes, and back. Parsing needs exactly the
// stored size or more; fewer bytes give nullopt.
std::string ArchiveToBytes(const ArchiveProperties& record);
std::optional<ArchiveProperties> ArchiveFromBytes(const std::string& bytes);

// Reads an archive file; nullopt when it can't be opened or is too short.
std::optional<ArchiveProperties> ReadArchiveFile(const fs::path& path);
// Writes it completely beside the old file, then renames it into place.
bool WriteArchiveFile(const fs::path& path, const ArchiveProperties& record);

// Whether a path can be kept in a 256-byte text field of the archive or
// preferences file: its narrow form fits and names the path exactly (on
// Windows, every character is in the active code page). 0 when it can;
// otherwise the id of the message that says why (~1 the path, ~2 what
// follows). A path that can't be kept is never stored cut or mangled.
int PathFieldProblem(const fs::path& path);
// The check with its message: true when path can be stored; otherwise plays
// sound effect 4, shows why followed by consequence, and returns false.
bool CheckPathField(Context& ctx, const fs::path& path, const std::string& consequence);

void SaveArchive(Context& ctx);
void SaveArchiveAs(Context& ctx);
void AutoSaveArchive(Context& ctx);
bool ValidateArchiveProperties(Context& ctx);

} // namespace kb
