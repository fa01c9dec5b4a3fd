#include <gtest/gtest.h>

#include "Fakes.h"
#include "base/StringIds.h"
#include "frame/MainCommands.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"

using namespace kb;

namespace {

struct MainCommands : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    void SetUp() override
    {
        h.ctx.ProgramFolder = dir.path();
        h.ctx.Prefs.SoundEnabled = kFlagOn;
    }
    void FillList(int rows)
    {
        std::vector<std::string> lines(static_cast<std::size_t>(rows), "line");
        h.view.SetListLines(lines);
        h.ctx.RowCount = static_cast<std::int16_t>(rows);
    }
};

} // namespace

TEST_F(MainCommands, PropertiesNeedExactlyOneSelectedSavegame)
{
    FillList(3);
    for (const std::vector<int>& selection : {std::vector<int>{}, std::vector<int>{0, 2}}) {
        h.messages.shown.clear();
        h.sound.played.clear();
        h.view.Select(selection);
        // A selection count left over from an earlier command must not count.
        h.ctx.SelectedCount = 1;
        mnu_PropSavegame_Click(h.ctx);
        ASSERT_EQ(h.messages.shown.size(), 1u) << selection.size() << " selected";
        EXPECT_EQ(h.messages.shown[0].text, GetResString(kStrSelectOneSavegame));
        EXPECT_EQ(h.messages.shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
        EXPECT_EQ(h.sound.played, std::vector<fs::path>{dir / "s5.wav"});
        EXPECT_EQ(h.ctx.SelectedCount, static_cast<std::int16_t>(selection.size()));
    }

    EXPECT_EQ(h.dialogs.note.shown, 0);

    h.messages.shown.clear();
    h.view.Select({1});
    mnu_PropSavegame_Click(h.ctx);
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(h.dialogs.note.shown, 1);
}

TEST_F(MainCommands, FindOnAnEmptyListAsksForAScanInTwoLines)
{
    Pul_Cerca_Click(h.ctx);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, "No savegame in archive\rYou must perform a scanning");
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(h.messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(h.sound.played, std::vector<fs::path>{dir / "s5.wav"});

    EXPECT_EQ(h.dialogs.cerca.shown, 0);

    h.messages.shown.clear();
    FillList(1);
    Pul_Cerca_Click(h.ctx);
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(h.dialogs.cerca.shown, 1);
}

TEST_F(MainCommands, MissingHelpFileNamesTheFullPath)
{
    mnu_ShowHelp_Click(h.ctx);
    EXPECT_TRUE(h.shell.opened.empty());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "Warning, I cann't find help file in : " + DisplayPath(dir / "help_savegame.txt"));
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
}

TEST_F(MainCommands, HelpFileIsOpenedWithItsOwnFolder)
{
    kbtest::WriteFile(dir / "help_savegame.txt", "help\r\n");
    mnu_ShowHelp_Click(h.ctx);
    EXPECT_TRUE(h.messages.shown.empty());
    ASSERT_EQ(h.shell.opened.size(), 1u);
    EXPECT_EQ(h.shell.opened[0].file, dir / "help_savegame.txt");
    EXPECT_EQ(h.shell.opened[0].parameters, "");
    EXPECT_FALSE(h.shell.opened[0].hidden);
    EXPECT_TRUE(h.shell.opened[0].folder.empty());
    EXPECT_TRUE(h.dialogs.helpShown.empty());
}

TEST_F(MainCommands, HelpThatNoProgramOpensIsShownInTheProgramsOwnWindow)
{
    // Code-page text with CR LF line ends, as the file is shipped.
    kbtest::WriteFile(dir / "help_savegame.txt", "Caf\xE9 help\r\nsecond line\r\n");
    h.shell.result = false;
    mnu_ShowHelp_Click(h.ctx);
    EXPECT_EQ(h.shell.opened.size(), 1u);
    EXPECT_TRUE(h.messages.shown.empty());
    ASSERT_EQ(h.dialogs.helpShown.size(), 1u);
    EXPECT_EQ(h.dialogs.helpShown[0].Text_Help, "Caf\xC3\xA9 help\r\nsecond line\r\n");
    EXPECT_EQ(h.dialogs.helpShown[0].Title, " Kestrelbox help - help_savegame.txt");

    // Neither the shell nor a window of its own: the player is told.
    h.dialogs.windowWorks = false;
    mnu_ShowHelp_Click(h.ctx);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.shown[0].text.find(DisplayPath(dir / "help_savegame.txt")), std::string::npos);
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
}

TEST_F(MainCommands, HelpTooLargeToShowIsReportedInsteadOfRead)
{
    kbtest::WriteFile(dir / "help_savegame.txt", std::string(kMaxHelpBytes + 1, 'x'));
    h.shell.result = false;
    mnu_ShowHelp_Click(h.ctx);
    EXPECT_TRUE(h.dialogs.helpShown.empty());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
}
