// Starting the game, or bringing a running game to the front and sending it
// Enter so that it leaves its title screen.
#include "play/GameLaunch.h"

#include <system_error>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "play/GameWatch.h"

namespace kb {

namespace {

// A window title as the window system's text buffer holds it: 255
// characters and the terminating NUL.
constexpr std::size_t kMaxTitleLength = 255;

std::string CutTitle(const std::string& text)
{
    std::string title = text.substr(0, text.find('\0'));
    if (title.size() > kMaxTitleLength)
        title.resize(kMaxTitleLength);
    return title;
}

} // namespace

void ListTopWindows(Context& ctx)
{
    // The list keeps its storage; entries from TopWindowCount on are stale.
    ctx.TopWindowCount = 0;
    for (const TopWindowEntry& window : ctx.TopWindows().Enumerate()) {
        std::string title = CutTitle(window.Title);
        if (title.empty())
            continue;
        const std::size_t index = static_cast<std::size_t>(ctx.TopWindowCount);
        if (ctx.TopWindowList.size() <= index)
            ctx.TopWindowList.resize(index + 1);
        ctx.TopWindowList[index] = {window.Handle, std::move(title)};
        ++ctx.TopWindowCount;
    }
}

WindowHandle FindTopWindow(Context& ctx, const std::string& title)
{
    ListTopWindows(ctx);
    const std::string wanted = LowerText(title);
    for (std::int32_t i = 0; i < ctx.TopWindowCount; ++i) {
        const TopWindowEntry& entry = ctx.TopWindowList[static_cast<std::size_t>(i)];
        if (entry.Title.size() == wanted.size() && LowerText(entry.Title) == wanted)
            return entry.Handle;
    }
    return 0;
}

bool ActivateGame(Context& ctx)
{
    const WindowHandle handle = FindTopWindow(ctx, GetResString(kStrGameWindowTitle));
    if (handle == 0) {
        // Only the game itself is started; any other program is left alone.
        return !SameName(FileNameFromPath(TrimPath(ctx.Archive.GameExePath)), GetResString(kStrGameExeFile));
    }

    // The game reads and writes its slots relative to the current folder.
    std::error_code ignored;
    fs::current_path(TrimPath(ctx.Archive.GameFolder), ignored);

    if (!ctx.TopWindows().Activate(handle))
        return false;
    ctx.TopWindows().SendEnter();
    WatchGame(ctx, handle);
    return true;
}

void StartOrActivateGame(Context& ctx)
{
    if (!ActivateGame(ctx) && ctx.Shell().OpenDocument(TrimPath(ctx.Archive.GameExePath), "", false, {}))
        WatchGame(ctx, 0);
}

void Pul_StartTomb_Click(Context& ctx)
{
    ctx.Clipboard().Clear();
    ctx.CaptureArmed = true;
    StartOrActivateGame(ctx);
}

} // namespace kb
