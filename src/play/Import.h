// Import of the game folder's savegames into a new archive sub-folder, and
// the routines that copy and delete a folder's whole set of slot files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kb {

namespace fs = std::filesystem;
struct Context;

void ImportFromGameFolder(Context& ctx);
// Savegames ▸ Import: the import, then the archive counts as changed.
void mnu_Archivia_Click(Context& ctx);
// True when the game-folder rows of the table hold nothing newer than the
// last archived row.
bool GameFolderHasNoNewSavegames(Context& ctx);

// Copies the slot set of source (every savegame.N, noteN.txt and shotN.jpg
// with N up to MaxSavegameNumber, lone notes and screen-shots included) into
// target, each file under the name it has in source. Returns the number of
// savegames copied whole and sets HighestCopiedSlot to the highest N among
// them (0 when none). Files whose copy failed are added to failed.
std::int16_t CopySlotFiles(Context& ctx, const fs::path& source, const fs::path& target,
                           std::vector<fs::path>* failed = nullptr);

// Deletes exactly the slot set of folder (the files CopySlotFiles takes);
// other files, savegame.20 or notes.txt for instance, stay. True when every
// one is gone; the files that stayed are added to failed.
bool DeleteSlotFiles(Context& ctx, const fs::path& folder, std::vector<fs::path>* failed = nullptr);

// Copies the savegames of slotNumbers in source, with their notes and
// screen-shots, into a new archive sub-folder and adds it to the main
// folder's info file; nothing is deleted from source. Tells the user what
// happened. False when the sub-folder could not be made or a copy failed.
bool ImportSlotsIntoNewSubfolder(Context& ctx, const fs::path& source, const std::vector<int>& slotNumbers);

// A message followed by the paths it names, each in double quotes on a line
// of its own.
std::string WithPathList(const std::string& text, const std::vector<fs::path>& paths);

// True when copy exists and has the size of original.
bool CopyIsWhole(const fs::path& original, const fs::path& copy);

} // namespace kb
