// Import of the game folder's savegames into a new archive sub-folder, and
// the routines that copy and delete a folder's whole set of slot files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileHelpers.h"
#include "store/SlotFiles.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

// How a command that may ask first ended: done (or nothing to do), the
// player said no, or it stopped on a refusal or a failure (reported).
enum class Outcome { Done, Declined, Failed };

// Done also when there was nothing new to import.
Outcome ImportFromGameFolder(Context& ctx);
// Savegames ▸ Import: the import, then the archive counts as changed.
Outcome mnu_Archivia_Click(Context& ctx);
// True when the game-folder rows of the table hold nothing newer than the
// last archived row.
bool GameFolderHasNoNewSavegames(Context& ctx);

// One file of a slot set copied and read back: where it came from, where
// its copy lies, and the bytes both held.
struct CopiedFile {
    fs::path source;
    fs::path copy;
    FileFingerprint print;
};

// Copies the slot set of source (every savegame.N, noteN.txt and shotN.jpg
// with N up to MaxSavegameNumber, lone notes and screen-shots included) into
// target, each file under the name it has in source. Returns the number of
// savegames copied whole and sets HighestCopiedSlot to the highest N among
// them (0 when none). Files whose copy failed are added to failed.
// A source folder that can't be listed copies nothing and is itself added
// to failed.
std::int16_t CopySlotFiles(Context& ctx, const fs::path& source, const fs::path& target,
                           std::vector<fs::path>* failed = nullptr);

// As CopySlotFiles, from a listing of source already made. Each copy is read
// back; the files whose copy holds the source's bytes are added to copied.
// keepExisting: a file of target with the same name is never replaced; its
// source counts as failed.
std::int16_t CopyListedSlotFiles(Context& ctx, const fs::path& source, const std::map<int, SlotFiles>& slots,
                                 const fs::path& target, std::vector<fs::path>* failed, std::vector<CopiedFile>* copied,
                                 bool keepExisting = false);

// Copies each (source, target) pair, forcing each copy to disk before it
// takes its name and reading it back; the pairs whose copy holds the
// source's bytes are added to copied, the sources of the others to failed.
// A file already at a target (found without regard to case) is replaced
// under its own spelling, or with keepExisting never touched (its source
// fails); a target folder that can't be listed fails its files.
void CopyFilesVerified(const std::vector<std::pair<fs::path, fs::path>>& files, std::vector<CopiedFile>* copied,
                       std::vector<fs::path>* failed = nullptr, bool keepExisting = false);

// Deletes the source of each copied file that still holds the bytes it had
// when it was copied. True when every one is gone; the others stay and are
// added to stayed.
bool DeleteCopiedSources(const std::vector<CopiedFile>& copied, std::vector<fs::path>* stayed = nullptr);

// Deletes exactly the slot set of folder (the files CopySlotFiles takes);
// other files, savegame.20 or notes.txt for instance, stay. True when every
// one is gone; the files that stayed are added to failed. A folder that
// can't be listed deletes nothing and gives false.
bool DeleteSlotFiles(Context& ctx, const fs::path& folder, std::vector<fs::path>* failed = nullptr);

// Copies the savegames of slotNumbers in source, with their notes and
// screen-shots, into a new archive sub-folder and adds it to the main
// folder's info file; nothing is deleted from source. Tells the user what
// happened. False when source can't be listed, the sub-folder could not be
// made, or any of the savegames, notes or screen-shots was not copied whole.
bool ImportSlotsIntoNewSubfolder(Context& ctx, const fs::path& source, const std::vector<int>& slotNumbers);

// Tells the user that folder can't be listed, so the command stopped.
void ReportUnreadableFolder(Context& ctx, const fs::path& folder);

// A message followed by the paths it names, each in double quotes on a line
// of its own.
std::string WithPathList(const std::string& text, const std::vector<fs::path>& paths);

} // namespace kb
