// The File menu's archive commands: New, Load, Save and Save as.
#pragma once

namespace kb {

struct Context;

// File ▸ New: the archive properties dialog with the defaults of a new
// archive; on Ok the new archive is scanned and, when empty, filled by an
// import. Cancel puts the previous archive and its path back.
void mnu_New_Click(Context& ctx);
// File ▸ Load: an archive file chosen by the player; parked savegames are
// offered back first when the game folder changes.
void mnu_Load_Click(Context& ctx);
void mnu_Save_Click(Context& ctx);
void mnu_SaveAs_Click(Context& ctx);

} // namespace kb
