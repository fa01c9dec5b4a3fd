// Scan benchmark: builds a synthetic archive of 10001 savegames (625
// progressive sub-folders of 16, one more in the game folder, each with a
// note and every other one with a screen-shot) and measures, against floors
// measured in the same run:
//
//  - the scan against the single-thread floor (one listing per folder, a
//    77-byte read per savegame and one read per note, by name within the
//    open folder), interleaved, warm; with the scan's own pool, and with
//    one thread while both are pinned to one core;
//  - the scan of 100 savegames, as the program runs it, against the floor;
//  - the same from a cold cache, where the caches can be dropped (root);
//  - the start-up of the program until its list is painted, at 1, 100,
//    1000 and 10001 savegames, against a bare Qt program (kestrelbox_bare)
//    that does the floor scan and shows a list widget with the same font,
//    lines, size and uniform item sizes; both offscreen, in fresh processes,
//    ended by the same preloaded hook after the list's first paint;
//  - the peak memory at 1 row against the bare program's, and what 10001
//    rows add to the program (peak RSS with the archive minus with an empty
//    one).
//
//   kestrelbox_bench [--scans-only] [work-folder]
//     --scans-only: the scan figures alone, without start-ups and memory
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "GuiFigures.h"
#include "SyntheticArchive.h"
#include "base/Context.h"
#include "store/ArchiveFile.h"
#include "store/Scan.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Times {
    std::vector<double> ms;
    double Median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double Min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double TimeMs(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PrintTimes(const char* name, const Times& t)
{
    std::printf("  %-30s median %8.2f ms  min %8.2f  max %8.2f  (%zu runs)\n", name, t.Median(), t.Min(), t.Max(),
                t.ms.size());
}

void PrintRatio(const char* name, const Times& a, const Times& b, const char* goal)
{
    std::printf("  %-30s %.3f (min/min %.3f)  goal %s\n", name, a.Median() / b.Median(), a.Min() / b.Min(), goal);
}

// Interleaves the runs of two pieces of work, alternating which goes first.
void Interleave(int runs, const std::function<void()>& a, Times& ta, const std::function<void()>& b, Times& tb,
                const std::function<void()>& before = {})
{
    for (int i = 0; i < runs; ++i) {
        for (int half = 0; half < 2; ++half) {
            const bool first = (i + half) % 2 == 0;
            if (before)
                before();
            (first ? ta : tb).ms.push_back(TimeMs(first ? a : b));
        }
    }
}

std::string LoadAverage()
{
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

bool DropCaches()
{
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.flush();
    return static_cast<bool>(drop);
}

struct ChildResult {
    double ms = 0;
    int rows = -1;
    long peakKiB = 0;
};

// Runs program with args and the paint hook preloaded, offscreen, times it
// until the hook prints its "painted" line, and reads that line. A child
// that doesn't paint within a minute is ended and reported with rows -1.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args)
{
    ChildResult result;
    int out[2];
    if (::pipe(out) != 0)
        return result;
    std::vector<std::string> copies{program};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        if (!std::getenv("KB_BENCH_VERBOSE")) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 2);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    pollfd wait{out[0], POLLIN, 0};
    while (text.find('\n') == std::string::npos && ::poll(&wait, 1, 60000) > 0 &&
           (got = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::close(out[0]);
    if (text.find('\n') == std::string::npos)
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::sscanf(text.c_str(), "painted %d %ld", &result.rows, &result.peakKiB);
    return result;
}

#ifdef KB_PROGRAM_FILE
constexpr bool kHaveStartUp = true;
const char* const kProgramFile = KB_PROGRAM_FILE;
const char* const kProgramFolder = KB_PROGRAM_FOLDER;
const char* const kBareFile = KB_BARE_FILE;
const char* const kPaintHook = KB_PAINT_HOOK;
#else
constexpr bool kHaveStartUp = false;
const char* const kProgramFile = "";
const char* const kProgramFolder = "";
const char* const kBareFile = "";
const char* const kPaintHook = "";
#endif

// The start-up archives' sizes: one savegame, the tens to hundreds that
// most players keep, and the table's full 10001.
constexpr int kStartUpSizes[] = {1, 100, 1000, 10001};

fs::path StartUpRoot(const fs::path& root, int savegames) { return root / ("startup-" + std::to_string(savegames)); }

// The archive of that size with its archive file (startup.ksb inside it).
void MakeStartUp(const fs::path& root, int savegames, const std::string& shot)
{
    const fs::path at = StartUpRoot(root, savegames);
    MakeStartUpArchive(at, savegames, shot);
    kb::ArchiveProperties archive;
    archive.MainFolder = at / "arc";
    archive.GameFolder = at / "game";
    archive.SubfolderBaseName = "Slot";
    archive.MaxSavegameNumber = 15;
    kb::WriteArchiveFile(at / "startup.ksb", archive);
}

// A program folder of its own: the program and its data files, and no
// preferences file, so that it starts with the defaults (sounds off).
fs::path MakeProgramFolder(const fs::path& root)
{
    const fs::path folder = root / "program";
    fs::create_directories(folder);
    const fs::path built = kProgramFolder;
    fs::copy_file(kProgramFile, folder / "kestrelbox", fs::copy_options::overwrite_existing);
    for (const char* data : {"default_shot.jpg", "s1.wav", "s2.wav", "s3.wav", "s4.wav", "s5.wav", "s6.wav", "s7.wav",
                             "libkestrelbox_sound.so"})
        if (fs::exists(built / data))
            fs::copy_file(built / data, folder / data, fs::copy_options::overwrite_existing);
    return folder / "kestrelbox";
}

} // namespace

int main(int argc, char** argv)
{
    // For profilers: "--make ROOT" makes the archive, "--scan ROOT THREADS
    // [TIMES]" scans it, "--floor ROOT [TIMES]" runs the floor;
    // "--make-startup ROOT SAVEGAMES" makes a start-up archive and a
    // program folder and prints the two start-ups to profile.
    if (argc >= 4 && std::strcmp(argv[1], "--scan") == 0) {
        kb::Context ctx;
        UseSyntheticArchive(ctx, argv[2]);
        for (int i = 0, n = argc > 4 ? std::atoi(argv[4]) : 1; i < n; ++i)
            kb::ScanArchive(ctx, std::atoi(argv[3]));
        return ctx.RowCount > 0 ? 0 : 1;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--floor") == 0) {
        for (int i = 0, n = argc > 3 ? std::atoi(argv[3]) : 1; i < n; ++i)
            FloorScan(argv[2]);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) {
        MakeArchive(argv[2]);
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--make-startup") == 0 && kHaveStartUp) {
        const int savegames = std::atoi(argv[3]);
        MakeStartUp(argv[2], savegames, ScreenShotJpeg());
        const fs::path program = MakeProgramFolder(argv[2]);
        const fs::path at = StartUpRoot(argv[2], savegames);
        std::printf("QT_QPA_PLATFORM=offscreen LD_PRELOAD=%s %s %s\n", kPaintHook, program.c_str(),
                    (at / "startup.ksb").c_str());
        std::printf("QT_QPA_PLATFORM=offscreen LD_PRELOAD=%s %s %s\n", kPaintHook, kBareFile, at.c_str());
        return 0;
    }

    const bool scansOnly = argc > 1 && std::strcmp(argv[1], "--scans-only") == 0;
    if (scansOnly) {
        ++argv;
        --argc;
    }
    const bool startUp = kHaveStartUp && !scansOnly;
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kestrelbox-bench";
    std::printf("Building %d savegames under %s ...\n", kFolders * kPerFolder + 1, root.c_str());
    std::fflush(stdout);
    MakeArchive(root);

    kb::Context ctx;
    UseSyntheticArchive(ctx, root);
    const int threads = kb::WorkerThreadCount();
    std::printf("cores %u, scan pool %d threads\n", std::thread::hardware_concurrency(), threads);
    std::printf("load average at the start: %s\n", LoadAverage().c_str());

    // Warm the caches once for both.
    kb::ScanArchive(ctx);
    const std::size_t floorRows = FloorScan(root);
    std::printf("rows %d (floor %zu), folders %d\n", ctx.RowCount, floorRows, ctx.FolderCount);

    const auto scan = [&] { kb::ScanArchive(ctx, threads); };
    const auto scanOne = [&] { kb::ScanArchive(ctx, 1); };
    const auto floor = [&] { FloorScan(root); };

    std::printf("\nWarm cache, interleaved:\n");
    Times warmScan, warmFloor, oneScan, oneFloor;
    Interleave(21, scan, warmScan, floor, warmFloor);
    {
        // One thread on one core: both pinned to the core this runs on.
        cpu_set_t all, one;
        const bool pinned = ::sched_getaffinity(0, sizeof all, &all) == 0;
        CPU_ZERO(&one);
        CPU_SET(std::max(::sched_getcpu(), 0), &one);
        if (pinned)
            ::sched_setaffinity(0, sizeof one, &one);
        Interleave(21, scanOne, oneScan, floor, oneFloor);
        if (pinned)
            ::sched_setaffinity(0, sizeof all, &all);
    }
    PrintTimes("scan", warmScan);
    PrintTimes("floor", warmFloor);
    PrintTimes("scan, one thread, one core", oneScan);
    PrintTimes("floor on that core", oneFloor);

    // The scan as the program runs it (its own choice of threads) on an
    // archive of 100 savegames.
    MakeStartUp(root, 100, std::string(20000, 'j'));
    const fs::path small = StartUpRoot(root, 100);
    kb::Context smallCtx;
    smallCtx.Archive.MainFolder = small / "arc";
    smallCtx.Archive.GameFolder = small / "game";
    smallCtx.Archive.SubfolderBaseName = "Slot";
    smallCtx.Archive.MaxSavegameNumber = 15;
    kb::ScanArchive(smallCtx);
    FloorScan(small);
    Times smallScan, smallFloor;
    Interleave(
        301, [&] { kb::ScanArchive(smallCtx); }, smallScan, [&] { FloorScan(small); }, smallFloor);
    PrintTimes("scan of 100 savegames", smallScan);
    PrintTimes("floor of 100 savegames", smallFloor);

    std::printf("\nCold cache, interleaved:\n");
    Times coldScan, coldFloor;
    const bool cold = DropCaches();
    if (cold) {
        Interleave(5, scan, coldScan, floor, coldFloor, [] { DropCaches(); });
        PrintTimes("scan", coldScan);
        PrintTimes("floor", coldFloor);
    } else {
        std::printf("  skipped: the caches can't be dropped here (needs root: /proc/sys/vm/drop_caches)\n");
    }

    constexpr std::size_t kSizes = std::size(kStartUpSizes);
    Times startProgram[kSizes], startBare[kSizes], peakProgram[kSizes], peakBare[kSizes];
    Times memEmpty;
    bool shown = true;
    if (startUp) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::string shot = ScreenShotJpeg();
        for (const int savegames : kStartUpSizes)
            MakeStartUp(root, savegames, shot);
        MakeStartUp(root, 0, shot);
        const std::string program = MakeProgramFolder(root).string();
        ::setenv("LD_PRELOAD", kPaintHook, 1);

        std::printf("\nStart-up until the list is painted, offscreen, fresh processes, interleaved\n"
                    "(the program against a bare Qt program with the same list; screen-shots of %zu KiB):\n",
                    shot.size() / 1024);
        const auto runProgram = [&](std::size_t i) {
            const ChildResult r = RunChild(program, {(StartUpRoot(root, kStartUpSizes[i]) / "startup.ksb").string()});
            startProgram[i].ms.push_back(r.ms);
            peakProgram[i].ms.push_back(static_cast<double>(r.peakKiB));
            shown = shown && r.rows == kStartUpSizes[i];
        };
        const auto runBare = [&](std::size_t i) {
            const ChildResult r = RunChild(kBareFile, {StartUpRoot(root, kStartUpSizes[i]).string()});
            startBare[i].ms.push_back(r.ms);
            peakBare[i].ms.push_back(static_cast<double>(r.peakKiB));
            shown = shown && r.rows == kStartUpSizes[i];
        };
        for (int run = 0; run < 15; ++run) {
            for (std::size_t i = 0; i < kSizes; ++i) {
                if (run % 2 == 0) {
                    runProgram(i);
                    runBare(i);
                } else {
                    runBare(i);
                    runProgram(i);
                }
            }
            memEmpty.ms.push_back(
                static_cast<double>(RunChild(program, {(StartUpRoot(root, 0) / "startup.ksb").string()}).peakKiB));
        }
        ::unsetenv("LD_PRELOAD");
        for (std::size_t i = 0; i < kSizes; ++i) {
            std::printf("  %d savegames:\n", kStartUpSizes[i]);
            PrintTimes("  program", startProgram[i]);
            PrintTimes("  bare Qt program", startBare[i]);
        }
        if (!shown)
            std::printf("  WARNING: a start-up showed the wrong number of rows or didn't paint\n");

        std::printf("\nPeak memory (RSS), medians of the same start-ups:\n");
        std::printf("  1 row: program %.1f MiB, bare %.1f MiB\n", peakProgram[0].Median() / 1024,
                    peakBare[0].Median() / 1024);
        std::printf("  10001 rows %.1f MiB, empty archive %.1f MiB\n", peakProgram[kSizes - 1].Median() / 1024,
                    memEmpty.Median() / 1024);
    } else {
        std::printf("\n(%s: no start-up or memory figures)\n",
                    kHaveStartUp ? "scans only" : "the desktop program is not built");
    }

    std::printf("\nRatios (%d scan threads on %u cores; load average now %s):\n", threads,
                std::thread::hardware_concurrency(), LoadAverage().c_str());
    PrintRatio("scan/floor, warm", warmScan, warmFloor, "<= 0.6 on 4 or more cores");
    PrintRatio("scan/floor, warm, one thread", oneScan, oneFloor, "<= 1.1 on one core");
    PrintRatio("scan/floor, 100 savegames", smallScan, smallFloor, "<= 1.05");
    if (cold)
        PrintRatio("scan/floor, cold", coldScan, coldFloor, "<= 0.4 on 4 or more cores");
    else
        std::printf("  %-30s skipped (caches not dropped)\n", "scan/floor, cold");
    if (startUp) {
        for (std::size_t i = 0; i < kSizes; ++i) {
            const std::string name = "start-up/bare, " + std::to_string(kStartUpSizes[i]) + " savegames";
            PrintRatio(name.c_str(), startProgram[i], startBare[i], i + 1 < kSizes ? "<= 1.1" : "<= 0.8");
        }
        std::printf("  %-30s %+.1f MiB (min %+.1f)  goal <= +4 MiB\n", "peak memory at 1 row, over bare",
                    (peakProgram[0].Median() - peakBare[0].Median()) / 1024,
                    (peakProgram[0].Min() - peakBare[0].Max()) / 1024);
        std::printf("  %-30s %+.1f MiB (min %+.1f)  goal <= +8 MiB\n", "memory added by 10001 rows",
                    (peakProgram[kSizes - 1].Median() - memEmpty.Median()) / 1024,
                    (peakProgram[kSizes - 1].Min() - memEmpty.Max()) / 1024);
    }
    fs::remove_all(root);
    return 0;
}
