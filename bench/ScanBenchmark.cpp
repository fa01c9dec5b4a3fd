// Scan benchmark: builds a synthetic archive of 10001 savegames (625
// progressive sub-folders of 16, one more in the game folder, each with a
// note and every other one with a screen-shot) and measures, against floors
// measured in the same run:
//
//  - the scan against the single-thread floor (one listing per folder, a
//    77-byte read per savegame and one read per note, by name within the
//    open folder), interleaved, warm; with the scan's own pool, and with
//    one thread while both are pinned to one core;
//  - the same from a cold cache, where the caches can be dropped (root);
//  - the start-up of the program until its list is painted against a bare
//    Qt program that does the floor scan and shows a list, both offscreen in
//    fresh child processes;
//  - the peak memory that 10001 rows add to the program (peak RSS with the
//    archive minus with an empty one, each in a fresh child process).
//
//   kestrelbox_bench [work-folder]
#include <algorithm>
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

// Runs this program again with args, times it until it prints its
// "painted" line, and reads that line.
ChildResult RunChild(const std::vector<std::string>& args)
{
    ChildResult result;
    int out[2];
    if (::pipe(out) != 0)
        return result;
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t got;
    while (text.find('\n') == std::string::npos && (got = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::sscanf(text.c_str(), "painted %d %ld", &result.rows, &result.peakKiB);
    return result;
}

} // namespace

long PeakRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--program") == 0)
        return RunProgramChild(argc, argv, argv[2], argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "--bare") == 0)
        return RunBareChild(argc, argv, argv[2]);
    // For profilers: "--make ROOT" makes the archive, "--scan ROOT THREADS
    // [TIMES]" scans it, "--floor ROOT [TIMES]" runs the floor.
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

    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kestrelbox-bench";
    std::printf("Building %d savegames under %s ...\n", kFolders * kPerFolder + 1, root.c_str());
    std::fflush(stdout);
    MakeArchive(root);

    kb::Context ctx;
    UseSyntheticArchive(ctx, root);
    const int threads = kb::ScanThreadCount();
    std::printf("cores %u, scan pool %d threads\n", std::thread::hardware_concurrency(), threads);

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

    Times startProgram, startBare;
    Times memFull, memEmpty;
    if (HaveGui()) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const fs::path program = root / "program";
        fs::create_directories(program);
        std::ofstream(program / "default_shot.jpg") << "placeholder";
        kb::WriteArchiveFile(root / "bench.ksb", ctx.Archive);
        kb::ArchiveProperties empty = ctx.Archive;
        empty.MainFolder = root / "empty-arc";
        empty.GameFolder = root / "empty-game";
        fs::create_directories(empty.MainFolder);
        fs::create_directories(empty.GameFolder);
        kb::WriteArchiveFile(root / "empty.ksb", empty);
        const std::string programFile = (program / "kestrelbox").string();

        std::printf("\nStart-up until the list is painted, offscreen, fresh processes, interleaved:\n");
        int rowsProgram = -1, rowsBare = -1;
        Interleave(
            11,
            [&] {
                rowsProgram = RunChild({"--program", programFile, (root / "bench.ksb").string()}).rows;
            },
            startProgram,
            [&] {
                rowsBare = RunChild({"--bare", root.string()}).rows;
            },
            startBare);
        PrintTimes("program", startProgram);
        PrintTimes("bare Qt program", startBare);
        std::printf("  rows shown: program %d, bare %d\n", rowsProgram, rowsBare);

        std::printf("\nPeak memory (RSS) of the program, fresh processes:\n");
        for (int i = 0; i < 5; ++i) {
            memFull.ms.push_back(
                static_cast<double>(RunChild({"--program", programFile, (root / "bench.ksb").string()}).peakKiB));
            memEmpty.ms.push_back(
                static_cast<double>(RunChild({"--program", programFile, (root / "empty.ksb").string()}).peakKiB));
        }
        std::printf("  10001 rows %.1f MiB, empty archive %.1f MiB (medians of %zu)\n", memFull.Median() / 1024,
                    memEmpty.Median() / 1024, memFull.ms.size());
    } else {
        std::printf("\n(the desktop program is not built: no start-up or memory figures)\n");
    }

    std::printf("\nRatios (%d scan threads on %u cores):\n", threads, std::thread::hardware_concurrency());
    PrintRatio("scan/floor, warm", warmScan, warmFloor, "<= 0.6 on 4 or more cores");
    PrintRatio("scan/floor, warm, one thread", oneScan, oneFloor, "<= 1.1 on one core");
    if (cold)
        PrintRatio("scan/floor, cold", coldScan, coldFloor, "<= 0.4 on 4 or more cores");
    else
        std::printf("  %-30s skipped (caches not dropped)\n", "scan/floor, cold");
    if (HaveGui()) {
        PrintRatio("start-up/bare Qt program", startProgram, startBare, "<= 1.1");
        std::printf("  %-30s %+.1f MiB (min %+.1f)  goal <= +8 MiB\n", "memory added by 10001 rows",
                    (memFull.Median() - memEmpty.Median()) / 1024, (memFull.Min() - memEmpty.Max()) / 1024);
    }
    fs::remove_all(root);
    return 0;
}
