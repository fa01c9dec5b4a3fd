#include "frame/QtDialogService.h"

#include <QApplication>

#include "base/Context.h"
#include "frame/Captions.h"
#include "frame/Dialog_Pref.h"
#include "frame/Dialog_GetDir.h"
#include "frame/MainCommands.h"
#include "frame/GetDirForm.h"
#include "maintenance/SetNewArcForm.h"
#include "maintenance/CercaForm.h"
#include "maintenance/Dialog_Cerca.h"
#include "maintenance/Dialog_Note.h"
#include "maintenance/Dialog_Riordina.h"
#include "maintenance/Dialog_SetNewArc.h"
#include "maintenance/NoteForm.h"
#include "platform/qt/QtClipboard.h"
#include "play/Dialog_Cattura.h"
#include "play/Dialog_Gioco.h"
#include "play/GameFinder.h"
#include "play/Dialog_ScreenShot.h"

namespace kb {

QtDialogService::QtDialogService(Context& ctx, QWidget* mainWindow, const qt::QtClipboard* clipboard)
    : ctx_(ctx)
    , mainWindow_(mainWindow)
    , clipboard_(clipboard)
{
}

QtDialogService::~QtDialogService()
{
    delete capture_;
    delete viewer_;
    delete help_;
}

bool QtDialogService::ChooseFolder(Context& ctx, const FolderChoice& choice) { return RunFolderChooser(ctx, choice); }

void QtDialogService::ShowGetDir(GetDirForm& form)
{
    Dialog_GetDir dialog(ctx_, form, QApplication::activeWindow());
    dialog.exec(); // the close box leaves DialogResult false
}

void QtDialogService::ShowSetNewArc(SetNewArcForm& form)
{
    Dialog_SetNewArc dialog(ctx_, form, QApplication::activeWindow());
    ApplyCaptions(dialog, "Dialog_SetNewArc");
    dialog.exec();
}

void QtDialogService::ShowPref(PrefForm& form)
{
    Dialog_Pref dialog(ctx_, form, QApplication::activeWindow());
    ApplyCaptions(dialog, "Dialog_Pref");
    dialog.exec();
}

void QtDialogService::ShowRiordina(RiordinaForm& form)
{
    Dialog_Riordina dialog(ctx_, form, QApplication::activeWindow());
    ApplyCaptions(dialog, "Dialog_Riordina");
    dialog.exec();
}

void QtDialogService::ShowCattura(CatturaForm& form)
{
    // The picture shown is the one the pick-up kept, the one Ok saves.
    QImage picture;
    if (clipboard_ != nullptr)
        picture = clipboard_->Picture();
    delete capture_;
    capture_ = new Dialog_Cattura(ctx_, form, picture, mainWindow_);
    ApplyCaptions(*capture_, "Dialog_Cattura");
    capture_->Present();
}

void QtDialogService::ShowScreenShot(ScreenShotForm& form)
{
    // Its title from the string table is cleared at every opening.
    if (!viewer_)
        viewer_ = new Dialog_ScreenShot(ctx_, mainWindow_);
    viewer_->Present(form);
}

void QtDialogService::CloseScreenShotViewer()
{
    if (viewer_)
        viewer_->close();
}

void QtDialogService::CloseCaptureDialog()
{
    if (capture_)
        capture_->close();
}

bool QtDialogService::ShowHelp(HelpForm& form)
{
    if (!help_)
        help_ = new Dialog_Help(mainWindow_);
    help_->Present(form);
    return true;
}

void QtDialogService::ShowGioco(GiocoForm& form)
{
    Dialog_Gioco dialog(ctx_, form, QApplication::activeWindow());
    ApplyCaptions(dialog, "Dialog_Gioco");
    dialog.exec();
}

void QtDialogService::ShowNote(NoteForm& form)
{
    Dialog_Note dialog(ctx_, form, QApplication::activeWindow());
    ApplyCaptions(dialog, "Dialog_Note");
    dialog.exec();
}

void QtDialogService::ShowCerca(CercaForm& form)
{
    Dialog_Cerca dialog(ctx_, form, QApplication::activeWindow());
    ApplyCaptions(dialog, "Dialog_Cerca");
    dialog.exec();
}

} // namespace kb
