#include "frame/QtDialogService.h"

#include "frame/MainCommands.h"
#include "maintenance/ArchivePropertiesForm.h"

namespace kb {

void QtDialogService::ShowSetNewArc(SetNewArcForm& form)
{
    CommandNotAvailableYet(ctx_);
    form.DialogResult = false;
    form.Closed = true;
}

} // namespace kb
