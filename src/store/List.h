// The savegame list's lines, the selection and the details area.
#pragma once

#include <string>

namespace kb {

struct Context;
struct SavegameEntry;

// The line of a row, in the code page: flags, counter, level name, note.
std::string BuildListLine(const SavegameEntry& row, bool hasShot);
// The line of row i; looks for its screen-shot on disk.
std::string ListLine(Context& ctx, int i);
// A list line as shown: UTF-8, a note's line breaks shown as a mark so that
// every line keeps one height.
std::string DisplayListLine(const std::string& line);

int CollectSelection(Context& ctx);
void ShowSelection(Context& ctx);
void SelectOnly(Context& ctx, int i);
// Rebuilds line i in place after its row changed.
void RefreshListLine(Context& ctx, int i);

} // namespace kb
