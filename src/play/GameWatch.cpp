#include "play/GameWatch.h"

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "play/GameLaunch.h"
#include "play/Import.h"
#include "play/Play.h"
#include "store/Scan.h"

namespace kb {

void WatchGame(Context& ctx, WindowHandle window)
{
    ctx.GameWatched = true;
    ctx.WatchedGameWindow = window;
}

void WatchGameWindow(Context& ctx)
{
    if (!ctx.GameWatched || ctx.GameClosedRunning || !IsOn(ctx.Prefs.ImportAtGameExit))
        return;
    if (ctx.WatchedGameWindow == 0) {
        // A started game: its window is the one to watch once it is there.
        ctx.WatchedGameWindow = FindTopWindow(ctx, GetResString(kStrGameWindowTitle));
        return;
    }
    for (const TopWindowEntry& window : ctx.TopWindows().Enumerate())
        if (window.Handle == ctx.WatchedGameWindow)
            return;
    ctx.GameWatched = false;
    ctx.WatchedGameWindow = 0;
    GameClosed(ctx);
}

void GameClosed(Context& ctx)
{
    // Its questions wait in message boxes while the timer goes on.
    ctx.GameClosedRunning = true;
    if (ctx.SlotsParked) {
        RestoreParkedSlots(ctx);
    } else {
        // The table is as scanned before the game wrote its savegames.
        ScanArchive(ctx);
        if (ctx.RowCount > 0 && !GameFolderHasNoNewSavegames(ctx) &&
            (IsOn(ctx.Prefs.ImportAtGameExitUnasked) ||
             ShowMessage(ctx, Res(kStrAskImportAfterGame, kCRLF), Buttons::YesNo) == Answer::Yes))
            mnu_Archivia_Click(ctx);
    }
    ctx.GameClosedRunning = false;
}

} // namespace kb
