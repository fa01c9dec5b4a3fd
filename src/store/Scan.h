// Rebuilds the savegame table from the disk and shows it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace kb {

namespace fs = std::filesystem;
struct Context;

// The archive's sub-folders in scan order, at most kTableCapacity of them.
// overflow is set when more were there.
std::vector<fs::path> BuildFolderList(Context& ctx, bool& overflow);

// The savegame headers and notes are read on a small pool of threads, one
// folder at a time each; the table is then filled in folder-list order, so
// rows, lines and selection are the same as with one thread. The window is
// only touched by the calling thread. ctx.WorkerThreads, when set, gives the
// number of threads; otherwise an archive of fewer than kPoolMinFolders
// folders is read by the calling thread alone.
void ScanArchive(Context& ctx);
// The same with a given number of reading threads (1: the calling thread
// alone; 0: chosen as above).
void ScanArchive(Context& ctx, int threads);

// The size of the scan's and the copy's pools: one per core, at most
// kMaxWorkerThreads; one on a single core or when the count of cores is
// unknown.
inline constexpr int kMaxWorkerThreads = 8;
int WorkerThreadCount();
// Below this many folders (about 750 savegames) starting the pool costs
// more than it saves: 32 folders of 16 savegames were read as fast by one
// thread as by eight, 63 folders a fifth faster by the pool.
inline constexpr std::size_t kPoolMinFolders = 48;

} // namespace kb
