// Opening and closing the program, and the preferences file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Records.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

// The preferences file: the original record of 524 bytes, which every
// version reads and writes from offset 0, then the fields added since, each
// after the last. A file that ends before an added field reads it as its
// default; bytes after the last known field are carried unchanged. While
// the added fields are at their defaults, the file is written with the
// original 524 bytes alone.
//   0 ArchiveFilePath (256)   256 reserved (2)   258 ShotFolder (256)
//   514 FindInNotes   516 FindInLevelName   518 AllSubfolders
//   520 SoundEnabled  522 CaptureEnabled
//   524 DeleteToTrash  526 ImportAtGameExit  528 ImportAtGameExitUnasked
// Flags are 16-bit little-endian, -1 on and 0 off. Do not change: stored
// format.
inline constexpr std::size_t kPreferencesFileSize = 524; // the shortest file read
inline constexpr std::size_t kPreferencesKnownSize = 530; // through the last known field
inline constexpr std::size_t kPreferencesFileMax = 4096; // what is read of a longer file

std::string PreferencesToBytes(const Preferences& prefs);
std::optional<Preferences> PreferencesFromBytes(const std::string& bytes);
// Reads a preferences file; nullopt when it can't be read or is too short.
std::optional<Preferences> ReadPreferencesFile(const fs::path& path);

// programFile: the program's own file; commandLine: the one optional
// argument as UTF-8 text (on Windows read wide from the system, so a path
// outside the code page arrives whole; elsewhere the argument's own bytes).
void StartUp(Context& ctx, const fs::path& programFile, const std::string& commandLine);

// What a start opens, once the command line is read.
struct StartUpRequest {
    fs::path archiveFile; // empty: the one the preferences name
    fs::path preferencesFile; // empty, or not there: manager.prf beside the program
    // Offer (or, into an empty archive, run) the import of the game
    // folder's new savegames once the archive is scanned.
    bool offerImport = true;
    // Warn when the placeholder picture is missing (a program without
    // windows shows no picture).
    bool showsPictures = true;
    // Clean what earlier runs left: the temporary folder's slot files (kept
    // aside when never put back) and the temporary files of writes that
    // were killed. A command that may run beside the window leaves them, as
    // they may be the window's own work under way.
    bool tidyUp = true;
};
void StartUp(Context& ctx, const fs::path& programFile, const StartUpRequest& request);

void ShutDown(Context& ctx);

// The start-up offer: the import runs at once into an archive that holds
// only the game folder's savegames, and is asked for (string 299) when the
// game folder holds a savegame newer than the last archived one.
void OfferImportOfNewSavegames(Context& ctx);

} // namespace kb
