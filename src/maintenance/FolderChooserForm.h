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
#include "platform/FileNames.h"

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
    std::vector<fs::path> DriveRoots; // the top folder of each Drive1 line
    fs::path OpenFolder; // the folder Dir1 has open; Text_Path shows it
    // Sub-folders of the open folder, UTF-8; when Dir1HasParent, the first
    // line is ".." and opens the folder above.
    std::vector<std::string> Dir1;
    bool Dir1HasParent = false;
    int Dir1Index = -1; // highlighted, not opened
    std::string Text_NomeCartella; // name of a folder to create, UTF-8
    bool DialogResult = false;
    // Set by the opener before ImpostaValori: the folder to start in, for
    // the modes that start in another dialog's field.
    fs::path StartFolder;
};

void ImpostaValori(Context& ctx, GetDirForm& form);
// The drive at Drive1Index was chosen: its top folder opens, or, when it is
// not ready, the lists go back to the folder open before.
void Drive1_Change(Context& ctx, GetDirForm& form);
// The line at Dir1Index was opened (double-click or Enter).
void Dir1_Change(Context& ctx, GetDirForm& form);
// Creates the folder named in Text_NomeCartella inside the open folder.
void Pul_NuovaCartella_Click(Context& ctx, GetDirForm& form);
// Confirms the open folder and runs the mode's action; a copy or move that
// the player cancelled keeps the chooser open.
void OKButton_Click(Context& ctx, GetDirForm& form);
void CancelButton_Click(Context& ctx, GetDirForm& form);

// The path rules of the chooser, for either form of path (UTF-8 text); the
// names of new folders follow IsAcceptableFolderName (platform/FileNames.h).

// The folder OK confirms: a drive root loses its separator ("C:\" gives
// "C:"); the Posix root "/" stays as it is.
std::string ChosenFolderText(const std::string& openFolder, PathForm form);
// The folder the actions put files into: a bare drive ("C:") means its
// root, "C:\", never the drive's current folder.
std::string ActionFolderText(const std::string& chosenFolder, PathForm form);
// The path of a new folder: one separator between the open folder and the
// name, at a root too.
std::string NewFolderText(const std::string& openFolder, const std::string& name, PathForm form);
// True when folder lies on the volume whose top folder is root.
bool FolderIsOn(const std::string& folder, const std::string& root, PathForm form);

// The opening protocol: sets GetDirMode, fills the form, shows the dialog
// modally and returns its DialogResult; ctx.ChosenFolder then holds the
// folder confirmed. The mode's action has run by then.
bool RunFolderChooser(Context& ctx, std::int16_t mode, const fs::path& startFolder = {});

// The same, with a window title given by the opener (the modes that have
// none of their own, such as the preferences dialog's Browse).
bool RunFolderChooserTitled(Context& ctx, std::int16_t mode, const std::string& title);

} // namespace kb
