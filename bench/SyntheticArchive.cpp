#include "SyntheticArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// Writes slot n of folder: savegame, note and, for even counters, shot.
void Slot(const fs::path& folder, int n, int counter, const std::string& shot)
{
    Write(folder / ("savegame." + std::to_string(n)), Savegame(counter));
    Write(folder / ("note" + std::to_string(n) + ".txt"),
          "Note of save " + std::to_string(counter) + "\r\nsecond line\r\n");
    if (counter % 2 == 0)
        Write(folder / ("shot" + std::to_string(n) + ".jpg"), shot);
}

} // namespace

void MakeArchive(const fs::path& root)
{
    fs::remove_all(root);
    fs::create_directories(root / "game");
    const std::string shot(20000, 'j');
    int counter = 0;
    for (int k = 1; k <= kFolders; ++k) {
        const fs::path folder = root / "arc" / ("Slot" + std::to_string(k));
        fs::create_directories(folder);
        for (int n = 0; n < kPerFolder; ++n)
            Slot(folder, n, counter++, shot);
    }
    Slot(root / "game", 0, counter, shot);
}

void MakeStartUpArchive(const fs::path& root, int savegames, const std::string& shot)
{
    fs::remove_all(root);
    fs::create_directories(root / "game");
    fs::create_directories(root / "arc");
    for (int counter = 0; counter < savegames; ++counter) {
        const fs::path folder = root / "arc" / ("Slot" + std::to_string(counter / kPerFolder + 1));
        if (counter % kPerFolder == 0)
            fs::create_directories(folder);
        Slot(folder, counter % kPerFolder, counter, shot);
    }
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
    // For the rows: the slot numbers' notes and screen-shots, then the
    // savegames in slot order, as a list shows them.
    std::vector<std::string> notes(rows ? kPerFolder : 0);
    std::vector<char> shots(rows ? kPerFolder : 0, 0);
    std::vector<std::pair<int, FloorRow>> slotRows;
    std::size_t found = 0;
    char buffer[64 * 1024];
    for (const std::string& name : names) {
        const bool savegame = name.rfind("savegame.", 0) == 0;
        if (rows && name.rfind("shot", 0) == 0) {
            const int n = std::atoi(name.c_str() + 4);
            if (n >= 0 && n < kPerFolder)
                shots[static_cast<std::size_t>(n)] = 1;
        }
        if (!savegame && name.rfind("note", 0) != 0)
            continue;
        const int file = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        const ssize_t got = ::read(file, buffer, savegame ? 77 : sizeof buffer);
        ::close(file);
        if (!savegame) {
            if (rows && got > 0) {
                const int n = std::atoi(name.c_str() + 4);
                if (n >= 0 && n < kPerFolder)
                    notes[static_cast<std::size_t>(n)].assign(buffer, static_cast<std::size_t>(got));
            }
            continue;
        }
        ++found;
        if (rows && got == 77) {
            FloorRow& row = slotRows.emplace_back(std::atoi(name.c_str() + 9), FloorRow{}).second;
            row.level.assign(buffer, ::strnlen(buffer, 75));
            row.counter = static_cast<std::int16_t>(static_cast<unsigned char>(buffer[75]) |
                                                    (static_cast<unsigned char>(buffer[76]) << 8));
        }
    }
    ::closedir(dir);
    if (rows) {
        std::sort(slotRows.begin(), slotRows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [n, row] : slotRows) {
            if (n >= 0 && n < kPerFolder) {
                row.note = std::move(notes[static_cast<std::size_t>(n)]);
                row.shot = shots[static_cast<std::size_t>(n)] != 0;
            }
            rows->push_back(std::move(row));
        }
    }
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
