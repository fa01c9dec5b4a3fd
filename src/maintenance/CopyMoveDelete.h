// Copy, move and delete of the selected savegames with their notes and
// screen-shots, and the folder chooser's copy of every screen-shot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Savegames ▸ Copy and Move: with savegames selected, open the folder
// chooser, whose OK runs CopyOrMoveSelected.
void mnu_Copy_Click(Context& ctx);
void mnu_Move_Click(Context& ctx);
// Savegames ▸ Delete: removes the selected savegames with their notes and
// screen-shots, after asking: for good, or, with DeleteToTrash on, into the
// system's trash; what the trash does not take is deleted for good only
// when the player says so.
void mnu_Delete_Click(Context& ctx);

// True when two selected savegames have the same slot number.
bool SelectionHasSameSlot(Context& ctx);

// When folder holds savegame files, asks whether to keep them. Yes: true.
// No: they are deleted (notes and screen-shots stay; so do the selected
// savegames that lie in folder), and false. A folder that can't be listed
// is reported, nothing is asked or deleted, and the answer is false.
bool AskKeepTargetSavegames(Context& ctx, const fs::path& folder);

// The copy (move false) or move procedure into folder: asks how to number,
// copies, reports. False when the player cancelled the first question or
// folder can't be listed; then no file was touched.
bool CopyOrMoveSelected(Context& ctx, const fs::path& folder, bool move);

// Copies the screen-shot of every row that has one into folder, named by
// its level name and save counter; reports the count.
void CopyAllScreenShots(Context& ctx, const fs::path& folder);

} // namespace kb
