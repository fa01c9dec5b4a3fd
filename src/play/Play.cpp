// Placeholder until play and restore land.
#include "play/Play.h"

namespace kb {

void RestoreParkedSlots(Context&) {}

} // namespace kb
