#include "frame/QtDialogService.h"

#include <QApplication>

#include "frame/Dialog_GetDir.h"
#include "frame/MainCommands.h"
#include "maintenance/FolderChooserForm.h"
#include "maintenance/ArchivePropertiesForm.h"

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

} // namespace kb
