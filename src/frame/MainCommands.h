// The main window's commands: the few whose whole behaviour lives with the
// window (help, the entry checks of Properties and Find, rescan) and the
// openers of the preferences, archive properties and reorder dialogs.
#pragma once

#include "maintenance/CopyMoveDelete.h" // mnu_Copy_Click, mnu_Move_Click, mnu_Delete_Click

namespace kb {

struct Context;

// Help ▸ Help: opens help_savegame.txt from the program folder with its
// associated program; a missing file is reported with its full path.
void mnu_ShowHelp_Click(Context& ctx);

// Savegames ▸ Properties and the Change button: needs exactly one selected
// savegame; opens the savegame properties dialog.
void mnu_PropSavegame_Click(Context& ctx);

// The Find button and Savegames ▸ Find: needs a non-empty list; opens the
// find dialog. « and » are in maintenance/CercaForm.h.
void Pul_Cerca_Click(Context& ctx);

// Tools ▸ Rescan: rebuilds the list from the disk; the archive file is then
// written at the next save or at exit.
void mnu_Scansione_Click(Context& ctx);

// Preferences ▸ Archive: the archive properties dialog, which stores its
// values itself.
void mnu_PrefArchive_Click(Context& ctx);

// Preferences ▸ Kestrelbox manager: the preferences dialog.
void mnu_PrefManager_Click(Context& ctx);

// Tools ▸ Reorder archive: the reorder dialog.
void mnu_Reorder_Click(Context& ctx);

} // namespace kb
