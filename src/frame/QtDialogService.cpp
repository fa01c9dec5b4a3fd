#include "frame/QtDialogService.h"

#include <QApplication>

#include "frame/Captions.h"
#include "frame/Dialog_Pref.h"
#include "maintenance/CercaForm.h"
#include "maintenance/Dialog_Cerca.h"
#include "maintenance/Dialog_Note.h"
#include "maintenance/Dialog_Riordina.h"
#include "maintenance/Dialog_SetNewArc.h"
#include "maintenance/NoteForm.h"

namespace kb {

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
