#include "frame/QtDialogService.h"

#include "frame/MainCommands.h"

namespace kb {

bool QtDialogService::ShowArchiveProperties()
{
    CommandNotAvailableYet(ctx_);
    return false;
}

} // namespace kb
