// The import when the game closes: the game window that the program started
// or brought forward is watched, and when it is gone the game folder's new
// savegames are offered for import (or imported without asking), and the
// parked savegames are offered back as at exit. Both are options of the
// preferences, off by default; with them off nothing is watched.
#pragma once

#include "platform/Services.h"

namespace kb {

struct Context;

// Notes that the game was brought forward (its window) or started (0: its
// window is looked for until it appears).
void WatchGame(Context& ctx, WindowHandle window);

// The main window's timer: when the watched game window has closed, runs
// GameClosed. Does nothing unless the option is on and a game is watched,
// and nothing while a GameClosed is still running.
void WatchGameWindow(Context& ctx);

// The game has closed. With savegames parked, the restore is offered (it
// offers the game's new savegames for import first); otherwise, when the
// game folder holds a savegame newer than the archive, the import runs,
// asked first unless ImportAtGameExitUnasked is on.
void GameClosed(Context& ctx);

} // namespace kb
