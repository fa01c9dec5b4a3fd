// The main window's commands: the few whose whole behaviour lives with the
// window (help, the entry checks of Properties and Find, rescan) and the
// openers of the preferences, archive properties and reorder dialogs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Dialogs.h"
#include "maintenance/CopyMoveDelete.h" // mnu_Copy_Click, mnu_Move_Click, mnu_Delete_Click

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Help ▸ Help: opens help_savegame.txt from the program folder with its
// associated program; a missing file is reported with its full path. When
// no program opens it, the text is shown in the program's own read-only
// help window.
void mnu_ShowHelp_Click(Context& ctx);

// The help window's content: its title and the help text, both UTF-8.
struct HelpForm : FormBase {
    std::string Text_Help;
};

// The help file's text for the help window, or nothing when it can't be
// read. Files larger than kMaxHelpBytes are not shown.
inline constexpr std::size_t kMaxHelpBytes = 4u << 20;
std::optional<HelpForm> ReadHelpForm(const fs::path& help);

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
