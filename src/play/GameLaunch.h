// Starting the game, or bringing a running game to the front.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Services.h"

namespace kb {

struct Context;

// Rebuilds TopWindowList / TopWindowCount from the window system.
void ListTopWindows(Context& ctx);
// The first top-level window whose whole title equals title (without
// regard to case), or 0.
WindowHandle FindTopWindow(Context& ctx, const std::string& title);
// True when the game is taken care of (brought forward, or the configured
// program is not the game and must not be started); false when the caller
// should start the program named in GameExePath.
bool ActivateGame(Context& ctx);
// ActivateGame, and when the caller should start the game, starts it.
void StartOrActivateGame(Context& ctx);
// The start button: arms the screen-shot pick-up and starts or activates
// the game without touching the slots.
void Pul_StartTomb_Click(Context& ctx);

} // namespace kb
