// The folder chooser (Dialog_GetDir) as a form. The command that opens it
// says what its OK runs (FolderChoice::OnOk in base/Dialogs.h); the mode
// in ctx.GetDirMode only picks the title and the folder it starts in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Dialogs.h"
#include "platform/FileNames.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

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
    // the modes that start in another dialog's field, and what OK runs.
    fs::path StartFolder;
    std::function<bool(Context&, const fs::path&)> OnOk;
};

void ImpostaValori(Context& ctx, GetDirForm& form);
// The drive at Drive1Index was chosen: its top folder opens, or, when it is
// not ready, the lists go back to the folder open before.
void Drive1_Change(Context& ctx, GetDirForm& form);
// The line at Dir1Index was opened (double-click or Enter).
void Dir1_Change(Context& ctx, GetDirForm& form);
// Creates the folder named in Text_NomeCartella inside the open folder.
void Pul_NuovaCartella_Click(Context& ctx, GetDirForm& form);
// Confirms the open folder and runs the opener's OnOk with it; an action
// that the player cancelled keeps the chooser open.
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

// The opening protocol, behind DialogService::ChooseFolder: sets
// GetDirMode, fills the form, shows the dialog modally and returns its
// DialogResult; ctx.ChosenFolder then holds the folder confirmed, and the
// opener's OnOk has run by then.
bool RunFolderChooser(Context& ctx, const FolderChoice& choice);

} // namespace kb
