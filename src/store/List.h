// The savegame list's lines, the selection and the details area.
#pragma once

#include <string>

namespace kb {

struct Context;
struct SavegameEntry;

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

int CollectSelection(Context& ctx);
void ShowSelection(Context& ctx);
void SelectOnly(Context& ctx, int i);
// Rebuilds line i in place after its row changed.
void RefreshListLine(Context& ctx, int i);

} // namespace kb
