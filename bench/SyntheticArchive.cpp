#include "SyntheticArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "ValidSavegame.h"
#include "base/Context.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Savegame(int counter)
{
    return kbtest::ValidSavegameBytes("Level " + std::to_string(counter % 37), static_cast<std::int16_t>(counter), 4096,
                                      '\0');
}

} // namespace

void MakeArchive(const fs::path& root)
{
    fs::remove_all(root);
    fs::create_directories(root / "game");
    const std::string shot(20000, 'j');
    int counter = 0;
    auto slot = [&](const fs::path& folder, int n) {
        Write(folder / ("savegame." + std::to_string(n)), Savegame(counter));
        Write(folder / ("note" + std::to_string(n) + ".txt"),
              "Note of save " + std::to_string(counter) + "\r\nsecond line\r\n");
        if (counter % 2 == 0)
            Write(folder / ("shot" + std::to_string(n) + ".jpg"), shot);
        ++counter;
    };
    for (int k = 1; k <= kFolders; ++k) {
        const fs::path folder = root / "arc" / ("Slot" + std::to_string(k));
        fs::create_directories(folder);
        for (int n = 0; n < kPerFolder; ++n)
            slot(folder, n);
    }
    slot(root / "game", 0);
}

void UseSyntheticArchive(kb::Context& ctx, const fs::path& root)
{
    ctx.Archive.MainFolder = root / "arc";
    ctx.Archive.GameFolder = root / "game";
    ctx.Archive.SubfolderBaseName = "Slot";
    ctx.Archive.MaxSavegameNumber = 15;
}

double MedianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

namespace {

// Lists the folder open at fd (taken over) and reads its savegame headers
// and notes by name within it.
std::size_t FloorFolder(int fd, std::vector<FloorRow>* rows)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return 0;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    std::size_t found = 0;
    char buffer[64 * 1024];
    for (const std::string& name : names) {
        const bool savegame = name.rfind("savegame.", 0) == 0;
        if (!savegame && name.rfind("note", 0) != 0)
            continue;
        const int file = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        const ssize_t got = ::read(file, buffer, savegame ? 77 : sizeof buffer);
        ::close(file);
        if (!savegame)
            continue;
        ++found;
        if (rows && got == 77) {
            FloorRow& row = rows->emplace_back();
            row.level.assign(buffer, ::strnlen(buffer, 75));
            row.counter = static_cast<std::int16_t>(static_cast<unsigned char>(buffer[75]) |
                                                    (static_cast<unsigned char>(buffer[76]) << 8));
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::size_t FloorScan(const fs::path& root, std::vector<FloorRow>* rows)
{
    std::size_t found = 0;
    const int main = ::open((root / "arc").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (main >= 0) {
        std::vector<std::string> folders;
        if (DIR* dir = ::fdopendir(::dup(main))) {
            while (const dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.')
                    folders.emplace_back(entry->d_name);
            ::closedir(dir);
        }
        for (const std::string& folder : folders) {
            const int fd = ::openat(main, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0)
                found += FloorFolder(fd, rows);
        }
        ::close(main);
    }
    const int game = ::open((root / "game").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (game >= 0)
        found += FloorFolder(game, rows);
    return found;
}
