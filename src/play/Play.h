// Play of archived savegames in the game's slots, and the restore of the
// game's own savegames parked meanwhile.
#pragma once

namespace kb {

struct Context;

// Offers to put the parked savegames back into the current game folder;
// does nothing unless they are parked.
void RestoreParkedSlots(Context& ctx);

} // namespace kb
