#include "SyntheticArchive.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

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
    std::string bytes(4096, '\0');
    const std::string level = "Level " + std::to_string(counter % 37);
    bytes.replace(0, level.size(), level);
    bytes[75] = static_cast<char>(counter & 0xFF);
    bytes[76] = static_cast<char>((counter >> 8) & 0xFF);
    return bytes;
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
