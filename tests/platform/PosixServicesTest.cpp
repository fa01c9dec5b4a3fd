// The POSIX shell service and the window service without a display.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "platform/PlatformServices.h"
#include "play/GameLaunch.h"
#include "util/Fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sets an environment variable for one test and puts it back afterwards.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::optional<std::string>& value)
        : key(name)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard()
    {
        if (saved)
            ::setenv(key.c_str(), saved->c_str(), 1);
        else
            ::unsetenv(key.c_str());
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string key;
    std::optional<std::string> saved;
};

void MakeExecutable(const fs::path& path, const std::string& text)
{
    kbtest::WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// A stand-in program that writes its working folder, its argument count
// and its arguments, one a line, into record.
void MakeRecorder(const fs::path& path, const fs::path& record)
{
    const std::string out = record.string();
    MakeExecutable(path, "#!/bin/sh\n"
                         "{ pwd -P; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                             out + ".tmp' && /bin/mv '" + out + ".tmp' '" + out + "'\n");
}

// The lines a started recorder wrote; it runs detached, so this waits for
// its file (bounded).
std::vector<std::string> RecordedLines(const fs::path& record)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    std::vector<std::string> lines;
    std::istringstream in(kbtest::ReadFile(record));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    fs::remove(record);
    return lines;
}

struct ShellTest : ::testing::Test {
    kbtest::TempDir dir;
    fs::path bin = dir / "bin";
    fs::path record = dir / "record.txt";
    // Only the test's own folder is searched for helper programs.
    EnvGuard path{"PATH", bin.string()};
    std::unique_ptr<kb::ShellService> shell = kb::MakeShellService();

    ShellTest() { fs::create_directories(bin); }
};

TEST_F(ShellTest, StartsAnExecutableDirectlyInItsOwnFolderAndLeavesNoChildBehind)
{
    const fs::path game = dir / "Tomb Raider 4";
    MakeRecorder(game / "tomb4.exe", record);

    ASSERT_TRUE(shell->OpenDocument(game / "tomb4.exe", "", false, {}));
    EXPECT_EQ(RecordedLines(record), (std::vector<std::string>{fs::canonical(game).string(), "0"}));
    // The started program was detached and nothing is left to reap.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // The name matches without regard to case; a given folder is used.
    ASSERT_TRUE(shell->OpenDocument(game / "TOMB4.EXE", "", false, dir.path()));
    EXPECT_EQ(RecordedLines(record), (std::vector<std::string>{fs::canonical(dir.path()).string(), "0"}));
}

TEST_F(ShellTest, StartsAWindowsProgramThroughWineWithNothingInterpreted)
{
    MakeRecorder(bin / "wine", record);
    const fs::path game = dir / "TR4 $(touch pwned); `touch pwned2` 'q' \"x\"";
    kbtest::WriteFile(game / "Tomb4.EXE", "MZ not a native program");

    ASSERT_TRUE(shell->OpenDocument(game / "Tomb4.EXE", "", false, {}));
    EXPECT_EQ(RecordedLines(record),
              (std::vector<std::string>{fs::canonical(game).string(), "1", (game / "Tomb4.EXE").string()}));
    EXPECT_FALSE(fs::exists(dir / "pwned") || fs::exists(game / "pwned") || fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2") || fs::exists(game / "pwned2") || fs::exists("pwned2"));
}

TEST_F(ShellTest, HandsDocumentsToTheDesktopOpenerAsOneArgument)
{
    MakeRecorder(bin / "xdg-open", record);
    const fs::path help = dir / "help savegame;.txt";
    kbtest::WriteFile(help, "help");

    ASSERT_TRUE(shell->OpenDocument(help, "", false, {}));
    EXPECT_EQ(RecordedLines(record),
              (std::vector<std::string>{fs::canonical(dir.path()).string(), "1", help.string()}));
}

TEST_F(ShellTest, ReportsFalseWhenNothingCouldBeStarted)
{
    MakeExecutable(dir / "no-interpreter" / "tomb4.exe", "#!/nonexistent/interpreter\n");
    MakeExecutable(dir / "no-format" / "tomb4.exe", "not a program\n");
    MakeRecorder(dir / "game" / "tomb4.exe", record);
    kbtest::WriteFile(dir / "readme.txt", "no opener is installed");

    struct Case {
        const char* what;
        fs::path file;
        fs::path folder;
    };
    const Case cases[] = {
        {"missing program", dir / "missing" / "tomb4.exe", {}},
        {"empty path", {}, {}},
        {"interpreter missing", dir / "no-interpreter" / "tomb4.exe", {}},
        {"not an executable format", dir / "no-format" / "tomb4.exe", {}},
        {"working folder missing", dir / "game" / "tomb4.exe", dir / "missing-folder"},
        {"document without an opener", dir / "readme.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(shell->OpenDocument(c.file, "", false, c.folder));
    }
    EXPECT_FALSE(fs::exists(record));
}

TEST(TopWindowsWithoutDisplay, FindNoWindowsAndNeverCrash)
{
    for (const std::optional<std::string>& display :
         {std::optional<std::string>{}, std::optional<std::string>{":4711"}}) {
        SCOPED_TRACE(display.value_or("(unset)"));
        EnvGuard guard("DISPLAY", display);
        std::unique_ptr<kb::TopWindowService> service = kb::MakeTopWindowService();
        kbtest::Harness h;
        h.ctx.services.topWindows = service.get();
        h.ctx.Archive.GameExePath = "/games/tr4/tomb4.exe";

        EXPECT_TRUE(service->Enumerate().empty());
        EXPECT_FALSE(service->Activate(1));
        service->SendEnter();
        kb::Pul_StartTomb_Click(h.ctx);
        ASSERT_EQ(h.shell.opened.size(), 1u);
        EXPECT_EQ(h.shell.opened[0].file, fs::path("/games/tr4/tomb4.exe"));
    }
}

} // namespace

#endif // _WIN32
