// Import of the game folder's savegames into a new archive sub-folder.
#pragma once

namespace kb {

struct Context;

void ImportFromGameFolder(Context& ctx);
// Savegames ▸ Import: the import, then the archive counts as changed.
void mnu_Archivia_Click(Context& ctx);
// True when the game-folder rows of the table hold nothing newer than the
// last archived row.
bool GameFolderHasNoNewSavegames(Context& ctx);

} // namespace kb
