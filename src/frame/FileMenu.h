// The File menu's archive commands: New, Load, Save and Save as.
#pragma once

namespace kb {

struct Context;

// File ▸ New: the archive properties dialog with the defaults of a new
// archive; on Ok the new archive is scanned and, when empty, filled by an
// import. Cancel puts the previous archive and its path back.
void mnu_New_Click(Context& ctx);
// A start with no archive open: the games found on this computer are
// offered (or the player is told that none was); the one chosen fills File ▸
// New's dialog with its folders, and "Other folder ..." opens it empty.
void OfferFoundGames(Context& ctx);
// File ▸ Load: an archive file chosen by the player; parked savegames are
// offered back first when the game folder changes.
void mnu_Load_Click(Context& ctx);
void mnu_Save_Click(Context& ctx);
void mnu_SaveAs_Click(Context& ctx);

} // namespace kb
