// The folder chooser (Dialog_GetDir) as a form. Its OK button carries out
// the action of the command that opened it, chosen by ctx.GetDirMode: the
// actions are copy, move and the archive dialogs' folder fields, which is
// why its logic sits here beside them. The window itself lives with the
// main window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Values of GetDirMode: who opened the chooser. Do not renumber: they are
// the modes' documented numbers.
enum GetDirModes : std::int16_t {
    kGetDirPlain = 0, // the preferences dialog's Browse: returns the folder
    kGetDirMainFolder = 1, // the archive dialog's main archive folder
    kGetDirGameFolder = 2, // the archive dialog's game folder
    kGetDirCopy = 4, // copy of the selected savegames
    kGetDirMove = 5, // move of the selected savegames
    kGetDirNewArchive = 6, // the reorder dialog's target folder
    kGetDirShots = 7, // copy of all screen-shots
};

struct GetDirForm : FormBase {
    std::vector<std::string> Drive1; // drive or volume names, UTF-8
    int Drive1Index = -1;
    fs::path OpenFolder; // the folder Dir1 has open; Text_Path shows it
    std::vector<std::string> Dir1; // sub-folders of the open folder, UTF-8
    int Dir1Index = -1; // highlighted, not opened
    std::string Text_NomeCartella; // name of a folder to create, UTF-8
    bool DialogResult = false;
    // Set by the opener before ImpostaValori: the folder to start in, for
    // the modes that start in another dialog's field.
    fs::path StartFolder;
};

void ImpostaValori(Context& ctx, GetDirForm& form);
void OKButton_Click(Context& ctx, GetDirForm& form);
void CancelButton_Click(Context& ctx, GetDirForm& form);

// The opening protocol: sets GetDirMode, fills the form, shows the dialog
// modally and returns its DialogResult; ctx.ChosenFolder then holds the
// folder confirmed. The mode's action has run by then.
bool RunFolderChooser(Context& ctx, std::int16_t mode, const fs::path& startFolder = {});

// The same, with a window title given by the opener (the modes that have
// none of their own, such as the preferences dialog's Browse).
bool RunFolderChooserTitled(Context& ctx, std::int16_t mode, const std::string& title);

} // namespace kb
