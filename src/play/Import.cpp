// Placeholder until the import lands: the archive stays as it is.
#include "play/Import.h"

#include "frame/Context.h"

namespace kb {

void ImportFromGameFolder(Context&) {}

void mnu_Archivia_Click(Context& ctx)
{
    ImportFromGameFolder(ctx);
    ctx.ArchiveChanged = true;
}

bool GameFolderHasNoNewSavegames(Context&) { return true; }

} // namespace kb
