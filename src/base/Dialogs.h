// Opens the program's dialogs. Each dialog is a form: a plain record of its
// controls' values with its handlers in the core (declared in the form's own
// header), and a window that shows the form. The window copies its widgets
// into the form before a handler runs and back out after it; it decides
// nothing. Tests open the same forms with scripted steps in place of a
// person.
//
// A modal entry returns once the dialog has closed (a handler set the
// form's Closed). A modeless one returns at once; its form must then live
// until the window closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kb {

struct Context;

// What every form holds besides its controls: the window title (UTF-8) and
// whether a handler has closed the dialog.
struct FormBase {
    std::string Title;
    bool Closed = false;
};

struct GetDirForm; // Dialog_GetDir, the folder chooser (frame)
struct PrefForm; // Dialog_Pref, the preferences (frame)
struct CatturaForm; // Dialog_Cattura, the screen-shot capture (play), modeless
struct ScreenShotForm; // Dialog_ScreenShot, the viewer (play), modeless
struct RiordinaForm; // Dialog_Riordina, the reorder (maintenance)
struct SetNewArcForm; // Dialog_SetNewArc, the archive properties (maintenance)
struct NoteForm; // Dialog_Note, the savegame properties (maintenance)
struct CercaForm; // Dialog_Cerca, the find (maintenance)
struct HelpForm; // Dialog_Help, the help text (frame), modeless
struct GiocoForm; // Dialog_Gioco, the games found on this computer (play)

// Values of GetDirMode: who opened the folder chooser. Do not renumber:
// they are the modes' documented numbers.
enum GetDirModes : std::int16_t {
    kGetDirPlain = 0, // the preferences dialog's Browse: returns the folder
    kGetDirMainFolder = 1, // the archive dialog's main archive folder
    kGetDirGameFolder = 2, // the archive dialog's game folder
    kGetDirCopy = 4, // copy of the selected savegames
    kGetDirMove = 5, // move of the selected savegames
    kGetDirNewArchive = 6, // the reorder dialog's target folder
    kGetDirShots = 7, // copy of all screen-shots
};

// What an opener asks of the folder chooser.
struct FolderChoice {
    std::int16_t Mode = kGetDirPlain; // becomes GetDirMode: the title and the folder it starts in
    std::filesystem::path StartFolder; // for the modes that start in another dialog's field
    std::string Title; // empty: the mode's own
    // Runs at OK, after ChosenFolder was set, with the folder files go into
    // (a bare drive as its root). False keeps the chooser open: the player
    // cancelled what it asked and may choose another folder.
    std::function<bool(Context&, const std::filesystem::path&)> OnOk;
};

// With no window to show, each dialog closes at once as if cancelled.
class DialogService {
public:
    virtual ~DialogService() = default;
    // Opens the folder chooser modally for choice (frame/GetDirForm's
    // RunFolderChooser shows it through ShowGetDir) and returns whether OK
    // closed it; ctx.ChosenFolder then holds the folder confirmed.
    virtual bool ChooseFolder(Context&, const FolderChoice&) { return false; }
    virtual void ShowGetDir(GetDirForm&) { }
    virtual void ShowPref(PrefForm&) { }
    virtual void ShowCattura(CatturaForm&) { }
    virtual void ShowScreenShot(ScreenShotForm&) { }
    virtual void ShowRiordina(RiordinaForm&) { }
    virtual void ShowSetNewArc(SetNewArcForm&) { }
    virtual void ShowNote(NoteForm&) { }
    virtual void ShowCerca(CercaForm&) { }
    virtual void ShowGioco(GiocoForm&) { }
    // False when no window could show the text.
    virtual bool ShowHelp(HelpForm&) { return false; }
    // Closes the modeless windows when they are open (shut-down).
    virtual void CloseScreenShotViewer() { }
    virtual void CloseCaptureDialog() { }
};

} // namespace kb
