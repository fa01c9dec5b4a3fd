#include "play/Import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "play/Play.h"
#include "store/ArchiveFile.h"
#include "store/FileBatch.h"
#include "store/InfoFile.h"
#include "store/List.h"
#include "store/Savegame.h"
#include "store/Scan.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

// Drops the separators that end MainFolder's text from MainFolder itself;
// the archive file stores that form when it is next saved. A root keeps its
// separator, since without it the text would name another folder.
void DropTrailingSeparators(Context& ctx)
{
    const fs::path main = TrimPath(ctx.Archive.MainFolder);
    const fs::path stripped = WithoutTrailingSeparators(main);
    if (stripped.native() != main.native())
        ctx.Archive.MainFolder = stripped;
}

// The trimmed main folder when it exists; otherwise tells the user.
std::optional<fs::path> CheckedMainFolder(Context& ctx)
{
    const fs::path main = TrimPath(ctx.Archive.MainFolder);
    if (main.empty() || !FolderExists(main)) {
        Refuse(ctx, GetResString(kStrMainFolderUnset) + Quoted(main), Icon::None);
        return std::nullopt;
    }
    return main;
}

std::optional<fs::path> CheckedGameFolder(Context& ctx)
{
    const fs::path game = TrimPath(ctx.Archive.GameFolder);
    if (game.empty() || !FolderExists(game)) {
        Refuse(ctx, GetResString(kStrGameFolderUnset) + DisplayPath(game), Icon::None);
        return std::nullopt;
    }
    return game;
}

// The base name comes from an archive file that may have been made
// elsewhere: one that would lead outside the main folder is refused.
bool CheckedBaseName(Context& ctx)
{
    const std::string base = Trim(ctx.Archive.SubfolderBaseName);
    if (IsSafeSubfolderBaseName(base))
        return true;
    Refuse(ctx, Res(kStrSubfolderBaseLeaves, CodePageToUtf8(base)));
    return false;
}

// Creates the first progressive sub-folder whose name no file or folder of
// the main folder has (without regard to case); a gap is filled.
std::optional<fs::path> CreateNextSubfolder(Context& ctx, const fs::path& main)
{
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(main);
    if (!entries) {
        ReportUnreadableFolder(ctx, main);
        return std::nullopt;
    }
    std::set<std::string> taken;
    for (const DirEntry& entry : *entries)
        taken.insert(LowerCase(entry.name));
    // The base name is code-page text; the folder is named in the file
    // system's own form of it.
    const std::string base = NameFromCodePage(Trim(ctx.Archive.SubfolderBaseName));
    std::string name;
    for (long k = 1;; ++k) {
        name = base + std::to_string(k);
        if (taken.count(LowerCase(name)) == 0)
            break;
    }
    const fs::path folder = main / PathFromNarrow(name);
    if (!CreateFolder(folder)) {
        Refuse(ctx, Res(kStrImportFolderNotCreated, DisplayPath(folder)));
        return std::nullopt;
    }
    return folder;
}

// The main folder's checks, then a new sub-folder.
std::optional<fs::path> PrepareNewSubfolder(Context& ctx)
{
    if (!CheckedMainFolder(ctx) || !CheckedBaseName(ctx))
        return std::nullopt;
    DropTrailingSeparators(ctx);
    return CreateNextSubfolder(ctx, TrimPath(ctx.Archive.MainFolder));
}

// Adds the new sub-folder to the main folder's info file, and says so when
// that fails (the savegames themselves are already safe).
void AppendInfoSection(Context& ctx, const fs::path& folder)
{
    const fs::path info = JoinPiece(TrimPath(ctx.Archive.MainFolder), GetResString(kStrImportInfoFile));
    bool written = false;
    WriteInfoFile(ctx, folder, info, true, &written);
    if (!written) {
        Refuse(ctx, Res(kStrInfoFileNotWritten, DisplayPath(info)), Icon::Exclamation);
    }
}

void ReportImported(Context& ctx, int count)
{
    PlaySoundEffect(ctx, 5);
    ShowMessage(ctx, Res(kStrImportedCount, " " + std::to_string(count)));
}

// A game folder whose savegame files are none that the game loads is
// most likely another game's: one question for the whole folder.
bool ImportForeignAllTheSame(Context& ctx, const fs::path& game, const std::map<int, SlotFiles>& slots)
{
    std::vector<fs::path> savegames;
    for (const auto& [n, files] : slots)
        if (n <= ctx.Archive.MaxSavegameNumber && !files.savegame.empty())
            savegames.push_back(game / PathFromNarrow(files.savegame));
    if (!NoneLoads(savegames))
        return true;
    PlaySoundEffect(ctx, 4);
    const std::string question = Res(kStrFolderOfAnotherGame, DisplayPath(game), savegames.size()) + kCRLF + kCRLF +
                                 GetResString(kStrAskImportAnyway);
    if (ShowMessage(ctx, question, Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
        return false;
    ctx.ForeignFolderWarned = TrimPath(ctx.Archive.GameFolder); // the scan after the import says it no more
    return true;
}

bool SameBytes(const fs::path& a, const fs::path& b)
{
    const std::optional<std::string> x = ReadFileBytes(a);
    const std::optional<std::string> y = ReadFileBytes(b);
    return x && y && *x == *y;
}

} // namespace

bool GameFolderHasNoNewSavegames(Context& ctx)
{
    int first = -1;
    for (int i = 0; i < ctx.RowCount; ++i)
        if (ctx.SavegameTable[static_cast<std::size_t>(i)].FolderIndex == 0) {
            first = i;
            break;
        }
    if (first < 0) {
        if (!ctx.TableOverflow)
            return true;
        // The table filled up before the slot folder's rows: its savegames
        // are judged on disk against the last row that was listed.
        const std::int16_t last = ctx.RowCount > 0
                                      ? ctx.SavegameTable[static_cast<std::size_t>(ctx.RowCount - 1)].SaveCounter
                                      : std::int16_t{-1};
        const std::optional<std::map<int, SlotFiles>> slots =
            ListSlotFilesChecked(ctx.SlotFolder, ctx.Archive.MaxSavegameNumber);
        if (!slots)
            return false; // can't tell: the import itself reports the folder
        for (const auto& [n, files] : *slots)
            if (!files.savegame.empty() &&
                ReadSavegameHeader(ctx.SlotFolder / PathFromNarrow(files.savegame)).SaveCounter > last)
                return false;
        return true;
    }
    // The last archived row: the highest slot of the last sub-folder.
    const std::int16_t reference =
        first > 0 ? ctx.SavegameTable[static_cast<std::size_t>(first - 1)].SaveCounter : std::int16_t{-1};
    for (int i = first; i < ctx.RowCount; ++i)
        if (ctx.SavegameTable[static_cast<std::size_t>(i)].SaveCounter > reference)
            return false;
    return true;
}

void CopyFilesVerified(const std::vector<std::pair<fs::path, fs::path>>& files, std::vector<CopiedFile>* copied,
                       std::vector<fs::path>* failed, bool keepExisting)
{
    // Each target folder is listed once: a name there is reached under its
    // own spelling, without regard to case, hidden files included.
    std::map<fs::path, std::optional<std::map<std::string, std::string>>> folders;
    auto existing = [&](const fs::path& target) -> std::optional<std::optional<std::string>> {
        auto it = folders.find(target.parent_path());
        if (it == folders.end()) {
            std::optional<std::map<std::string, std::string>> names;
            if (const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(target.parent_path())) {
                names.emplace();
                for (const DirEntry& entry : *entries)
                    if (!entry.IsFolder())
                        names->emplace(LowerCase(entry.name), entry.name);
            }
            it = folders.emplace(target.parent_path(), std::move(names)).first;
        }
        if (!it->second)
            return std::nullopt; // the folder can't be listed
        const auto name = it->second->find(LowerCase(NarrowPath(target.filename())));
        return name == it->second->end() ? std::optional<std::string>() : name->second;
    };
    std::vector<BatchEntry> plan;
    for (const auto& [from, to] : files) {
        const std::optional<std::optional<std::string>> there = existing(to);
        if (!there || (*there && keepExisting)) {
            if (failed)
                failed->push_back(from);
            continue;
        }
        BatchEntry entry;
        entry.file = {from, to, TargetRule::New};
        if (*there)
            entry.file = {from, to.parent_path() / PathFromNarrow(**there), TargetRule::Replace};
        plan.push_back(std::move(entry));
    }
    // A few files, each forced to disk before it takes its name and read back.
    BatchOptions options;
    options.verify = true;
    options.flushEach = true;
    const BatchReport report = RunBatch(plan, options);
    for (const BatchEntryReport& entry : report.entries) {
        const BatchFileReport& file = entry.file;
        if (file.Done() && file.print) {
            if (copied)
                copied->push_back({file.source, file.target, *file.print});
        } else if (failed) {
            failed->push_back(file.source);
        }
    }
}

std::int16_t CopyListedSlotFiles(Context& ctx, const fs::path& source, const std::map<int, SlotFiles>& slots,
                                 const fs::path& target, std::vector<fs::path>* failed, std::vector<CopiedFile>* copied,
                                 bool keepExisting)
{
    ctx.HighestCopiedSlot = 0;
    std::vector<std::pair<fs::path, fs::path>> files;
    for (const auto& [n, set] : slots) {
        if (n > ctx.Archive.MaxSavegameNumber)
            continue;
        for (const std::string* name : {&set.savegame, &set.note, &set.shot})
            if (!name->empty())
                files.emplace_back(source / PathFromNarrow(*name), target / PathFromNarrow(*name));
    }
    std::vector<CopiedFile> made;
    CopyFilesVerified(files, &made, failed, keepExisting);
    std::int16_t count = 0;
    for (const auto& [n, set] : slots) {
        if (n > ctx.Archive.MaxSavegameNumber || set.savegame.empty())
            continue;
        const fs::path from = source / PathFromNarrow(set.savegame);
        if (std::any_of(made.begin(), made.end(), [&](const CopiedFile& c) { return c.source == from; })) {
            ++count;
            ctx.HighestCopiedSlot = static_cast<std::int16_t>(n);
        }
    }
    if (copied)
        copied->insert(copied->end(), made.begin(), made.end());
    return count;
}

bool DeleteCopiedSources(const std::vector<CopiedFile>& copied, std::vector<fs::path>* stayed)
{
    bool all = true;
    for (const CopiedFile& file : copied) {
        if (DeleteIfUnchanged(file.source, file.print))
            continue;
        all = false;
        if (stayed)
            stayed->push_back(file.source);
    }
    return all;
}

Outcome ImportFromGameFolder(Context& ctx)
{
    if (GameFolderHasNoNewSavegames(ctx)) {
        ShowMessage(ctx, GetResString(kStrNothingToImport));
        return Outcome::Done;
    }
    if (!CheckedMainFolder(ctx))
        return Outcome::Failed;
    const std::optional<fs::path> gameFolder = CheckedGameFolder(ctx);
    if (!gameFolder || !CheckedBaseName(ctx))
        return Outcome::Failed;
    const fs::path game = *gameFolder;
    if (ctx.SlotsParked) {
        PlaySoundEffect(ctx, 5);
        if (ShowMessage(ctx, Res(kStrAskImportExamined, kCR), Buttons::YesNo) != Answer::Yes)
            return Outcome::Declined;
    }
    // The game folder is listed once: what is copied, checked and then
    // deleted or renamed comes from this listing alone.
    const int max = ctx.Archive.MaxSavegameNumber;
    const std::optional<std::map<int, SlotFiles>> listed = ListSlotFilesChecked(game, max);
    if (!listed) {
        ReportUnreadableFolder(ctx, game);
        return Outcome::Failed;
    }
    const std::map<int, SlotFiles>& before = *listed;
    if (!ImportForeignAllTheSame(ctx, game, before))
        return Outcome::Declined;
    DropTrailingSeparators(ctx);
    const std::optional<fs::path> created = CreateNextSubfolder(ctx, TrimPath(ctx.Archive.MainFolder));
    if (!created)
        return Outcome::Failed;
    const fs::path folder = *created;

    std::vector<fs::path> notCopied;
    std::vector<CopiedFile> copiedFiles;
    const std::int16_t count = CopyListedSlotFiles(ctx, game, before, folder, &notCopied, &copiedFiles);
    if (!notCopied.empty()) {
        Refuse(ctx, WithPathList(Res(kStrImportNotCopied, DisplayPath(folder)), notCopied), Icon::Exclamation);
    }
    if (count == 0) {
        if (notCopied.empty()) {
            Refuse(ctx, GetResString(kStrNoSavegamesInFolder) + Quoted(game));
        }
        return Outcome::Failed;
    }

    // A game-folder file goes only when this import copied it and read the
    // copy back, and only while it still holds what was copied; a slot whose
    // savegame stays keeps its note and screen-shot.
    std::vector<fs::path> stayed;
    auto copiedAs = [&](const std::string& name) -> const CopiedFile* {
        if (name.empty())
            return nullptr;
        const fs::path file = game / PathFromNarrow(name);
        for (const CopiedFile& c : copiedFiles)
            if (c.source == file)
                return &c;
        return nullptr;
    };
    auto copied = [&](const std::string& name) { return copiedAs(name) != nullptr; };
    auto removeCopied = [&](const std::string& name) {
        const CopiedFile* c = copiedAs(name);
        if (!c)
            return false;
        if (DeleteIfUnchanged(c->source, c->print))
            return true;
        stayed.push_back(c->source);
        return false;
    };

    const int highest = ctx.HighestCopiedSlot;
    for (const auto& [n, files] : before) {
        if (n >= highest)
            break;
        if (files.savegame.empty())
            continue; // a lone note or screen-shot is left alone
        if (removeCopied(files.savegame)) {
            removeCopied(files.note);
            removeCopied(files.shot);
        }
    }

    // The most recent savegame becomes the first slot.
    const fs::path firstSlot = JoinPiece(game, GetResString(kStrFirstSlotFile));
    bool renamed = false;
    const auto top = before.find(highest);
    if (top != before.end()) {
        const SlotFiles& files = top->second;
        if (highest > 0 && copied(files.savegame) && !FileExists(firstSlot)) {
            const fs::path file = game / PathFromNarrow(files.savegame);
            if (RenameNoReplace(file, firstSlot))
                renamed = true;
            else
                stayed.push_back(file);
        }
        removeCopied(files.note);
        removeCopied(files.shot);
    }
    if (!stayed.empty()) {
        Refuse(ctx, WithPathList(Res(kStrImportNotDeleted, DisplayPath(folder)), stayed), Icon::Exclamation);
    }

    // While played copies fill the slots, what is left in the game folder
    // now has its copy in the archive and may be replaced by the next play.
    if (ctx.SlotsParked) {
        for (const auto& [n, files] : ListSlotFiles(game, max)) {
            if (files.savegame.empty())
                continue;
            const fs::path file = game / PathFromNarrow(files.savegame);
            std::string archivedName = files.savegame;
            if (n == 0 && renamed && top != before.end())
                archivedName = top->second.savegame;
            if (SameBytes(file, folder / PathFromNarrow(archivedName)))
                RememberReplaceableSlot(ctx, n, file);
        }
    }

    AppendInfoSection(ctx, folder);
    ReportImported(ctx, count);
    ScanArchive(ctx);
    ctx.PendingShotLink = false;
    return notCopied.empty() && stayed.empty() ? Outcome::Done : Outcome::Failed;
}

Outcome mnu_Archivia_Click(Context& ctx)
{
    const Outcome outcome = ImportFromGameFolder(ctx);
    ctx.ArchiveChanged = true;
    return outcome;
}

bool ImportSlotsIntoNewSubfolder(Context& ctx, const fs::path& source, const std::vector<int>& slotNumbers)
{
    const std::optional<std::map<int, SlotFiles>> listed = ListSlotFilesChecked(source, ctx.Archive.MaxSavegameNumber);
    if (!listed) {
        ReportUnreadableFolder(ctx, source);
        return false;
    }
    const std::map<int, SlotFiles>& slots = *listed;
    const std::optional<fs::path> created = PrepareNewSubfolder(ctx);
    if (!created)
        return false;
    const fs::path folder = *created;
    std::vector<fs::path> failed;
    std::vector<BatchEntry> plan;
    for (const int n : slotNumbers) {
        const auto it = slots.find(n);
        if (it == slots.end() || it->second.savegame.empty()) {
            // Seen by the caller's check, gone now: nothing may be deleted
            // on the strength of this import.
            failed.push_back(source / PathFromNarrow(SavegameFileName(n)));
            continue;
        }
        BatchEntry entry;
        auto file = [&](const std::string& name) {
            return BatchFile{source / PathFromNarrow(name), folder / PathFromNarrow(name), TargetRule::New};
        };
        entry.file = file(it->second.savegame);
        for (const std::string* name : {&it->second.note, &it->second.shot})
            if (!name->empty())
                entry.companions.push_back(file(*name));
        plan.push_back(std::move(entry));
    }
    BatchOptions options;
    options.verify = true;
    options.flushEach = true;
    const BatchReport report = RunBatch(plan, options);
    int count = 0;
    for (const BatchEntryReport& entry : report.entries)
        count += entry.file.Done() ? 1 : 0;
    const std::vector<fs::path> notCopied = report.Failed();
    failed.insert(failed.end(), notCopied.begin(), notCopied.end());
    if (!failed.empty()) {
        Refuse(ctx, WithPathList(Res(kStrImportNotCopied, DisplayPath(folder)), failed), Icon::Exclamation);
        // What was copied is shown; the caller stops.
        ScanArchive(ctx);
        return false;
    }
    AppendInfoSection(ctx, folder);
    ReportImported(ctx, count);
    return true;
}

} // namespace kb
