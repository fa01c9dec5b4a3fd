// Copy benchmark: every savegame of the synthetic archive (10001, with their
// notes and screen-shots) copied into one empty folder by the copy command's
// routine, against `cp -r` of the same files into another empty folder, in
// the same run: once with the copy's pool of threads and once on one thread
// (as on a one-core machine).
//
//   kestrelbox_copy_bench [work-folder]
//   kestrelbox_copy_bench --one-thread work-folder [times]
//     for profilers: only the copy on one thread, times over (1 unless told)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SyntheticArchive.h"
#include "base/Context.h"
#include "play/Play.h"
#include "store/Scan.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Times one run of work after an untimed prepare, in milliseconds.
double TimeOf(const std::function<void()>& prepare, const std::function<void()>& work)
{
    prepare();
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::size_t FilesIn(const fs::path& folder)
{
    std::size_t n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        n += entry.is_regular_file() ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const bool oneOnly = argc > 2 && std::strcmp(argv[1], "--one-thread") == 0;
    if (oneOnly) {
        ++argv;
        --argc;
    }
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kestrelbox-copy-bench";
    const fs::path archive = root / "archive";
    const fs::path copies = root / "copies";
    const fs::path baseline = root / "baseline";
    std::printf("Building %d savegames under %s ...\n", kFolders * kPerFolder + 1, archive.c_str());
    std::fflush(stdout);
    fs::create_directories(root);
    MakeArchive(archive);

    kb::Context ctx;
    UseSyntheticArchive(ctx, archive);
    kb::ScanArchive(ctx);
    // Everything selected; the copy renumbers, as the same slot numbers
    // recur in every sub-folder.
    ctx.SelectedCount = ctx.RowCount;
    for (int i = 0; i < ctx.RowCount; ++i)
        ctx.SelectedRows[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);

    auto fresh = [](const fs::path& folder) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    };
    if (oneOnly) {
        ctx.WorkerThreads = 1;
        std::vector<double> times;
        for (int i = 0, n = argc > 2 ? std::atoi(argv[2]) : 1; i < n; ++i)
            times.push_back(
                TimeOf([&] { fresh(copies); }, [&] { kb::CopySelectedSavegames(ctx, copies, true, false); }));
        if (!times.empty())
            std::printf("files copied: %zu, median %.2f ms\n", FilesIn(copies), Median(times));
        fs::remove_all(root);
        return 0;
    }

    const std::string cp = "cp -r " + Quoted(archive / "arc") + " " + Quoted(archive / "game") + " " + Quoted(baseline);
    // Warm the caches once for both.
    fresh(copies);
    kb::CopySelectedSavegames(ctx, copies, true, false);
    fresh(baseline);
    if (std::system(cp.c_str()) != 0)
        return 1;

    // The three take turns, so that the machine's other work weighs on all
    // of them alike.
    std::vector<double> poolTimes, oneTimes, plainTimes;
    for (int i = 0; i < kRuns; ++i) {
        ctx.WorkerThreads = 0; // the pool's own choice
        poolTimes.push_back(
            TimeOf([&] { fresh(copies); }, [&] { kb::CopySelectedSavegames(ctx, copies, true, false); }));
        ctx.WorkerThreads = 1;
        oneTimes.push_back(
            TimeOf([&] { fresh(copies); }, [&] { kb::CopySelectedSavegames(ctx, copies, true, false); }));
        plainTimes.push_back(TimeOf([&] { fresh(baseline); },
                                    [&] {
                                        if (std::system(cp.c_str()) != 0)
                                            std::abort();
                                    }));
    }
    const double pool = Median(poolTimes);
    const double one = Median(oneTimes);
    const double plain = Median(plainTimes);
    std::printf("files copied: %zu by the copy, %zu by cp -r\n", FilesIn(copies), FilesIn(baseline));
    std::printf("copy, pool    %8.2f ms (median of %d)\n", pool, kRuns);
    std::printf("copy, 1 thread%8.2f ms (median of %d)\n", one, kRuns);
    std::printf("cp -r         %8.2f ms (median of %d)\n", plain, kRuns);
    std::printf("copy/cp ratio, pool     %.3f (goal at most 1.1)\n", pool / plain);
    std::printf("copy/cp ratio, 1 thread %.3f (goal at most 1.1)\n", one / plain);
    fs::remove_all(root);
    return 0;
}
