// Play of archived savegames in the game's slots, and the restore of the
// game's own savegames parked meanwhile.
#pragma once

namespace kb {

struct Context;

// Savegames ▸ Play selected savegames (and the Play button): parks the
// game's own savegames, puts the selected ones into slots 0, 1, 2, … and
// starts or brings forward the game.
void mnu_Examine_Click(Context& ctx);

// Offers to put the parked savegames back into the current game folder;
// does nothing unless they are parked.
void RestoreParkedSlots(Context& ctx);

} // namespace kb
