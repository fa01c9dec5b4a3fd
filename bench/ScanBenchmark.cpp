// Scan benchmark: builds a synthetic archive of 10001 savegames (625
// progressive sub-folders of 16, one more in the game folder, each with a
// note and every other one with a screen-shot), then times the scan against
// a bare baseline over the same files, in the same run.
//
//   kestrelbox_bench [work-folder]
//
// Where the desktop program is built it also times the main window: filling
// and painting the list with every line, and a whole start-up with the
// archive until the window is painted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "GuiFigures.h"
#include "SyntheticArchive.h"
#include "base/Context.h"
#include "store/Scan.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The least a scan must do: list each folder once, read the 77 header bytes
// of every savegame and the whole note beside it.
std::size_t Baseline(const fs::path& root)
{
    std::size_t bytes = 0;
    std::vector<fs::path> folders;
    for (int k = 1; k <= kFolders; ++k)
        folders.push_back(root / "arc" / ("Slot" + std::to_string(k)));
    folders.push_back(root / "game");
    char buffer[4096];
    auto readFile = [&](const fs::path& p, std::size_t max) {
        const int fd = ::open(p.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        const ssize_t got = ::read(fd, buffer, std::min(max, sizeof buffer));
        if (got > 0)
            bytes += static_cast<std::size_t>(got);
        ::close(fd);
    };
    if (DIR* main = ::opendir((root / "arc").c_str())) {
        while (::readdir(main)) { }
        ::closedir(main);
    }
    for (const fs::path& folder : folders) {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(folder.c_str())) {
            while (const dirent* e = ::readdir(d))
                names.emplace_back(e->d_name);
            ::closedir(d);
        }
        for (const std::string& name : names) {
            if (name.rfind("savegame.", 0) == 0)
                readFile(folder / name, 77);
            else if (name.rfind("note", 0) == 0)
                readFile(folder / name, sizeof buffer);
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kestrelbox-bench";
    std::printf("Building %d savegames under %s ...\n", kFolders * kPerFolder + 1, root.c_str());
    std::fflush(stdout);
    MakeArchive(root);

    kb::Context ctx;
    UseSyntheticArchive(ctx, root);

    // Warm the file system's caches once for both.
    kb::ScanArchive(ctx);
    Baseline(root);

    const double scan = MedianMs([&] { kb::ScanArchive(ctx); });
    const double baseline = MedianMs([&] { Baseline(root); });
    std::printf("rows %d, folders %d\n", ctx.RowCount, ctx.FolderCount);
    std::printf("scan       %8.2f ms (median of %d)\n", scan, kRuns);
    std::printf("baseline   %8.2f ms (median of %d)\n", baseline, kRuns);
    std::printf("scan/baseline ratio %.3f (target at most 1.25)\n", scan / baseline);

    const int result = GuiFigures(argc, argv, ctx, root, scan);
    fs::remove_all(root);
    return result;
}
