#include "maintenance/RiordinaForm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "maintenance/SetNewArcForm.h"
#include "maintenance/CopyMoveDelete.h"
#include "maintenance/NumberText.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/ArchiveFile.h"
#include "store/FileBatch.h"
#include "store/InfoFile.h"
#include "store/Savegame.h"
#include "store/Scan.h"

namespace kb {

namespace {

// The most failed files named in the summary; the rest are counted.
constexpr std::size_t kNamedFailures = 10;

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

void SetProgress(RiordinaForm& form, int value)
{
    value = std::max(0, std::min(100, value));
    if (value == form.ProgressBar1)
        return;
    form.ProgressBar1 = value;
    if (form.ProgressChanged)
        form.ProgressChanged(form);
}

// A number field's text into its value; refusals leave the value as it was.
void NumberField(Context& ctx, const std::string& text, std::int16_t& value, int refusal)
{
    if (text.empty()) {
        value = 0;
        return;
    }
    const std::optional<double> number = WholeNumber(text);
    if (!number)
        return Refuse(ctx, GetResString(refusal));
    const std::optional<std::int16_t> fits = RoundToInt16(*number);
    if (!fits)
        return Refuse(ctx, Res(kStrNotAnInt16, Trim(text)));
    value = *fits;
}

// The base name as the run uses it: blanks around it dropped, as every
// reader of the archive file drops them, so that the scan of the new
// archive finds the sub-folders made.
std::string RunBase(const RiordinaForm& form) { return Trim(form.NewSubfolderBaseName); }

// The base name in the archive's own form (code-page text).
std::string CodePageBase(const RiordinaForm& form) { return Utf8ToCodePage(RunBase(form)); }

fs::path NewSubfolder(const RiordinaForm& form, int k)
{
    return form.NewMainFolder / PathFromNarrow(NameFromCodePage(CodePageBase(form)) + std::to_string(k));
}

// The old archive's progressive sub-folders 1, 2, … up to the first missing
// number, spelled as on disk; names match without regard to case.
std::vector<fs::path> OldProgressiveSubfolders(const Context& ctx)
{
    std::vector<fs::path> folders;
    const fs::path main = TrimPath(ctx.Archive.MainFolder);
    const std::string base = NameFromCodePage(Trim(ctx.Archive.SubfolderBaseName));
    if (main.empty() || base.empty())
        return folders;
    std::unordered_map<std::string, std::string> names;
    for (DirEntry& entry : ListFolder(main))
        if (entry.IsFolder())
            names.try_emplace(LowerCase(entry.name), std::move(entry.name));
    for (int k = 1;; ++k) {
        const auto it = names.find(LowerCase(base + std::to_string(k)));
        if (it == names.end())
            break;
        folders.push_back(main / PathFromNarrow(it->second));
    }
    return folders;
}

// True when inner is folder or lies inside it (names compared without
// regard to case, after resolving "..", links and the current folder).
bool IsInside(const fs::path& inner, const fs::path& folder)
{
    const fs::path a = ResolvedPath(inner);
    const fs::path b = ResolvedPath(folder);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty())
            continue; // a trailing separator
        if (ai == a.end() || !SameName(NarrowPath(*ai), NarrowPath(*bi)))
            return false;
    }
    return true;
}

bool Checks(Context& ctx, RiordinaForm& form, const std::vector<fs::path>& oldFolders)
{
    if (form.NewMainFolder.empty() || !(FolderExists(form.NewMainFolder) || FileExists(form.NewMainFolder))) {
        Refuse(ctx, GetResString(kStrMissingNewMainFolder));
        return false;
    }
    if (RunBase(form).empty()) {
        Refuse(ctx, GetResString(kStrMissingNewSubfolderBase));
        return false;
    }
    // Before the base name is looked for on disk in its code-page form.
    if (!StorableInCodePage(ctx, form.NewSubfolderBaseName))
        return false;
    if (form.NewMaxSavegameNumber == 0) {
        Refuse(ctx, GetResString(kStrMissingSlotCount));
        return false;
    }
    if (DirectorySearch(NewSubfolder(form, 1), false)) {
        Refuse(ctx, GetResString(kStrArchiveInUse));
        return false;
    }
    // The new tree must name folders on every system and stay inside its
    // main folder, whose path must fit the archive file.
    if (!BaseNameUsable(ctx, CodePageBase(form)) ||
        !CheckPathField(ctx, form.NewMainFolder, GetResString(kStrPathNotStored)))
        return false;
    // Deleting the old sub-folders must not take the new archive with them.
    if (form.DeleteOldArchive)
        for (const fs::path& old : oldFolders)
            if (IsInside(form.NewMainFolder, old)) {
                Refuse(ctx, Res(kStrNewFolderInOld, DisplayPath(form.NewMainFolder), DisplayPath(old)));
                return false;
            }
    return true;
}

struct LevelAndCounter {
    std::string_view level;
    std::int16_t counter;
    bool operator==(const LevelAndCounter&) const = default;
};

struct LevelAndCounterHash {
    std::size_t operator()(const LevelAndCounter& key) const
    {
        return std::hash<std::string_view>{}(key.level) * 31u + static_cast<std::uint16_t>(key.counter);
    }
};

// The bytes of the savegames that the equality test reads, each file read
// once and kept by its digest; a file that can't be read equals nothing.
class SavegameBytes {
public:
    explicit SavegameBytes(const Context& ctx)
        : ctx_(ctx)
    {
    }

    // True when the savegame of row r holds the same bytes as that of row
    // e, and r's note and screen-shot are e's or absent: dropping r then
    // loses nothing.
    bool SameAs(std::int16_t r, std::int16_t e)
    {
        const Read* a = Get(r);
        const Read* b = Get(e);
        if (a == nullptr || b == nullptr || a->digest != b->digest || a->bytes != b->bytes)
            return false;
        const SavegameEntry& rowR = ctx_.SavegameTable[static_cast<std::size_t>(r)];
        const SavegameEntry& rowE = ctx_.SavegameTable[static_cast<std::size_t>(e)];
        return CompanionKept(NotePath(ctx_, rowR), NotePath(ctx_, rowE)) &&
               CompanionKept(ShotPath(ctx_, rowR), ShotPath(ctx_, rowE));
    }

private:
    struct Read {
        std::string bytes;
        std::size_t digest = 0;
    };

    const Read* Get(std::int16_t r)
    {
        auto it = read_.find(r);
        if (it == read_.end()) {
            std::optional<Read> read;
            if (std::optional<std::string> bytes =
                    ReadFileBytes(SavegamePath(ctx_, ctx_.SavegameTable[static_cast<std::size_t>(r)]))) {
                read.emplace();
                read->digest = std::hash<std::string>{}(*bytes);
                read->bytes = std::move(*bytes);
            }
            it = read_.emplace(r, std::move(read)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    // A note or screen-shot of the dropped savegame is kept when it is
    // absent, or holds the bytes of the kept one's.
    static bool CompanionKept(const fs::path& dropped, const fs::path& kept)
    {
        if (dropped.empty() || !FileExists(dropped))
            return true;
        const std::optional<std::string> a = ReadFileBytes(dropped);
        const std::optional<std::string> b = kept.empty() ? std::nullopt : ReadFileBytes(kept);
        return a && b && *a == *b;
    }

    const Context& ctx_;
    std::unordered_map<std::int16_t, std::optional<Read>> read_;
};

// What the copy phase did.
struct CopyOutcome {
    std::vector<fs::path> failed; // files whose copy is missing or incomplete
    int failedSavegames = 0;
    int infoFailures = 0;
    bool notFlushed = false; // the copies could not be confirmed on disk
    std::vector<fs::path> created; // the new sub-folders
    std::optional<fs::path> folderNotCreated;
    // Each copied position's files as the batch reported them, by row: what
    // the old archive's deletion may remove.
    std::unordered_map<std::int16_t, BatchEntryReport> copied;
};

CopyOutcome CopyPhase(Context& ctx, RiordinaForm& form, const ReorderPlan& plan)
{
    CopyOutcome outcome;
    // The new sub-folders first: a folder of that name that is already there
    // is never written into, since its files could be replaced.
    for (int k = 1; k <= plan.Folders; ++k) {
        const fs::path folder = NewSubfolder(form, k);
        if (!CreateFolder(folder)) {
            outcome.folderNotCreated = folder;
            return outcome;
        }
        outcome.created.push_back(folder);
    }

    // One entry per copied position: its savegame, with the note and
    // screen-shot the scan found beside it.
    std::vector<BatchEntry> batch;
    std::vector<const ReorderStep*> stepOf;
    std::vector<int> positionOf; // each entry's position in the order
    for (const ReorderStep& step : plan.Steps) {
        if (step.Folder == 0)
            continue;
        positionOf.push_back(static_cast<int>(&step - plan.Steps.data()));
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(step.Row)];
        const fs::path& folder = outcome.created[static_cast<std::size_t>(step.Folder - 1)];
        BatchEntry entry;
        entry.file = {SavegamePath(ctx, row), folder / SavegameFileName(step.Slot), TargetRule::New};
        if (row.NoteListed)
            entry.companions.push_back({NotePath(ctx, row), folder / NoteFileName(step.Slot), TargetRule::New});
        if (row.ShotListed)
            entry.companions.push_back({ShotPath(ctx, row), folder / ShotFileName(step.Slot), TargetRule::New});
        batch.push_back(std::move(entry));
        stepOf.push_back(&step);
    }
    // The bar moves with the positions of the order, the ones not copied
    // included, up to the one being copied.
    const int rows = static_cast<int>(plan.Steps.size());
    int shown = 0;
    auto showUpTo = [&](int positions) {
        for (; shown < positions; ++shown) {
            int progress = RoundHalfEven((shown + 1) * 100.0 / rows);
            if (form.DeleteOldArchive)
                progress = RoundHalfEven(progress / 2.0);
            SetProgress(form, progress);
        }
    };
    BatchOptions options;
    options.threads = ctx.WorkerThreads > 0 ? ctx.WorkerThreads : WorkerThreadCount();
    // The old archive's files are read back before any of them goes.
    options.verify = form.DeleteOldArchive;
    options.flush = form.DeleteOldArchive;
    options.progress = [&](int done) {
        showUpTo(positionOf[static_cast<std::size_t>(std::min<int>(done, static_cast<int>(batch.size()) - 1))] + 1);
        return true;
    };
    BatchReport report = RunBatch(batch, options);
    showUpTo(rows);
    outcome.notFlushed = !report.flushed;
    outcome.failed = report.Failed();

    // The info file of each new sub-folder lists the savegames copied into
    // it, up to the archive's own highest number; it is named only once
    // whole, and reaches the disk with the copies before any old file goes.
    std::vector<std::vector<InfoLine>> lines(outcome.created.size());
    const int listed = ctx.Archive.MaxSavegameNumber;
    for (std::size_t k = 0; k < batch.size(); ++k) {
        const ReorderStep& step = *stepOf[k];
        BatchEntryReport& entry = report.entries[k];
        if (!entry.file.Done()) {
            ++outcome.failedSavegames;
            continue;
        }
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(step.Row)];
        if (form.CreateInfoFiles && step.Slot <= listed) {
            const std::uintmax_t size = FileSize(entry.file.target).value_or(0);
            lines[static_cast<std::size_t>(step.Folder - 1)].push_back(
                {step.Slot, row.SaveCounter, row.LevelName, size >= kHeaderSize});
        }
        outcome.copied.emplace(step.Row, std::move(entry));
    }
    if (form.CreateInfoFiles) {
        std::vector<fs::path> infos;
        for (std::size_t k = 0; k < outcome.created.size(); ++k) {
            if (lines[k].empty())
                continue;
            const fs::path info = JoinPiece(outcome.created[k], GetResString(kStrReorderInfoFile));
            if (WriteNewFile(info, InfoFileSectionOf(outcome.created[k], lines[k]), false))
                infos.push_back(info);
            else
                ++outcome.infoFailures;
        }
        if (form.DeleteOldArchive && !infos.empty() && !FlushCopies(infos))
            outcome.notFlushed = true;
    }
    return outcome;
}

// Deletes a file only while it holds what its copy was made from.
bool DeleteCopied(const BatchFileReport& file)
{
    return file.Done() && file.print && DeleteIfUnchanged(file.source, *file.print);
}

// Deletes a savegame dropped as equal, and then its note and screen-shot,
// each only while it holds the bytes of the copied one it equals.
void DeleteDropped(const fs::path& savegame, const std::vector<fs::path>& companions, const BatchEntryReport& kept)
{
    if (!kept.file.Done() || !kept.file.print || !DeleteIfUnchanged(savegame, *kept.file.print))
        return;
    for (const fs::path& companion : companions)
        for (const BatchFileReport& copy : kept.companions)
            if (copy.Done() && copy.print && DeleteIfUnchanged(companion, *copy.print))
                break;
}

// Removes from the old sub-folders what the run has copied (or dropped as
// equal): the savegames of the table with their notes and screen-shots,
// and the info file. A copied file goes only while it holds the bytes its
// copy was read back with, a dropped one only while it holds those of the
// copy it equals; a note or screen-shot only once its savegame is gone.
// Anything else stays, and so does a folder that still holds something.
// Errors are ignored.
void DeleteOldArchive(Context& ctx, RiordinaForm& form, const ReorderPlan& plan,
                      const std::vector<fs::path>& oldFolders, const CopyOutcome& outcome)
{
    std::unordered_map<std::int16_t, std::int16_t> equalTo;
    for (const ReorderStep& step : plan.Steps)
        if (step.Equal)
            equalTo.emplace(step.Row, step.EqualTo);
    const int folderCount = ctx.FolderCount > 0 ? ctx.FolderCount : static_cast<int>(oldFolders.size());
    for (std::size_t k = 0; k < oldFolders.size(); ++k) {
        const fs::path& old = oldFolders[k];
        SetProgress(form, RoundHalfEven(RoundHalfEven((k + 1) * 100.0 / folderCount) / 2.0 + 50));
        int index = 0;
        for (std::size_t f = 0; f < ctx.ArchiveFolders.size(); ++f)
            if (SameName(NarrowPath(ctx.ArchiveFolders[f]), NarrowPath(old)))
                index = static_cast<int>(f) + 1;
        if (index == 0)
            continue;
        for (int r = 0; r < ctx.RowCount; ++r) {
            const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(r)];
            if (row.FolderIndex != index)
                continue;
            const auto copied = outcome.copied.find(static_cast<std::int16_t>(r));
            if (copied == outcome.copied.end()) {
                // Dropped as equal: nothing of it was copied.
                const auto standIn = equalTo.find(static_cast<std::int16_t>(r));
                const auto kept =
                    standIn == equalTo.end() ? outcome.copied.end() : outcome.copied.find(standIn->second);
                if (kept != outcome.copied.end())
                    DeleteDropped(SavegamePath(ctx, row), {NotePath(ctx, row), ShotPath(ctx, row)}, kept->second);
                continue;
            }
            if (!DeleteCopied(copied->second.file))
                continue;
            for (const BatchFileReport& companion : copied->second.companions)
                DeleteCopied(companion);
        }
        if (const std::optional<fs::path> info = ResolvePlainFile(JoinPiece(old, GetResString(kStrReorderInfoFile))))
            DeleteFileForced(*info);
        RemoveEmptyFolder(old); // only an empty folder goes
    }
}

// Counters are compared a block at a time in the sort's inner loop.
constexpr std::size_t kBlock = 32;

// The least of kBlock counters; written so that the compiler turns it into
// a few vector instructions.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
std::int16_t
BlockLeast(const std::int16_t* keys)
{
    std::int16_t least = keys[0];
    for (std::size_t j = 1; j < kBlock; ++j)
        least = std::min(least, keys[j]);
    return least;
}

// The first of the sub-folders 1 … folders + 1 of the new tree that is
// there already (the one after the last would join the new archive at its
// scan); one listing of the main folder, names matched without regard to
// case.
std::optional<fs::path> TakenSubfolder(const RiordinaForm& form, int folders)
{
    std::unordered_set<std::string> names;
    for (std::string& name : ListFolderNames(form.NewMainFolder))
        names.insert(LowerCase(std::move(name)));
    const std::string base = LowerCase(NameFromCodePage(CodePageBase(form)));
    for (int k = 1; k <= folders + 1; ++k)
        if (names.count(base + std::to_string(k)) != 0)
            return NewSubfolder(form, k);
    return std::nullopt;
}

// The highest slot the new archive keeps. A negative "Max savegame.N" put
// each savegame alone into slot 0 of its sub-folder; the archive then keeps
// its own highest slot (at least 0), which shows those and leaves the game
// folder's slots as they were.
std::int16_t HandedOverMax(const Context& ctx, const RiordinaForm& form)
{
    if (form.NewMaxSavegameNumber >= 0)
        return form.NewMaxSavegameNumber;
    return std::max<std::int16_t>(ctx.Archive.MaxSavegameNumber, 0);
}

// The six lines of the summary; failures follow on lines of their own.
std::string Summary(const RiordinaForm& form, const ReorderPlan& plan, const CopyOutcome& outcome)
{
    const int total = plan.Savegames - outcome.failedSavegames; // copies made
    std::string text = Res(kStrReorderSummary, Quoted(form.NewMainFolder) + kCR, Quoted(RunBase(form)) + kCR,
                           std::to_string(total) + kCR, std::to_string(plan.Folders) + kCR);
    text += std::to_string(plan.EqualCount) + kCR + GetResString(plan.Resorted ? kStrResorted : kStrInOrder);
    if (!outcome.failed.empty()) {
        text += kCR + Res(kStrReorderNotCopied, outcome.failed.size());
        for (std::size_t i = 0; i < outcome.failed.size() && i < kNamedFailures; ++i)
            text += kCR + DisplayPath(outcome.failed[i]);
        if (outcome.failed.size() > kNamedFailures)
            text += kCR + Res(kStrAndMore, outcome.failed.size() - kNamedFailures);
    }
    if (outcome.notFlushed)
        text += kCR + GetResString(kStrCopiesUnconfirmed);
    if (form.DeleteOldArchive && (!outcome.failed.empty() || outcome.notFlushed))
        text += kCR + GetResString(kStrOldArchiveKept);
    if (outcome.infoFailures > 0)
        text += kCR + Res(kStrInfoFilesNotWritten, outcome.infoFailures);
    return text;
}

} // namespace

std::vector<std::int16_t> ExchangeSortedOrder(const Context& ctx, bool& resorted)
{
    const std::size_t n = static_cast<std::size_t>(std::max<int>(ctx.RowCount, 0));
    // The counters travel with their row numbers, so the inner loop reads
    // one array.
    std::vector<std::int16_t> order(n);
    std::vector<std::int16_t> key(n);
    for (std::size_t p = 0; p < n; ++p) {
        order[p] = static_cast<std::int16_t>(p);
        key[p] = ctx.SavegameTable[p].SaveCounter;
    }
    resorted = false;
    for (std::size_t p = 0; p + 1 < n; ++p) {
        std::int16_t kp = key[p];
        std::size_t q = p + 1;
        while (q < n) {
            // Blocks with no smaller counter change nothing: they are passed
            // over with one vector comparison each.
            while (q + kBlock <= n) {
                if (BlockLeast(&key[q]) < kp)
                    break;
                q += kBlock;
            }
            const std::size_t end = std::min(n, q + kBlock);
            for (; q < end; ++q) {
                if (kp > key[q]) {
                    const std::int16_t kq = key[q];
                    key[q] = kp;
                    key[p] = kq;
                    std::swap(order[p], order[q]);
                    kp = kq;
                    resorted = true;
                }
            }
        }
    }
    return order;
}

ReorderPlan PlanReorder(const Context& ctx, const RiordinaForm& form)
{
    ReorderPlan plan;
    const std::vector<std::int16_t> order = ExchangeSortedOrder(ctx, plan.Resorted);
    plan.Steps.reserve(order.size());
    // An equal is a savegame whose file holds the bytes of one copied at an
    // earlier position, with no note or screen-shot of its own that the
    // copied one lacks. Only copied savegames stand for others: one of the
    // game folder, or one dropped itself, never does. Files that hold the
    // same bytes hold the same level name and counter, so only savegames
    // that share those are read and compared.
    std::unordered_map<LevelAndCounter, std::vector<std::int16_t>, LevelAndCounterHash> copied;
    if (form.RemoveEqualSavegames)
        copied.reserve(order.size());
    SavegameBytes bytes(ctx);
    int inFolder = 0;
    std::string_view previousLevel;
    for (const std::int16_t r : order) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(r)];
        ReorderStep step;
        step.Row = r;
        std::vector<std::int16_t>* sameKey = nullptr;
        if (form.RemoveEqualSavegames) {
            sameKey = &copied[{row.LevelName, row.SaveCounter}];
            for (const std::int16_t e : *sameKey)
                if (bytes.SameAs(r, e)) {
                    step.Equal = true;
                    step.EqualTo = e;
                    ++plan.EqualCount;
                    break;
                }
        }
        if (!step.Equal && row.FolderIndex != 0) {
            if (sameKey)
                sameKey->push_back(r);
            const bool newFolder = plan.Folders == 0 || (form.KeepLevelsApart && row.LevelName != previousLevel) ||
                                   inFolder > form.NewMaxSavegameNumber ||
                                   (form.MaxPerSubfolder > 0 && inFolder >= form.MaxPerSubfolder);
            if (newFolder) {
                ++plan.Folders;
                inFolder = 0;
            }
            step.Folder = plan.Folders;
            step.Slot = inFolder;
            ++inFolder;
            ++plan.Savegames;
            previousLevel = row.LevelName;
        }
        plan.Steps.push_back(step);
    }
    return plan;
}

void ImpostaValori(Context& ctx, RiordinaForm& form)
{
    PlaySoundEffect(ctx, 6);
    auto progressChanged = std::move(form.ProgressChanged);
    form = RiordinaForm{};
    form.ProgressChanged = std::move(progressChanged);
}

void Check_CreaInfo_Click(Context&, RiordinaForm& form) { form.CreateInfoFiles = form.Check_CreaInfo; }
void Check_EliminaSorgente_Click(Context&, RiordinaForm& form) { form.DeleteOldArchive = form.Check_EliminaSorgente; }
void Check_EliminaUguali_Click(Context&, RiordinaForm& form) { form.RemoveEqualSavegames = form.Check_EliminaUguali; }
void Check_NonMescolare_Click(Context&, RiordinaForm& form) { form.KeepLevelsApart = form.Check_NonMescolare; }
void Text_PercorsoBase_Change(Context&, RiordinaForm& form) { form.NewMainFolder = form.Text_PercorsoBase; }
void Text_NomeCartelle_Change(Context&, RiordinaForm& form) { form.NewSubfolderBaseName = form.Text_NomeCartelle; }

void Text_MaxSavegame_Change(Context& ctx, RiordinaForm& form)
{
    NumberField(ctx, form.Text_MaxSavegame, form.NewMaxSavegameNumber, kStrMaxSavegameDigitsOnly);
}

void Text_MaxPerCartella_Change(Context& ctx, RiordinaForm& form)
{
    NumberField(ctx, form.Text_MaxPerCartella, form.MaxPerSubfolder, kStrPerSubfolderDigitsOnly);
}

void Pul_PercorsoBase_Click(Context& ctx, RiordinaForm& form)
{
    // The chooser opens at the current archive's main folder.
    if (!ctx.Dialogs().ChooseFolder(ctx, {kGetDirNewArchive, TrimPath(ctx.Archive.MainFolder), {}, {}}))
        return;
    form.Text_PercorsoBase = ctx.ChosenFolder;
    Text_PercorsoBase_Change(ctx, form);
}

void Pul_CopiaShot_Click(Context& ctx, RiordinaForm&)
{
    ctx.Dialogs().ChooseFolder(ctx, {kGetDirShots, {}, {}, [](Context& c, const fs::path& target) {
                                         CopyAllScreenShots(c, target);
                                         c.Prefs.ShotFolder = c.ChosenFolder;
                                         return true;
                                     }});
}

void Pul_Annulla_Click(Context&, RiordinaForm& form) { form.Closed = true; }

void Pul_Riordina_Click(Context& ctx, RiordinaForm& form)
{
    const std::vector<fs::path> oldFolders = OldProgressiveSubfolders(ctx);
    if (!Checks(ctx, form, oldFolders))
        return;
    if (ctx.RowCount == 0)
        ScanArchive(ctx);
    // Savegames beyond the table would stay behind unseen.
    if (ctx.TableOverflow) {
        Refuse(ctx, GetResString(kStrReorderListFull));
        return;
    }

    const ReorderPlan plan = PlanReorder(ctx, form);
    // The new archive is to show what the run writes and nothing else: no
    // sub-folder it would make, nor the one after its last, may be there.
    if (const std::optional<fs::path> taken = TakenSubfolder(form, plan.Folders)) {
        Refuse(ctx, Res(kStrSubfolderTaken, DisplayPath(*taken)));
        return;
    }
    CopyOutcome outcome = CopyPhase(ctx, form, plan);
    if (outcome.folderNotCreated) {
        Refuse(ctx, Res(kStrSubfolderNotCreated, DisplayPath(*outcome.folderNotCreated)));
        return;
    }
    // The old archive goes only when every copy is complete and on disk.
    if (outcome.failed.empty() && form.DeleteOldArchive) {
        if (!outcome.notFlushed)
            DeleteOldArchive(ctx, form, plan, oldFolders, outcome);
    }
    ShowMessage(ctx, Summary(form, plan, outcome), Buttons::Ok, Icon::None);
    // The new tree becomes the archive, unless something of it is missing:
    // then the old one, kept whole, stays in use.
    if (outcome.failed.empty()) {
        ctx.Archive.MainFolder = form.NewMainFolder;
        ctx.Archive.SubfolderBaseName = CodePageBase(form);
        ctx.Archive.MaxSavegameNumber = HandedOverMax(ctx, form);
    }
    ctx.ArchiveChanged = true;
    ScanArchive(ctx);
    form.Closed = true;
}

} // namespace kb
