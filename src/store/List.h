// The savegame list's lines, the selection and the details area.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/Records.h"

namespace kb {

struct Context;

// The flag texts of a line, fetched once for a whole list.
struct ListFlags {
    std::string slotFolder; // the savegame lies in the slot folder
    std::string withShot; // it has a screen-shot
    std::string breakMark; // a note's line break as shown (UTF-8)
    bool ascii = false; // both flags are plain ASCII
};
ListFlags MakeListFlags();

// The line of a row, in the code page: flags, counter, level name, note.
std::string BuildListLine(const SavegameEntry& row, bool hasShot);
std::string BuildListLine(const SavegameEntry& row, bool hasShot, const ListFlags& flags);
// The line of a row as shown: DisplayListLine of BuildListLine, made
// without the copies in between.
std::string ShownListLine(const SavegameEntry& row, bool hasShot, const ListFlags& flags);
// The line of row i; looks for its screen-shot on disk.
std::string ListLine(Context& ctx, int i);
// A list line as shown: UTF-8, a note's line breaks shown as a mark so that
// every line keeps one height, and other control bytes (NUL, ESC, DEL …) as
// blanks.
std::string DisplayListLine(const std::string& line);

// What the game makes of row i's savegame file: read and judged on first
// need (the list's painted lines, the details, a play) and kept with the row
// until the next scan; fresh: judged again from the file now.
SavegameCheck RowCheck(Context& ctx, int i, bool fresh = false);
// A savegame file that the game would not load: its checksum fails, or it
// is no savegame of this game. A file that can't be read is neither.
bool Unloadable(SavegameCheck check);
// True when savegames names a file that the game would not load and none
// that it loads (files that can't be read aside); stops reading at the
// first one it loads.
bool NoneLoads(const std::vector<std::filesystem::path>& savegames);
// After a scan: when the game folder holds savegame files that the game
// would not load and none that it loads (the folder of another game, most
// likely), says so once; the
// warning comes again only for another folder, or after the folder held a
// savegame of this game.
void WarnOfForeignSlotFolder(Context& ctx);
// What the details and the properties dialog say of a check (UTF-8); empty
// for a savegame the game loads.
std::string CheckText(SavegameCheck check);

int CollectSelection(Context& ctx);
void ShowSelection(Context& ctx);
void SelectOnly(Context& ctx, int i);
// Rebuilds line i in place after its row changed.
void RefreshListLine(Context& ctx, int i);

} // namespace kb
