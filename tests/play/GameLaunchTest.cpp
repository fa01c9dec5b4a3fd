#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "play/GameLaunch.h"
#include "util/Fakes.h"

namespace {

namespace fs = std::filesystem;
using kbtest::Harness;

const std::string kGameTitle = "Tomb Raider - The Last Revelation";

TEST(ListTopWindows, DropsUntitledWindowsAndCutsTitlesAtNulAnd255Characters)
{
    Harness h;
    h.topWindows.windows = {
        {11, ""},
        {12, std::string("Notes\0hidden part", 17)},
        {13, std::string("\0starts with NUL", 16)},
        {14, std::string(300, 'x')},
        {15, "Last"},
    };
    kb::ListTopWindows(h.ctx);
    ASSERT_EQ(h.ctx.TopWindowCount, 3);
    EXPECT_EQ(h.ctx.TopWindowList[0].Handle, 12u);
    EXPECT_EQ(h.ctx.TopWindowList[0].Title, "Notes");
    EXPECT_EQ(h.ctx.TopWindowList[1].Handle, 14u);
    EXPECT_EQ(h.ctx.TopWindowList[1].Title, std::string(255, 'x'));
    EXPECT_EQ(h.ctx.TopWindowList[2].Title, "Last");

    // A second, shorter enumeration starts again from the first entry.
    h.topWindows.windows = {{21, "Only"}};
    kb::ListTopWindows(h.ctx);
    ASSERT_EQ(h.ctx.TopWindowCount, 1);
    EXPECT_EQ(h.ctx.TopWindowList[0].Handle, 21u);
}

TEST(FindTopWindow, MatchesTheWholeTitleInAnyLetterCaseAndTakesTheFirst)
{
    struct Case {
        const char* title;
        bool found;
    };
    const Case cases[] = {
        {"TOMB RAIDER - THE LAST REVELATION", true},          {"tomb raider - the last revelation", true},
        {"Tomb Raider - The Last Revelation - Setup", false}, {"[Tomb Raider - The Last Revelation]", false},
        {"Tomb Raider - The Last Revelatio", false},          {" Tomb Raider - The Last Revelation", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Harness h;
        h.topWindows.windows = {{5, "Desktop"}, {7, c.title}};
        EXPECT_EQ(kb::FindTopWindow(h.ctx, kGameTitle), c.found ? 7u : 0u);
    }

    Harness h;
    h.topWindows.windows = {{3, "Other"}, {8, kGameTitle}, {9, "TOMB RAIDER - THE LAST REVELATION"}};
    EXPECT_EQ(kb::FindTopWindow(h.ctx, kGameTitle), 8u);

    // Letters beyond ASCII in the code page fold too.
    h.topWindows.windows = {{4, "Caf\xc9 \xc0 la carte"}};
    EXPECT_EQ(kb::FindTopWindow(h.ctx, "caf\xe9 \xe0 LA CARTE"), 4u);
}

TEST(StartButton, StartsTheGameProgramWhenNoGameWindowIsOpen)
{
    kbtest::TempDir dir;
    Harness h;
    h.topWindows.windows = {{4, "Tomb Raider - The Last Revelation (paused)"}};
    h.ctx.Archive.GameExePath = kbtest::Padded(dir.path() / "TR4" / "TOMB4.EXE");
    h.clipboard.picture = true;

    EXPECT_FALSE(kb::ActivateGame(h.ctx));
    kb::Pul_StartTomb_Click(h.ctx);

    EXPECT_TRUE(h.ctx.CaptureArmed);
    EXPECT_EQ(h.clipboard.clears, 1);
    EXPECT_TRUE(h.topWindows.activated.empty());
    ASSERT_EQ(h.shell.opened.size(), 1u);
    EXPECT_EQ(h.shell.opened[0].file, dir.path() / "TR4" / "TOMB4.EXE");
    EXPECT_EQ(h.shell.opened[0].parameters, "");
    EXPECT_FALSE(h.shell.opened[0].hidden);
    EXPECT_TRUE(h.shell.opened[0].folder.empty());
}

TEST(StartButton, NeverStartsAProgramWithAnotherName)
{
    for (const char* exe : {"/games/tr4/launcher.exe", "/games/tr4/tomb4.exe.bak", "", "   "}) {
        SCOPED_TRACE(exe);
        Harness h;
        h.ctx.Archive.GameExePath = exe;
        EXPECT_TRUE(kb::ActivateGame(h.ctx));
        kb::Pul_StartTomb_Click(h.ctx);
        EXPECT_TRUE(h.shell.opened.empty());
        EXPECT_TRUE(h.messages.shown.empty());
        EXPECT_TRUE(h.ctx.CaptureArmed);
    }
}

TEST(StartButton, BringsARunningGameForwardWithOneEnterAndStartsNoSecondCopy)
{
    kbtest::CurrentFolderGuard guard;
    kbtest::TempDir dir;
    fs::create_directories(dir / "game");
    Harness h;
    h.ctx.Archive.GameExePath = dir / "game" / "tomb4.exe";
    h.ctx.Archive.GameFolder = kbtest::Padded(dir / "game");
    h.topWindows.windows = {{2, "Files"}, {6, "TOMB RAIDER - THE LAST REVELATION"}};

    kb::Pul_StartTomb_Click(h.ctx);

    ASSERT_EQ(h.topWindows.activated.size(), 1u);
    EXPECT_EQ(h.topWindows.activated[0], 6u);
    EXPECT_EQ(h.topWindows.enters, 1);
    EXPECT_TRUE(h.shell.opened.empty());
    EXPECT_TRUE(h.ctx.CaptureArmed);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir / "game"));
}

TEST(StartButton, StartsTheGameWhenItsWindowCannotBeActivated)
{
    kbtest::CurrentFolderGuard guard;
    Harness h;
    // A game folder that does not exist: the folder change fails quietly.
    h.ctx.Archive.GameFolder = "/nonexistent/kestrelbox/game";
    h.ctx.Archive.GameExePath = "/nonexistent/kestrelbox/game/tomb4.exe";
    h.topWindows.windows = {{6, kGameTitle}};
    h.topWindows.activateSucceeds = false;

    EXPECT_FALSE(kb::ActivateGame(h.ctx));
    EXPECT_EQ(h.topWindows.enters, 0);

    kb::Pul_StartTomb_Click(h.ctx);
    EXPECT_EQ(h.topWindows.enters, 0);
    ASSERT_EQ(h.shell.opened.size(), 1u);
    EXPECT_EQ(h.shell.opened[0].file, fs::path("/nonexistent/kestrelbox/game/tomb4.exe"));
}

} // namespace
