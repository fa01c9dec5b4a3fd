// Play of archived savegames in the game's slots, and the restore of the
// game's own savegames parked meanwhile.
#pragma once

#include <filesystem>
#include <vector>

#include "play/Import.h" // Outcome

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Savegames ▸ Play selected savegames (and the Play button): parks the
// game's own savegames, puts the selected ones into slots 0, 1, 2, … and
// starts or brings forward the game. Done once the slots hold the played
// copies.
Outcome mnu_Examine_Click(Context& ctx);

// Copies the selected savegames with their notes and screen-shots into
// folder: with renumber the i-th becomes slot i (or, when folder already
// holds savegames, the i-th free slot), otherwise each keeps its number.
// With deleteSource the source files are deleted once all copies are made
// and forced onto the disk; a file that is its own target stays. Failed
// copies and deletions are reported by name; a savegame whose copy failed
// keeps its note and screen-shot where they are.
// keepExisting: a name already in folder (hidden files too) is never
// replaced; that savegame's copy fails.
// Returns what became of each selected savegame, in selection order.
struct SelectedCopy {
    fs::path target; // the savegame file it became; empty where the copy failed
    bool moved = false; // deleteSource: its old file is gone, or it was the target
};
std::vector<SelectedCopy> CopySelectedSavegames(Context& ctx, const fs::path& folder, bool renumber, bool deleteSource,
                                                bool keepExisting = false);

// Offers to put the parked savegames back into the folder they came from;
// does nothing unless they are parked. A restore that fails deletes nothing
// and keeps them parked; atShutDown: the message says where the next start
// keeps them, since no further offer comes in this run. Done also when
// nothing was parked.
Outcome RestoreParkedSlots(Context& ctx, bool atShutDown = false);

// Clears the temporary folder of what an earlier play left there: a copy
// that the game folder holds byte for byte is deleted; every other slot
// file, lone notes and screen-shots too, moves into a new folder
// kept-<date-time> there (a counter is added when the name is taken), and
// the player is told where. Nothing is renamed over a file. False when the
// folder can't be listed or a file could not be moved; it then stays.
bool SetAsideParkedLeftovers(Context& ctx, const fs::path& game);

// Records that the savegame now in slot of the game folder may be replaced
// without asking (a played copy, or one whose copy is in the archive).
void RememberReplaceableSlot(Context& ctx, int slot, const fs::path& file);

} // namespace kb
