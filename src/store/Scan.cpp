#include "store/Scan.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "store/ArchiveFile.h"
#include "store/List.h"
#include "store/Savegame.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

std::vector<fs::path> AllSubfolders(const fs::path& main, bool& overflow)
{
    std::vector<fs::path> folders;
    for (const DirEntry& entry : ListFolder(main)) {
        // Only plain folders: read-only, hidden or dot folders are skipped.
        if (entry.attributes != AttrDirectory || entry.name.empty() || entry.name[0] == '.')
            continue;
        if (static_cast<int>(folders.size()) == kTableCapacity) {
            overflow = true;
            break;
        }
        folders.push_back(main / PathFromNarrow(entry.name));
    }
    return folders;
}

std::vector<fs::path> ProgressiveSubfolders(const fs::path& main, const std::string& base, bool& overflow)
{
    std::vector<fs::path> folders;
    if (!IsSafeSubfolderBaseName(base))
        return folders;
    // One listing of the main folder; names match without regard to case,
    // and the first entry of a name wins as in a directory search.
    std::unordered_map<std::string, std::string> names; // lower-case → as on disk
    for (std::string& name : ListFolderNames(main))
        names.try_emplace(LowerCase(name), std::move(name));
    const std::string lowerBase = LowerCase(base);
    for (int n = 1;; ++n) {
        const auto it = names.find(lowerBase + std::to_string(n));
        if (it == names.end())
            break;
        const std::string* found = &it->second;
        if (static_cast<int>(folders.size()) == kTableCapacity) {
            overflow = true;
            break;
        }
        folders.push_back(main / PathFromNarrow(*found));
    }
    return folders;
}

// Note and screen-shot names by slot number, built once for a scan by each
// reader.
class SlotNames {
public:
    const std::string& Note(int n) { return Get(notes, n, NoteFileName); }
    const std::string& Shot(int n) { return Get(shots, n, ShotFileName); }

private:
    std::vector<std::string> notes, shots;
    static const std::string& Get(std::vector<std::string>& cache, int n, std::string (*make)(int))
    {
        if (cache.size() <= static_cast<std::size_t>(n))
            cache.resize(static_cast<std::size_t>(n) + 1);
        std::string& name = cache[static_cast<std::size_t>(n)];
        if (name.empty())
            name = make(n);
        return name;
    }
};

// What reading one folder gave: its rows in slot order and their list lines.
struct FolderRows {
    std::vector<SavegameEntry> rows;
    std::vector<std::string> lines;
    std::exception_ptr error; // a failure other than a file's, passed on to the scan

    void Reserve(std::size_t count)
    {
        rows.reserve(count);
        lines.reserve(count);
    }
    SavegameEntry* Next() { return &rows.emplace_back(); }
    void AddLine(std::string line) { lines.push_back(std::move(line)); }
};

// Rows written straight into the table at RowCount, when the folder read is
// the next one the table takes.
struct TableRows {
    Context& ctx;
    std::vector<std::string>& lines;
    bool full = false; // a savegame met the full table

    void Reserve(std::size_t) { }
    SavegameEntry* Next()
    {
        if (ctx.RowCount >= kTableCapacity) {
            full = true;
            return nullptr;
        }
        return &ctx.SavegameTable[static_cast<std::size_t>(ctx.RowCount)];
    }
    // The row counts once it is whole, with its line.
    void AddLine(std::string line)
    {
        lines.push_back(std::move(line));
        ++ctx.RowCount;
    }
};

// Reads the rows of one folder, opened within the main folder where it lies
// in it. The folder is listed once and its files are read through the same
// open folder. With FolderRows it touches nothing shared: any number of
// these run side by side.
template <typename Rows>
void ReadFolderRows(const FolderReader& main, const fs::path& folder, std::int16_t folderIndex, int max,
                    const ListFlags& flags, SlotNames& names, Rows& out)
{
    if (folder.empty())
        return;
    FolderReader reader(main, folder);
    SlotFileTable slots(reader.List(), max);
    std::size_t count = 0;
    for (int n = 0; n < slots.End(); ++n)
        count += slots.Savegame(n).empty() ? 0 : 1;
    out.Reserve(count);
    for (int n = 0; n < slots.End(); ++n) {
        if (slots.Savegame(n).empty())
            continue;
        SavegameEntry* const next = out.Next();
        if (!next)
            return;
        SavegameEntry& row = *next; // every field is set: the row may hold an earlier scan's
        row.FolderIndex = folderIndex;
        row.SlotNumber = static_cast<std::int16_t>(n);
        row.SavegameName = slots.TakeSavegame(n);
        const bool hasNote = !slots.Note(n).empty();
        const bool hasShot = !slots.Shot(n).empty();
        row.NoteName = hasNote ? slots.TakeNote(n) : names.Note(n);
        row.ShotName = hasShot ? slots.TakeShot(n) : names.Shot(n);
        row.NoteListed = hasNote;
        row.ShotListed = hasShot;
        row.NoteText.clear();
        row.NoteCut = false;
        row.Check.reset();
        if (hasNote)
            if (std::optional<std::string> note = reader.Read(row.NoteName, kNoteReadMax + 1))
                row.NoteText = NoteTextFromFileStart(std::move(*note), row.NoteCut);
        char header[kHeaderSize];
        const long got = reader.ReadInto(row.SavegameName, header, sizeof header);
        SavegameHeader parsed =
            got >= 0 ? ParseSavegameHeader(std::string_view(header, static_cast<std::size_t>(got))) : SavegameHeader{};
        row.LevelName = std::move(parsed.LevelName);
        row.SaveCounter = parsed.SaveCounter;
        out.AddLine(ShownListLine(row, hasShot, flags));
    }
}

// The folders of one scan read on a small pool of threads, handed over in
// list order. The calling thread reads too whenever the folder it waits for
// is not yet taken, so with no helper threads it reads every folder itself,
// in order.
class FolderPool {
public:
    FolderPool(const FolderReader& main, const std::vector<const fs::path*>& folders, int max, const ListFlags& flags,
               int threads)
        : main_(main)
        , folders_(folders)
        , max_(max)
        , flags_(flags)
        , results_(folders.size())
        , done_(folders.size(), 0)
    {
        const std::size_t helpers =
            std::min(static_cast<std::size_t>(std::max(threads, 1) - 1), folders.size() > 0 ? folders.size() - 1 : 0);
        for (std::size_t i = 0; i < helpers; ++i) {
            try {
                helpers_.emplace_back([this] {
                    SlotNames names;
                    while (ReadNext(names)) { }
                });
            } catch (const std::system_error&) {
                break; // fewer helpers; the calling thread reads the rest
            }
        }
    }
    ~FolderPool() { Stop(); } // the helpers finish their folder and are joined

    FolderPool(const FolderPool&) = delete;
    FolderPool& operator=(const FolderPool&) = delete;

    // Takes folder k for the caller to read itself, when no one has taken
    // it yet and every folder before it was taken.
    bool Claim(std::size_t k)
    {
        if (stop_.load())
            return false;
        std::size_t expected = k;
        return next_.compare_exchange_strong(expected, k + 1);
    }

    // The rows of folder k, once read; taken in ascending k.
    FolderRows& Get(std::size_t k)
    {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                if (done_[k])
                    break;
                if (next_.load() > k) { // taken by a helper: wait for it
                    ready_.wait(lock, [&] { return done_[k] != 0; });
                    break;
                }
            }
            if (!ReadNext(names_)) { // every folder is taken: wait for k
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return done_[k] != 0; });
                break;
            }
        }
        if (results_[k].error)
            std::rethrow_exception(results_[k].error);
        return results_[k];
    }

    // No further folders are started.
    void Stop() { stop_.store(true); }

private:
    bool ReadNext(SlotNames& names)
    {
        if (stop_.load())
            return false;
        const std::size_t k = next_.fetch_add(1);
        if (k >= folders_.size())
            return false;
        const auto index = static_cast<std::int16_t>(k + 1 == folders_.size() ? 0 : k + 1);
        try {
            ReadFolderRows(main_, *folders_[k], index, max_, flags_, names, results_[k]);
        } catch (...) {
            results_[k].error = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            done_[k] = 1;
        }
        ready_.notify_all();
        return true;
    }

    const FolderReader& main_;
    const std::vector<const fs::path*>& folders_;
    const int max_;
    const ListFlags& flags_;
    std::vector<FolderRows> results_;
    std::vector<char> done_; // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable ready_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    SlotNames names_; // the calling thread's
    std::vector<std::jthread> helpers_; // last: joined before the rest goes
};

} // namespace

std::vector<fs::path> BuildFolderList(Context& ctx, bool& overflow)
{
    overflow = false;
    if (ctx.Prefs.AllSubfolders != kFlagOn && ctx.Prefs.AllSubfolders != kFlagOff)
        return {};
    ctx.Archive.MainFolder = TrimPath(ctx.Archive.MainFolder);
    const fs::path main = ctx.Archive.MainFolder;
    if (main.empty())
        return {};
    if (ctx.Prefs.AllSubfolders == kFlagOn)
        return AllSubfolders(main, overflow);
    return ProgressiveSubfolders(main, NameFromCodePage(Trim(ctx.Archive.SubfolderBaseName)), overflow);
}

int WorkerThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(kMaxWorkerThreads)));
}

void ScanArchive(Context& ctx) { ScanArchive(ctx, ctx.WorkerThreads > 0 ? ctx.WorkerThreads : 0); }

void ScanArchive(Context& ctx, int threads)
{
    PlaySoundEffect(ctx, 5);
    MainView& view = ctx.View();
    view.ClearList();
    ctx.RowCount = 0;
    ctx.FolderCount = 0;
    ctx.FoundCount = 0;
    ctx.FoundPosition = 0;

    bool overflow = false;
    ctx.ArchiveFolders = BuildFolderList(ctx, overflow);
    const std::vector<fs::path>& folders = ctx.ArchiveFolders;
    ctx.FolderCount = static_cast<std::int16_t>(folders.size());

    // The rows of the archive folders in list order, then those of the
    // slot folder; the pool reads the folders side by side and hands them
    // over in this order, so the table is the same whatever the threads.
    ctx.SlotFolder = ctx.SlotsParked ? ctx.TempFolder : TrimPath(ctx.Archive.GameFolder);
    std::vector<const fs::path*> order;
    order.reserve(folders.size() + 1);
    for (const fs::path& folder : folders)
        order.push_back(&folder);
    order.push_back(&ctx.SlotFolder);
    if (threads <= 0)
        threads = order.size() < kPoolMinFolders ? 1 : WorkerThreadCount();

    const ListFlags flags = MakeListFlags();
    std::vector<std::string> lines;
    // Room for as many lines as the folders can hold, up to the table's.
    const std::size_t slots = static_cast<std::size_t>(std::max<int>(ctx.Archive.MaxSavegameNumber, -1) + 1);
    lines.reserve(std::min(order.size() * slots, static_cast<std::size_t>(kTableCapacity)));
    bool room = true;
    {
        // The archive folders are opened within the main folder, held open.
        const FolderReader main(folders.empty() ? fs::path() : ctx.Archive.MainFolder);
        FolderPool pool(main, order, ctx.Archive.MaxSavegameNumber, flags, threads);
        const int max = ctx.Archive.MaxSavegameNumber;
        SlotNames names;
        for (std::size_t k = 0; k < order.size() && room; ++k) {
            if (pool.Claim(k)) { // no one reads it yet: straight into the table
                TableRows table{ctx, lines};
                ReadFolderRows(main, *order[k], static_cast<std::int16_t>(k + 1 == order.size() ? 0 : k + 1), max,
                               flags, names, table);
                if (table.full) {
                    room = false;
                    pool.Stop();
                }
                continue;
            }
            FolderRows& read = pool.Get(k);
            for (std::size_t r = 0; r < read.rows.size(); ++r) {
                if (ctx.RowCount >= kTableCapacity) {
                    room = false;
                    pool.Stop();
                    break;
                }
                ctx.SavegameTable[static_cast<std::size_t>(ctx.RowCount)] = std::move(read.rows[r]);
                lines.push_back(std::move(read.lines[r]));
                ++ctx.RowCount;
            }
            read = FolderRows{};
        }
    }
    overflow = overflow || !room;
    ctx.TableOverflow = overflow;

    view.SetListLines(lines);

    view.SetFolderTotal(std::to_string(ctx.FolderCount));
    view.SetSavegameTotal(std::to_string(ctx.RowCount));
    view.SetPathText("");
    view.SetNoteText("");

    ctx.SelectedCount = 0;
    if (ctx.RowCount > 0) {
        view.SetLineSelected(0, true);
        ShowSelection(ctx);
    }
    ctx.ArchiveChanged = true;
    PlaySoundEffect(ctx, 1);

    if (overflow) {
        Refuse(ctx, Res(kStrListFull, kTableCapacity, kCRLF), Icon::Exclamation);
    }
    WarnOfForeignSlotFolder(ctx);
}

} // namespace kb
