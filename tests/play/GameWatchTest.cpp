// The import when the game closes, with scripted windows and answers.
#include <gtest/gtest.h>

#include "base/StringIds.h"
#include "base/Strings.h"
#include "play/ArchiveFixture.h"
#include "play/GameLaunch.h"
#include "play/GameWatch.h"
#include "play/Play.h"

namespace {

using namespace kbtest;
using kb::Answer;

const std::string kGameTitle = "Tomb Raider - The Last Revelation";

struct GameExit : ArchiveFixture {
    GameExit()
    {
        Slot(main / "Slot1", 0, "Archived", 10);
        Scan();
        ctx.Prefs.ImportAtGameExit = kb::kFlagOn;
        h.topWindows.windows = {{7, "Notes"}, {42, kGameTitle}};
    }

    // The player starts the game with the start button, plays (the game
    // writes a newer savegame), and the game's window closes.
    void PlayAndClose()
    {
        kb::Pul_StartTomb_Click(ctx);
        kb::WatchGameWindow(ctx); // still open
        Slot(game, 0, "Written by the game", 11);
        h.topWindows.windows = {{7, "Notes"}};
        kb::WatchGameWindow(ctx);
    }
};

TEST(GameExitImport, AskedOrRunAsTheOptionsSay)
{
    const struct {
        bool option, unasked;
        std::deque<Answer> answers;
        bool asked, imported;
    } cases[] = {
        {false, false, {}, false, false}, // off: the closing goes unnoticed
        {true, false, {Answer::Yes}, true, true},
        {true, false, {Answer::No}, true, false},
        {true, true, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + std::to_string(c.unasked));
        GameExit f;
        f.ctx.Prefs.ImportAtGameExit = kb::Flag(c.option);
        f.ctx.Prefs.ImportAtGameExitUnasked = kb::Flag(c.unasked);
        f.h.messages.answers = c.answers;
        f.PlayAndClose();
        const std::vector<std::string> texts = f.Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kb::Res(kb::kStrAskImportAfterGame, kb::kCRLF)),
                  c.asked ? 1 : 0);
        EXPECT_EQ(fs::exists(f.main / "Slot2" / "savegame.0"), c.imported);
        EXPECT_FALSE(f.ctx.GameWatched && c.option);
        EXPECT_TRUE(f.h.shell.opened.empty()); // the game was running: brought forward
    }
}

TEST(GameExitImport, AStartedGameIsWatchedOnceItsWindowAppears)
{
    GameExit f;
    f.ctx.Prefs.ImportAtGameExitUnasked = kb::kFlagOn;
    f.h.topWindows.windows = {};
    kb::Pul_StartTomb_Click(f.ctx);
    ASSERT_EQ(f.h.shell.opened.size(), 1u);
    kb::WatchGameWindow(f.ctx); // not there yet: nothing has closed
    EXPECT_TRUE(f.ctx.GameWatched);
    f.h.topWindows.windows = {{42, kGameTitle}};
    kb::WatchGameWindow(f.ctx);
    EXPECT_EQ(f.ctx.WatchedGameWindow, 42u);
    f.Slot(f.game, 0, "Written by the game", 11);
    f.h.topWindows.windows = {};
    kb::WatchGameWindow(f.ctx);
    EXPECT_TRUE(fs::exists(f.main / "Slot2" / "savegame.0"));
    // Nothing new since: a later tick does nothing.
    const Files after = f.All();
    kb::WatchGameWindow(f.ctx);
    EXPECT_EQ(f.All(), after);
}

TEST(GameExitImport, NothingNewAsksNothingAndParkedSavegamesAreOfferedBack)
{
    GameExit quiet;
    kb::Pul_StartTomb_Click(quiet.ctx);
    quiet.h.topWindows.windows = {};
    kb::WatchGameWindow(quiet.ctx);
    EXPECT_TRUE(quiet.Texts().empty());

    GameExit played;
    played.Slot(played.game, 0, "The game's own", 5);
    played.Scan();
    played.Select({played.main / "Slot1" / "savegame.0"});
    ASSERT_EQ(kb::mnu_Examine_Click(played.ctx), kb::Outcome::Done);
    played.h.topWindows.windows = {};
    played.Answer({Answer::Yes});
    kb::WatchGameWindow(played.ctx);
    EXPECT_EQ(played.Texts().back(), kb::Res(kb::kStrAskRestore, kb::kCR));
    EXPECT_FALSE(played.ctx.SlotsParked);
    EXPECT_EQ(ReadFile(played.game / "savegame.0"), SavegameBytes("The game's own", 5, 200, 'a' + 5));
}

} // namespace
