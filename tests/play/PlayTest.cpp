#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "ArchiveFixture.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/StartUp.h"
#include "play/Import.h"
#include "play/Play.h"
#include "frame/FileMenu.h"
#include "store/ArchiveFile.h"
#include "store/List.h"

namespace {

namespace fs = std::filesystem;

using kb::Answer;
using kbtest::ArchiveFixture;
using kbtest::Files;
using kbtest::In;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

const std::string kRestoreQuestion =
    "Restore in tomb raider folder the old original savegames?\r(Note: If you chose NO, "
    "in tomb raider slots will be let last examined savegames)";

// Three archive sub-folders and a game folder with its own savegames.
struct PlayWorld : ArchiveFixture {
    Files before;

    PlayWorld()
    {
        Slot(main / "Slot1", 2, "A2", 12);
        Slot(main / "Slot1", 7, "A7", 17, true, true);
        Slot(main / "Slot2", 2, "B2", 22, false, true);
        Slot(main / "Slot3", 7, "C7", 37, true);
        for (int n = 0; n <= 4; ++n)
            Slot(game, n, "G" + std::to_string(n), static_cast<std::int16_t>(100 + n), n == 1, n == 2);
        Slot(game, 20, "G20", 120);
        WriteFile(game / "notes.txt", "player's own notes");
        Scan();
        before = All();
    }

    void Play(const std::vector<fs::path>& savegames)
    {
        Select(savegames);
        kb::mnu_Examine_Click(ctx);
    }

    void PlayThree()
    {
        Play({main / "Slot1" / "savegame.7", main / "Slot2" / "savegame.2", main / "Slot3" / "savegame.7"});
    }

    // The game's own savegames as they were before any play.
    Files OwnSlotSet() const
    {
        Files own = In(before, "game");
        for (const char* other : {"savegame.20", "notes.txt", "tomb4.exe"})
            own.erase(other);
        return own;
    }

    // The game folder holding these slot files beside its other files.
    Files GameWith(Files slots) const
    {
        for (const char* other : {"savegame.20", "notes.txt", "tomb4.exe"})
            slots[other] = before.at(std::string("game/") + other);
        return slots;
    }

    Files Archive(const Files& all) const
    {
        Files archive;
        for (const auto& [path, bytes] : all)
            if (path.rfind("arc/", 0) == 0)
                archive[path] = bytes;
        return archive;
    }

    void ExpectSlotRowsIn(const fs::path& folder)
    {
        for (int i = 0; i < ctx.RowCount; ++i) {
            const kb::SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
            if (row.FolderIndex != 0)
                continue;
            EXPECT_EQ(kb::SavegamePath(ctx, row).parent_path(), folder) << kb::SavegamePath(ctx, row);
            EXPECT_EQ(kb::NotePath(ctx, row).parent_path(), folder) << kb::NotePath(ctx, row);
            EXPECT_EQ(kb::ShotPath(ctx, row).parent_path(), folder) << kb::ShotPath(ctx, row);
        }
    }

    // The files of the temporary folder's kept-… folders, by bare name.
    Files Kept() const
    {
        Files kept;
        for (const auto& [name, bytes] : All())
            if (name.rfind("prog/temp/kept-", 0) == 0)
                kept[fs::path(name).filename().string()] = bytes;
        return kept;
    }

    bool GameStarted() const { return !h.shell.opened.empty() || !h.topWindows.activated.empty(); }
};

struct PlayTest : ::testing::Test, PlayWorld { };

TEST_F(PlayTest, PutsTheSelectedSavegamesIntoSlotsZeroUpInTableOrder)
{
    const std::vector<int> rows = {Row(main / "Slot1" / "savegame.7"), Row(main / "Slot2" / "savegame.2"),
                                   Row(main / "Slot3" / "savegame.7")};
    PlayThree();

    const Files after = All();
    EXPECT_EQ(In(after, "game"), GameWith({{"savegame.0", before.at("arc/Slot1/savegame.7")},
                                           {"note0.txt", before.at("arc/Slot1/note7.txt")},
                                           {"shot0.jpg", before.at("arc/Slot1/shot7.jpg")},
                                           {"savegame.1", before.at("arc/Slot2/savegame.2")},
                                           {"shot1.jpg", before.at("arc/Slot2/shot2.jpg")},
                                           {"savegame.2", before.at("arc/Slot3/savegame.7")},
                                           {"note2.txt", before.at("arc/Slot3/note7.txt")}}));
    EXPECT_EQ(In(after, "prog/temp"), OwnSlotSet());
    EXPECT_EQ(Archive(after), Archive(before));
    EXPECT_TRUE(h.messages.shown.empty());

    EXPECT_TRUE(ctx.SlotsParked);
    ASSERT_EQ(ctx.PlayedCount, 3);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(ctx.PlayedRows[i], rows[i]);
    EXPECT_EQ(h.clipboard.clears, 1);
    EXPECT_TRUE(ctx.CaptureArmed);
    ASSERT_TRUE(GameStarted());
    if (!h.shell.opened.empty()) {
        EXPECT_EQ(h.shell.opened[0].file, game / "tomb4.exe");
        EXPECT_EQ(h.shell.opened[0].parameters, "");
        EXPECT_FALSE(h.shell.opened[0].hidden);
        EXPECT_TRUE(h.shell.opened[0].folder.empty());
    }
    ExpectSlotRowsIn(temp);
}

TEST_F(PlayTest, AHiddenFileUnderASlotNameStopsThePlayBeforeAnythingChanges)
{
#ifndef _WIN32
    GTEST_SKIP() << "only Windows marks a file of an ordinary name hidden";
#else
    const fs::path hidden = game / "savegame.1";
    ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    PlayThree();
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(All(), before);
    EXPECT_FALSE(ctx.SlotsParked);
    EXPECT_FALSE(GameStarted());
    EXPECT_EQ(h.messages.LastText().rfind("Nothing was played: the game folder ", 0), 0u) << h.messages.LastText();
    EXPECT_NE(h.messages.LastText().find(kb::DisplayPath(hidden)), std::string::npos);
#endif
}

TEST_F(PlayTest, RestoreYesPutsTheOwnSavegamesBackAndNoKeepsThePlayedOnes)
{
    PlayThree();
    const Files played = All();

    Answer({Answer::No});
    kb::RestoreParkedSlots(ctx);
    EXPECT_EQ(h.messages.LastText(), kRestoreQuestion);
    EXPECT_EQ(All(), played);
    EXPECT_TRUE(ctx.SlotsParked);

    // The offer comes again, and Yes puts everything back.
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_EQ(h.messages.shown.size(), 2u);
    const Files after = All();
    EXPECT_EQ(In(after, "game"), In(before, "game"));
    EXPECT_EQ(Archive(after), Archive(before));
    EXPECT_TRUE(In(after, "prog/temp").empty());
    EXPECT_FALSE(ctx.SlotsParked);
    ExpectSlotRowsIn(game);

    // Nothing is parked any more: no question.
    kb::RestoreParkedSlots(ctx);
    EXPECT_EQ(h.messages.shown.size(), 2u);
}

TEST_F(PlayTest, LeftoversInTheTemporaryFolderNeverReachTheGameFolder)
{
    Slot(temp, 9, "Stale", 900, true);
    const std::string stale = kbtest::ReadFile(temp / "savegame.9");
    PlayThree();
    EXPECT_EQ(In(All(), "prog/temp"), OwnSlotSet());
    // Never put back by an earlier play, so kept aside, not deleted.
    EXPECT_EQ(Kept()["savegame.9"], stale);
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
}

TEST_F(PlayTest, RefusedSelectionsChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(PlayWorld&)> arrange;
        std::string message;
        kb::Icon icon;
    };
    const std::string start = "If you want start Tomb Raider with current savegames configuration, press [Start Tomb "
                              "Raider] button";
    const std::vector<Case> cases = {
        {"a savegame of the game folder",
         [](PlayWorld& t) {
             t.Select({t.main / "Slot1" / "savegame.7", t.game / "savegame.0"});
         },
         "Warning: any selected savegames are yet in tomb raider folder (not archived).\r\n" + start,
         kb::Icon::Critical},
        {"nothing selected", [](PlayWorld& t) { t.h.view.Select({}); }, "Warning: No selected savegames.\r\n" + start,
         kb::Icon::Critical},
        {"no game program",
         [](PlayWorld& t) {
             t.ctx.Archive.GameExePath = t.dir / "missing.exe";
             t.Select({t.main / "Slot1" / "savegame.7"});
         },
         "You must set Tomb raider application path", kb::Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.messages.shown.clear();
        c.arrange(*this);
        kb::mnu_Examine_Click(ctx);
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.LastText(), c.message);
        EXPECT_EQ(h.messages.shown[0].icon, c.icon);
        EXPECT_EQ(All(), before);
        EXPECT_FALSE(ctx.SlotsParked);
        EXPECT_FALSE(GameStarted());
    }
}

TEST_F(PlayTest, PlaysAsManySavegamesAsTheHighestSlotNumberAndNoMore)
{
    for (int n = 0; n <= 15; ++n)
        Slot(main / "Slot4", n, "D" + std::to_string(n), static_cast<std::int16_t>(400 + n));
    Scan();
    before = All();
    std::vector<fs::path> sixteen;
    for (int n = 0; n <= 15; ++n)
        sixteen.push_back(main / "Slot4" / ("savegame." + std::to_string(n)));

    Play(sixteen);
    EXPECT_EQ(h.messages.LastText(), "You can not play more of 15 savegames at once");
    EXPECT_EQ(All(), before);
    EXPECT_FALSE(ctx.SlotsParked);

    sixteen.pop_back();
    Play(sixteen);
    EXPECT_EQ(h.messages.shown.size(), 1u);
    Files slots;
    for (int n = 0; n <= 14; ++n)
        slots["savegame." + std::to_string(n)] = before.at("arc/Slot4/savegame." + std::to_string(n));
    EXPECT_EQ(In(All(), "game"), GameWith(slots));
    EXPECT_EQ(ctx.PlayedCount, 15);
}

TEST_F(PlayTest, ASecondPlayKeepsTheParkedSavegamesAndAsksNothingWithoutNewProgress)
{
    PlayThree();
    Play({main / "Slot1" / "savegame.2"});
    EXPECT_TRUE(h.messages.shown.empty());
    const Files after = All();
    EXPECT_EQ(In(after, "game"), GameWith({{"savegame.0", before.at("arc/Slot1/savegame.2")}}));
    EXPECT_EQ(In(after, "prog/temp"), OwnSlotSet());
    EXPECT_EQ(h.shell.opened.size() + h.topWindows.activated.size(), 2u);

    // The restore still brings back the game's own savegames.
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
}

// The game saved into slot 1 over a played copy, and into the empty slot 5.
struct NewProgressWorld : PlayWorld {
    NewProgressWorld()
    {
        PlayThree();
        WriteSavegame(game / "savegame.1", "Progress", 201);
        WriteSavegame(game / "savegame.5", "More", 205);
        Scan(); // the slot-folder rows stay in the temporary folder
        progress = All();
        h.messages.shown.clear();
    }
    Files progress;
    std::string Question() const
    {
        return "These savegames in the game folder were written since the last play: savegame.1, savegame.5\r\nImport "
               "them into a new archive sub-folder first?";
    }
};

TEST(NewProgress, ASecondPlayOffersToImportItFirst)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool imported, played;
    };
    const std::vector<Case> cases = {
        {"import", {Answer::Yes}, true, true},
        {"discard", {Answer::No, Answer::Yes}, false, true},
        {"stop", {Answer::No, Answer::No}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProgressWorld t;
        t.h.messages.answers.assign(c.answers.begin(), c.answers.end());
        const std::size_t launches = t.h.shell.opened.size();
        t.Play({t.main / "Slot1" / "savegame.2"});

        ASSERT_FALSE(t.h.messages.shown.empty());
        EXPECT_EQ(t.h.messages.shown[0].text, t.Question());
        const Files after = t.All();
        EXPECT_EQ(In(after, "prog/temp"), t.OwnSlotSet());
        if (c.imported) {
            EXPECT_EQ(In(after, "arc/Slot4"), (Files{{"savegame.1", t.progress.at("game/savegame.1")},
                                                     {"savegame.5", t.progress.at("game/savegame.5")},
                                                     {"shot1.jpg", t.progress.at("game/shot1.jpg")}}));
            EXPECT_EQ(t.h.messages.LastText(), "Imported  2 savegames.");
            EXPECT_GE(t.Row(t.main / "Slot4" / "savegame.5"), 0);
            EXPECT_EQ(t.ctx.PlayedRows[0], t.Row(t.main / "Slot1" / "savegame.2"));
        } else {
            EXPECT_FALSE(fs::exists(t.main / "Slot4"));
        }
        if (c.played) {
            EXPECT_EQ(In(after, "game"), t.GameWith({{"savegame.0", t.before.at("arc/Slot1/savegame.2")}}));
            EXPECT_EQ(t.h.shell.opened.size(), launches + 1);
        } else {
            EXPECT_EQ(after, t.progress);
            EXPECT_EQ(t.h.shell.opened.size(), launches);
        }
        EXPECT_TRUE(t.ctx.SlotsParked);
    }
}

TEST(NewProgress, TheRestoreOffersToImportItFirst)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers; // the first one answers the restore question
        bool imported, restored;
    };
    const std::vector<Case> cases = {
        {"import", {Answer::Yes, Answer::Yes}, true, true},
        {"discard", {Answer::Yes, Answer::No, Answer::Yes}, false, true},
        {"stop", {Answer::Yes, Answer::No, Answer::No}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProgressWorld t;
        t.h.messages.answers.assign(c.answers.begin(), c.answers.end());
        kb::RestoreParkedSlots(t.ctx);

        ASSERT_GE(t.h.messages.shown.size(), 2u);
        EXPECT_EQ(t.h.messages.shown[1].text, t.Question());
        const Files after = t.All();
        EXPECT_EQ(fs::exists(t.main / "Slot4" / "savegame.5"), c.imported);
        if (c.restored) {
            EXPECT_EQ(In(after, "game"), In(t.before, "game"));
            EXPECT_FALSE(t.ctx.SlotsParked);
        } else {
            EXPECT_EQ(after, t.progress);
            EXPECT_TRUE(t.ctx.SlotsParked);
        }
    }
}

TEST_F(PlayTest, AnImportWhileParkedMakesItsLeftoverReplaceable)
{
    PlayThree();
    Scan();
    Answer({Answer::Yes});
    kb::ImportFromGameFolder(ctx);
    EXPECT_EQ(In(All(), "arc/Slot4").size(), 7u); // the three played savegames with their notes and shots
    h.messages.shown.clear();

    Play({main / "Slot1" / "savegame.2"});
    EXPECT_TRUE(h.messages.shown.empty()); // savegame.0 is in the archive now: nothing to ask
    EXPECT_EQ(In(All(), "game"), GameWith({{"savegame.0", before.at("arc/Slot1/savegame.2")}}));
}

TEST_F(PlayTest, ParkingThatFailsStopsBeforeTheGameFolderIsTouched)
{
    fs::create_directories(temp / "savegame.3"); // in the way of the parked copy
    const Files start = All();
    const fs::path rowPath =
        kb::SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(Row(game / "savegame.0"))]);
    PlayThree();

    EXPECT_EQ(h.messages.LastText(),
              "The game's own savegames could not be set aside in \"" + kb::DisplayPath(temp) +
                  "\", so the play was stopped; the game folder is unchanged. These files could not be copied:\r\n\"" +
                  kb::DisplayPath(game / "savegame.3") + "\"");
    EXPECT_EQ(In(All(), "game"), In(start, "game"));
    EXPECT_EQ(Archive(All()), Archive(start));
    EXPECT_TRUE(In(All(), "prog/temp").empty()); // no partial copies stay
    EXPECT_FALSE(ctx.SlotsParked);
    EXPECT_FALSE(GameStarted());
    EXPECT_EQ(kb::SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(Row(game / "savegame.0"))]), rowPath);
}

TEST_F(PlayTest, APlayedCopyThatFailsIsNamedAndLeavesItsSlotEmpty)
{
    fs::remove(game / "savegame.1");
    fs::remove(game / "note1.txt");
    fs::remove(game / "savegame.20");
    fs::create_directories(game / "savegame.1"); // in the way of the second copy
    Scan();
    before = All();
    PlayThree();

    EXPECT_EQ(h.messages.LastText(), "These files could not be copied into \"" + kb::DisplayPath(game) +
                                         "\"; the originals stay where they are:\r\n\"" +
                                         kb::DisplayPath(main / "Slot2" / "savegame.2") + "\"");
    Files expected = {{"savegame.0", before.at("arc/Slot1/savegame.7")},
                      {"note0.txt", before.at("arc/Slot1/note7.txt")},
                      {"shot0.jpg", before.at("arc/Slot1/shot7.jpg")},
                      {"savegame.2", before.at("arc/Slot3/savegame.7")},
                      {"note2.txt", before.at("arc/Slot3/note7.txt")},
                      {"notes.txt", before.at("game/notes.txt")},
                      {"tomb4.exe", "program"}};
    EXPECT_EQ(In(All(), "game"), expected);
    EXPECT_EQ(Archive(All()), Archive(before));
    EXPECT_TRUE(ctx.SlotsParked);
}

TEST_F(PlayTest, AFirstPlayThatCannotEmptyTheSlotsLeavesNothingParked)
{
    kbtest::Immutable locked(game / "savegame.3");
    if (!locked.ok)
        GTEST_SKIP() << "files can't be made unchangeable here";
    PlayThree();

    EXPECT_EQ(h.messages.LastText(),
              "The selected savegames were not copied into the game's slots. The game's own savegames are in the game "
              "folder as before. These files of the game folder could not be deleted:\r\n\"" +
                  kb::DisplayPath(game / "savegame.3") + "\"");
    // Whatever was deleted came back; the parked copies are gone with the
    // parked state, so neither exit nor the next start asks about them.
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
    EXPECT_TRUE(In(All(), "prog/temp").empty());
    EXPECT_FALSE(ctx.SlotsParked);
    ExpectSlotRowsIn(game);
    EXPECT_FALSE(GameStarted());
}

TEST_F(PlayTest, CopySelectedSavegamesFillsGapsAndNeverDeletesASourceWithoutItsCopy)
{
    const fs::path out = dir / "out";
    Slot(out, 0, "X0", 500);
    Slot(out, 2, "X2", 502);
    Select({main / "Slot1" / "savegame.2", main / "Slot1" / "savegame.7"});
    kb::CollectSelection(ctx);
    const std::vector<kb::SelectedCopy> copies = kb::CopySelectedSavegames(ctx, out, true, false);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].target, out / "savegame.1");
    EXPECT_EQ(copies[1].target, out / "savegame.3");
    EXPECT_EQ(In(All(), "out"), (Files{{"savegame.0", kbtest::SavegameBytes("X0", 500, 200, 'a' + (500 & 15))},
                                       {"savegame.2", kbtest::SavegameBytes("X2", 502, 200, 'a' + (502 & 15))},
                                       {"savegame.1", before.at("arc/Slot1/savegame.2")},
                                       {"savegame.3", before.at("arc/Slot1/savegame.7")},
                                       {"note3.txt", before.at("arc/Slot1/note7.txt")},
                                       {"shot3.jpg", before.at("arc/Slot1/shot7.jpg")}}));

    // Moving a savegame onto itself keeps it.
    kb::CopySelectedSavegames(ctx, main / "Slot1", false, true);
    EXPECT_EQ(Archive(All()), Archive(before));

    // A move whose copy fails keeps the source with its note and shot.
    const fs::path blocked = dir / "blocked";
    fs::create_directories(blocked / "savegame.7");
    kb::CopySelectedSavegames(ctx, blocked, false, true);
    EXPECT_TRUE(fs::exists(main / "Slot1" / "savegame.7"));
    EXPECT_TRUE(fs::exists(main / "Slot1" / "note7.txt"));
    EXPECT_TRUE(fs::exists(main / "Slot1" / "shot7.jpg"));
    EXPECT_FALSE(fs::exists(main / "Slot1" / "savegame.2")); // moved
    EXPECT_EQ(kbtest::ReadFile(blocked / "savegame.2"), before.at("arc/Slot1/savegame.2"));
    EXPECT_EQ(h.messages.LastText(), "These files could not be copied into \"" + kb::DisplayPath(blocked) +
                                         "\"; the originals stay where they are:\r\n\"" +
                                         kb::DisplayPath(main / "Slot1" / "savegame.7") + "\"");
}

TEST_F(PlayTest, LoadingAnArchiveWithAnotherGameFolderOffersTheRestoreFirst)
{
    PlayThree();
    kb::ArchiveProperties other = ctx.Archive;
    other.GameFolder = dir / "game2";
    const fs::path file = dir / "other.ksb";
    ASSERT_TRUE(kb::WriteArchiveFile(file, other));
    h.fileDialogs.openAnswers.push_back(file);
    Answer({Answer::Yes});

    kb::mnu_Load_Click(ctx);

    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown[0].text, kRestoreQuestion);
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
    EXPECT_FALSE(ctx.SlotsParked);
    EXPECT_EQ(ctx.Archive.GameFolder, dir / "game2");
}

TEST_F(PlayTest, ParkedSavegamesGoBackToTheFolderTheyCameFromAfterALoad)
{
    PlayThree();
    const Files played = In(All(), "game");
    kb::ArchiveProperties other = ctx.Archive;
    other.GameFolder = dir / "game2";
    WriteSavegame(other.GameFolder / "savegame.0", "Other game", 7);
    const Files otherBefore = In(All(), "game2");
    const fs::path file = dir / "other.ksb";
    ASSERT_TRUE(kb::WriteArchiveFile(file, other));
    h.fileDialogs.openAnswers.push_back(file);
    Answer({Answer::No}); // keep the played savegames for now

    kb::mnu_Load_Click(ctx);
    EXPECT_TRUE(ctx.SlotsParked);
    EXPECT_EQ(In(All(), "game"), played);

    // Later (at exit, say) the restore puts them back where they belong and
    // leaves the other game folder alone.
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_FALSE(ctx.SlotsParked);
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
    EXPECT_EQ(In(All(), "game2"), otherBefore);
}

TEST_F(PlayTest, ShutDownOffersTheRestoreAndTheNextStartKeepsWhatWasNotPutBack)
{
    PlayThree();
    const Files played = In(All(), "game");
    const Files parked = In(All(), "prog/temp");
    ctx.PreferencesFilePath = program / "manager.prf";

    Answer({Answer::No});
    kb::ShutDown(ctx);
    EXPECT_EQ(h.messages.LastText(), kRestoreQuestion);
    EXPECT_EQ(In(All(), "game"), played);

    // The game's own savegames were never put back: the next start sets
    // them aside in a folder of their own instead of emptying them away.
    kbtest::Harness next;
    kb::StartUp(next.ctx, program / "kestrelbox", "");
    EXPECT_EQ(Kept(), parked);
    EXPECT_TRUE(In(All(), "prog/temp").empty());
    EXPECT_EQ(In(All(), "game"), played);
}

TEST_F(PlayTest, APlayedCopyIsRememberedUnderTheSlotItWentTo)
{
    // savegame.20 makes the copies fill the free slots from 0: with the
    // first copy failing, the second selected savegame lands in slot 0.
    Select({main / "Slot1" / "savegame.7", main / "Slot2" / "savegame.2"});
    fs::remove(main / "Slot1" / "savegame.7");
    kb::mnu_Examine_Click(ctx);
    ASSERT_EQ(kbtest::ReadFile(game / "savegame.0"), before.at("arc/Slot2/savegame.2"));
    EXPECT_FALSE(fs::exists(game / "savegame.1"));

    // The restore sees nothing new in slot 0 and asks nothing more.
    h.messages.shown.clear();
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    ASSERT_EQ(h.messages.shown.size(), 1u) << h.messages.LastText();
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
    EXPECT_FALSE(fs::exists(main / "Slot4"));
}

TEST_F(PlayTest, ARestoreThatCannotListTheParkedSavegamesDeletesNothing)
{
    PlayThree();
    const Files played = In(All(), "game");
    const Files parked = In(All(), "prog/temp");
    fs::rename(temp, program / "temp-away");
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_NE(h.messages.LastText().find("will be offered again"), std::string::npos) << h.messages.LastText();
    EXPECT_EQ(In(All(), "game"), played);
    EXPECT_TRUE(ctx.SlotsParked);

    // Once the folder is back, the offer is kept.
    fs::rename(program / "temp-away", temp);
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_EQ(In(All(), "game"), In(before, "game"));
    EXPECT_FALSE(ctx.SlotsParked);
}

TEST_F(PlayTest, ARestoreThatFailsAtExitSaysWhereTheNextStartKeepsTheSavegames)
{
    PlayThree();
    const Files parked = In(All(), "prog/temp");
    ctx.PreferencesFilePath = program / "manager.prf";
    fs::rename(game, dir / "game-renamed");

    Answer({Answer::Yes});
    kb::ShutDown(ctx);
    const std::string text = h.messages.LastText();
    EXPECT_EQ(text.find("offered again"), std::string::npos) << text;
    EXPECT_NE(text.find("next start"), std::string::npos) << text;
    EXPECT_NE(text.find(kb::DisplayPath(temp)), std::string::npos) << text;
    EXPECT_EQ(In(All(), "prog/temp"), parked);

    kbtest::Harness next;
    kb::StartUp(next.ctx, program / "kestrelbox", "");
    EXPECT_EQ(Kept(), parked);
}

// POSIX only: on Windows a symbolic link needs a privilege that a player's
// account usually lacks.
#ifndef _WIN32
TEST_F(PlayTest, AGameFolderLinkGoesBackAsTheSameLinkAndItsTargetIsNeverTouched)
{
    const fs::path outside = dir / "elsewhere" / "mine.sav";
    fs::create_directories(outside.parent_path());
    fs::rename(game / "savegame.1", outside);
    ::chmod(outside.c_str(), 0444);
    fs::create_symlink(outside, game / "savegame.1");
    const std::string bytes = kbtest::ReadFile(outside);
    Scan();

    PlayThree();
    EXPECT_FALSE(fs::is_symlink(game / "savegame.1"));
    EXPECT_EQ(kbtest::ReadFile(temp / "savegame.1"), bytes); // the content, not a link
    Answer({Answer::Yes});
    kb::RestoreParkedSlots(ctx);
    EXPECT_FALSE(ctx.SlotsParked);
    ASSERT_TRUE(fs::is_symlink(game / "savegame.1"));
    EXPECT_EQ(fs::read_symlink(game / "savegame.1"), outside);
    EXPECT_EQ(kbtest::ReadFile(outside), bytes);
    struct stat st { };
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}
#endif

} // namespace

TEST_F(PlayTest, AsksFirstWhenTheGameWouldNotLoadASelectedSavegame)
{
    // One fails the checksum, one is laid out like another game's file.
    std::string bad = before.at("arc/Slot1/savegame.7");
    bad[150] = static_cast<char>(bad[150] + 1);
    WriteFile(main / "Slot1" / "savegame.7", bad);
    std::string other = before.at("arc/Slot2/savegame.2");
    other[40] = 'x';
    WriteFile(main / "Slot2" / "savegame.2", other);
    const Files changed = All();

    h.messages.answers = {Answer::No};
    PlayThree();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    const std::string& question = h.messages.LastText();
    EXPECT_EQ(question.rfind(kb::GetResString(kb::kStrWillNotLoad), 0), 0u) << question;
    EXPECT_NE(question.find(kb::DisplayPath(main / "Slot1" / "savegame.7")), std::string::npos);
    EXPECT_NE(question.find(kb::DisplayPath(main / "Slot2" / "savegame.2")), std::string::npos);
    EXPECT_EQ(question.find(kb::DisplayPath(main / "Slot3" / "savegame.7")), std::string::npos);
    EXPECT_EQ(h.messages.shown[0].buttons, kb::Buttons::YesNo);
    EXPECT_EQ(All(), changed);
    EXPECT_FALSE(ctx.SlotsParked);
    EXPECT_FALSE(GameStarted());

    h.messages.answers = {Answer::Yes};
    PlayThree();
    EXPECT_EQ(kbtest::ReadFile(game / "savegame.0"), bad);
    EXPECT_TRUE(ctx.SlotsParked);
    EXPECT_TRUE(GameStarted());
}
