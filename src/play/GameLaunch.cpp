// Placeholder until the game launch lands.
#include "play/GameLaunch.h"

namespace kb {

void ListTopWindows(Context&) {}
WindowHandle FindTopWindow(Context&, const std::string&) { return 0; }
bool ActivateGame(Context&) { return true; }
void Pul_StartTomb_Click(Context&) {}

} // namespace kb
