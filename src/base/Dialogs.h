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

#include <string>

namespace kb {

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

// With no window to show, each dialog closes at once as if cancelled.
class DialogService {
public:
    virtual ~DialogService() = default;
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
