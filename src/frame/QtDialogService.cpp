#include "frame/QtDialogService.h"

#include <QApplication>

#include "frame/Captions.h"
#include "frame/Dialog_GetDir.h"
#include "frame/MainCommands.h"
#include "maintenance/FolderChooserForm.h"
#include "maintenance/ArchivePropertiesForm.h"
#include "maintenance/CercaForm.h"
#include "maintenance/Dialog_Cerca.h"
#include "maintenance/Dialog_Note.h"
#include "maintenance/NoteForm.h"

namespace kb {

void QtDialogService::ShowGetDir(GetDirForm& form)
{
    Dialog_GetDir dialog(ctx_, form, QApplication::activeWindow());
    dialog.exec(); // the close box leaves DialogResult false
}

void QtDialogService::ShowSetNewArc(SetNewArcForm& form)
{
    CommandNotAvailableYet(ctx_);
    form.DialogResult = false;
    form.Closed = true;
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
