// Placeholder until play and restore land.
#include "play/Play.h"

namespace kb {

void mnu_Examine_Click(Context&) {}

void RestoreParkedSlots(Context&) {}

} // namespace kb
