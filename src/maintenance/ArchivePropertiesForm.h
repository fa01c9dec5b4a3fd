// The archive properties dialog (Dialog_SetNewArc) as a form: the values of
// its controls and its handlers. Preferences ▸ Archive and File ▸ New open
// it.
#pragma once

#include <filesystem>
#include <string>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

struct SetNewArcForm : FormBase {
    fs::path Label_PathArchivio; // main archive folder
    fs::path Label_PathTr; // game folder
    fs::path Label_TrExe; // game program
    std::string Text_nome_dir; // sub-folder base name, UTF-8 as typed
    std::string Text_MaxSavegame; // highest savegame number, as typed
    bool DialogResult = false; // true after a successful Ok
};

// Fills the form from the current archive's settings.
void ImpostaValori(Context& ctx, SetNewArcForm& form);

// Fills the form and shows the dialog; returns its DialogResult.
bool RunArchivePropertiesDialog(Context& ctx);

} // namespace kb
