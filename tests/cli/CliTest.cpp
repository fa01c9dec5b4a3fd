// kestrelbox-cli end to end: the built program run on small archives made
// here, its output, its exit status and the files it leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/StartUp.h"
#include "platform/FileHelpers.h"
#include "store/ArchiveFile.h"
#include "store/Savegame.h"
#include "store/Scan.h"
#include "util/Fakes.h"
#include "util/Manifest.h"
#include "util/ValidSavegame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using kbtest::ReadFile;
using kbtest::WriteFile;
using Files = std::map<std::string, std::string>;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// An archive with two sub-folders, a game folder and a program folder that
// holds a copy of the program, so that its preferences file and temporary
// folder are this test's own.
class Cli : public ::testing::Test {
protected:
    kbtest::TempDir dir;
    fs::path prog = dir / "prog";
    fs::path main = dir / "arc";
    fs::path game = dir / "game";
    fs::path ksb = dir / "a.ksb";
    fs::path cli = prog / "kestrelbox-cli";

    void SetUp() override
    {
        fs::create_directories(prog);
        fs::copy_file(KB_CLI_PATH, cli);
        WriteFile(prog / "default_shot.jpg", "jpeg");
        // A launcher of another name: play never starts it (nor anything
        // else) from a test.
        WriteFile(game / "launcher", "program");
        kb::ArchiveProperties a;
        a.SubfolderBaseName = "Slot";
        a.MainFolder = main;
        a.GameFolder = game;
        a.GameExePath = game / "launcher";
        ASSERT_TRUE(kb::WriteArchiveFile(ksb, a));
        Save(main / "Slot1", 0, "Cleopatra's Palaces", 10);
        WriteFile(main / "Slot1" / "note0.txt", "first line\r\nsecond \xE9t\xE9\r\n");
        Save(main / "Slot1", 1, "Coastal Ruins", 11);
        WriteFile(main / "Slot1" / "shot1.jpg", "jpeg of 1");
        Save(main / "Slot2", 0, "Desert Railroad", 12);
        Save(game, 0, "In the game", 13);
        kb::Preferences p;
        p.ArchiveFilePath = ksb;
        p.ShotFolder = prog;
        WriteFile(prog / "manager.prf", kb::PreferencesToBytes(p));
    }

    static void Save(const fs::path& folder, int n, const std::string& level, std::int16_t counter)
    {
        WriteFile(folder / ("savegame." + std::to_string(n)),
                  kbtest::ValidSavegameBytes(level, counter, 300, static_cast<char>('a' + (counter & 15))));
    }

    Result Run(const std::vector<std::string>& arguments)
    {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> words{cli.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Result result;
        if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    // Every file of the archive, the game folder and the temporary folder.
    Files State() const
    {
        Files all = kbtest::Snapshot(dir.path());
        std::erase_if(all, [](const auto& file) {
            return file.first == "stdout" || file.first == "stderr" || file.first.rfind("prog/kestrelbox-cli", 0) == 0;
        });
        return all;
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
};

TEST_F(Cli, ListShowsTheWindowsLinesAndJsonDescribesEachRow)
{
    // The lines the main window shows for the same archive.
    kbtest::Harness h;
    h.ctx.Archive = *kb::ReadArchiveFile(ksb);
    h.ctx.TempFolder = prog / "temp";
    kb::ScanArchive(h.ctx);
    ASSERT_EQ(h.ctx.RowCount, 4);
    std::vector<std::string> expected;
    for (int i = 0; i < h.ctx.RowCount; ++i)
        expected.push_back(h.view.lines[static_cast<std::size_t>(i)] + "\t" +
                           kb::DisplayPath(kb::SavegamePath(h.ctx, h.ctx.SavegameTable[static_cast<std::size_t>(i)])));

    const Result text = Run({"list"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(Lines(text.out), expected);
    EXPECT_NE(text.out.find("second \xC3\xA9t\xC3\xA9"), std::string::npos); // UTF-8

    const Result json = Run({"--archive", ksb.string(), "list", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::string slot1 = (main / "Slot1").string();
    for (const std::string& part : std::vector<std::string>{
             "\"path\": \"" + slot1 + "/savegame.0\", \"folder\": \"" + slot1 +
                 "\", \"counter\": 10, \"level\": \"Cleopatra's Palaces\", \"note\": \"first line\\nsecond "
                 "\xC3\xA9t\xC3\xA9\", \"shot\": null, \"in_game_folder\": false, \"valid\": true}",
             "\"counter\": 11, \"level\": \"Coastal Ruins\", \"note\": \"\", \"shot\": \"" + slot1 + "/shot1.jpg\"",
             std::string("\"level\": \"In the game\", \"note\": \"\", \"shot\": null, \"in_game_folder\": true, "
                         "\"valid\": true}"),
         })
        EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;
    EXPECT_EQ(json.out.front(), '[');
    EXPECT_EQ(json.out.substr(json.out.size() - 2), "]\n");
    EXPECT_EQ(Lines(json.out).size(), 6u); // one object a line
}

TEST_F(Cli, ImportThenPlayAndRestoreGiveTheGameFolderBackByteForByte)
{
    Save(game, 1, "Also new", 14);
    const Result imported = Run({"import"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find("Imported  2 savegames."), std::string::npos) << imported.err;
    EXPECT_TRUE(fs::exists(main / "Slot3" / "savegame.0"));
    EXPECT_TRUE(fs::exists(main / "Slot3" / "savegame.1"));
    const Files gameBefore = kbtest::Snapshot(game);
    ASSERT_EQ(gameBefore.size(), 2u); // the launcher and the most recent savegame as savegame.0

    const Result played =
        Run({"play", (main / "Slot2" / "savegame.0").string(), (main / "Slot1" / "savegame.1").string()});
    EXPECT_EQ(played.status, 0) << played.err;
    // Table order, whatever the order of the arguments.
    EXPECT_EQ(ReadFile(game / "savegame.0"), ReadFile(main / "Slot1" / "savegame.1"));
    EXPECT_EQ(ReadFile(game / "savegame.1"), ReadFile(main / "Slot2" / "savegame.0"));
    EXPECT_EQ(ReadFile(game / "shot0.jpg"), "jpeg of 1");
    {
        // The window started now knows them as parked too.
        kbtest::Harness h;
        kb::StartUp(h.ctx, cli, "");
        EXPECT_TRUE(h.ctx.SlotsParked);
        EXPECT_EQ(h.ctx.SlotFolder, prog / "temp");
    }

    // The question is not guessed: nothing changes.
    const Files parked = State();
    const Result asked = Run({"restore"});
    EXPECT_EQ(asked.status, 3);
    EXPECT_NE(asked.err.find("Restore in tomb raider folder the old original savegames?"), std::string::npos);
    EXPECT_EQ(State(), parked);
    const Result declined = Run({"restore", "--no"});
    EXPECT_EQ(declined.status, 0) << declined.err;
    EXPECT_EQ(State(), parked);

    const Result restored = Run({"restore", "--yes"});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(kbtest::Snapshot(game), gameBefore);
    const Result again = Run({"restore"});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("No savegames are set aside"), std::string::npos);
}

TEST_F(Cli, AParkedRecordThatNoLongerMatchesIsNotTrusted)
{
    ASSERT_EQ(Run({"play", (main / "Slot2" / "savegame.0").string()}).status, 0);
    WriteFile(prog / "temp" / "savegame.0", "changed meanwhile");
    const Result r = Run({"restore", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("No savegames are set aside"), std::string::npos) << r.err;
    // Nothing was put back from it, and nothing was deleted: the next start
    // of the window keeps it aside.
    EXPECT_EQ(ReadFile(game / "savegame.0"), ReadFile(main / "Slot2" / "savegame.0"));
    EXPECT_EQ(ReadFile(prog / "temp" / "savegame.0"), "changed meanwhile");
    EXPECT_FALSE(fs::exists(prog / "temp" / "parked.state"));
}

TEST_F(Cli, FindPrintsTheMatchingPaths)
{
    const std::string s10 = (main / "Slot1" / "savegame.0").string();
    const std::string s11 = (main / "Slot1" / "savegame.1").string();
    const std::string s20 = (main / "Slot2" / "savegame.0").string();
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"find", "RUINS"}, s11 + "\n"},
        {{"find", "\xC3\x89T\xC3\x89"}, s10 + "\n"}, // in a note, letter case folded in the code page
        {{"find", "\xC3\xA9t\xC3\xA9", "--level"}, ""},
        {{"find", "a", "--with-shot"}, s11 + "\n"},
        {{"find", "", "--with-note"}, s10 + "\n"},
        {{"find", "OA", "--level"}, s11 + "\n" + s20 + "\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
}

TEST_F(Cli, VerifyNamesTheSavegamesTheGameWouldNotLoad)
{
    const Result clean = Run({"verify"});
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_EQ(clean.out, "");

    std::string bytes = ReadFile(main / "Slot1" / "savegame.1");
    bytes[200] = static_cast<char>(bytes[200] + 1);
    WriteFile(main / "Slot1" / "savegame.1", bytes);
    WriteFile(main / "Slot2" / "savegame.1", std::string(300, '\x01')); // not this game's
    const Result damaged = Run({"verify"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(Lines(damaged.out), (std::vector<std::string>{(main / "Slot1" / "savegame.1").string() + "\t" +
                                                                kb::GetResString(kb::kStrCliChecksumFails),
                                                            (main / "Slot2" / "savegame.1").string() + "\t" +
                                                                kb::GetResString(kb::kStrCliNotThisGamesSavegame)}));
}

TEST_F(Cli, ExitStatusesTellUsageFromFailure)
{
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{}, 2},
        {{"copy"}, 2},
        {{"list", "--yes"}, 2},
        {{"--archive"}, 2},
        {{"--bogus", "list"}, 2},
        {{"import", "--yes", "--no"}, 2},
        {{"play"}, 2},
        {{"find"}, 2},
        {{"verify", "x"}, 2},
        {{"--archive", (dir / "missing.ksb").string(), "list"}, 1},
        {{"--prf", (dir / "missing.prf").string(), "list"}, 1},
        {{"play", (dir / "elsewhere" / "savegame.0").string()}, 1},
        {{"play", (game / "savegame.0").string()}, 1}, // a game-folder savegame is not played
    };
    Save(game, 0, "Older", 9);
    // The archive file may take the savegame count of the scan, as at the
    // window's exit; nothing else changes.
    auto savegames = [&] {
        Files all = State();
        all.erase("a.ksb");
        return all;
    };
    const Files withOlder = savegames();
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]) << " " << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(savegames(), withOlder);

    // Nothing newer than the archive: said so, and nothing is imported.
    const Result nothing = Run({"import", "--yes"});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_NE(nothing.err.find(kb::GetResString(kb::kStrNothingToImport)), std::string::npos);
    EXPECT_FALSE(fs::exists(main / "Slot3"));

    // No archive named and none in the preferences.
    WriteFile(prog / "manager.prf", kb::PreferencesToBytes(kb::Preferences{}));
    EXPECT_EQ(Run({"list"}).status, 1);
}

} // namespace
