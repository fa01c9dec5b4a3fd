// Opens the program's dialog windows for the core: each window gets its
// captions, shows its form and returns once it has closed.
#pragma once

#include <QPointer>

#include "base/Dialogs.h"
#include "frame/Dialog_Help.h"
#include "play/Dialog_Cattura.h"
#include "play/Dialog_ScreenShot.h"

class QWidget;

namespace kb {

struct Context;
namespace qt {
class QtClipboard;
}

class QtDialogService final : public DialogService {
public:
    // mainWindow: the program's main window, which the modeless windows
    // (capture dialog, viewer) stay in front of; clipboard: the one whose
    // kept picture the capture dialog shows (none: it shows no picture).
    explicit QtDialogService(Context& ctx, QWidget* mainWindow = nullptr, const qt::QtClipboard* clipboard = nullptr);
    ~QtDialogService() override;
    QtDialogService(const QtDialogService&) = delete;
    QtDialogService& operator=(const QtDialogService&) = delete;

    bool ChooseFolder(Context& ctx, const FolderChoice& choice) override;
    void ShowGetDir(GetDirForm& form) override;
    void ShowSetNewArc(SetNewArcForm& form) override;
    // Modeless: each opens its window and returns at once.
    void ShowCattura(CatturaForm& form) override;
    void ShowScreenShot(ScreenShotForm& form) override;
    void CloseScreenShotViewer() override;
    void CloseCaptureDialog() override;
    bool ShowHelp(HelpForm& form) override;

    // The open windows, if any (for tests).
    Dialog_Cattura* CaptureDialog() const { return capture_; }
    Dialog_ScreenShot* Viewer() const { return viewer_; }
    Dialog_Help* HelpWindow() const { return help_; }
    void ShowNote(NoteForm& form) override;
    void ShowCerca(CercaForm& form) override;
    void ShowPref(PrefForm& form) override;
    void ShowRiordina(RiordinaForm& form) override;
    void ShowGioco(GiocoForm& form) override;

private:
    Context& ctx_;
    QWidget* mainWindow_;
    const qt::QtClipboard* clipboard_;
    QPointer<Dialog_Cattura> capture_;
    QPointer<Dialog_ScreenShot> viewer_;
    QPointer<Dialog_Help> help_;
};

} // namespace kb
