#include "store/FileBatch.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace kb {

namespace {

// The plan's paths go into the report: copied from a plan the caller keeps,
// taken over from one handed in.
void Record(const BatchFile& file, BatchFileReport& report)
{
    report.source = file.source;
    report.target = file.target;
}

void Record(BatchFile& file, BatchFileReport& report)
{
    report.source = std::move(file.source);
    report.target = std::move(file.target);
}

void Settle(const BatchFile& file, bool flushEach, TargetFolders& folders, BatchFileReport& report)
{
    report.status = BatchStatus::Failed;
    const bool replace = file.rule == TargetRule::Replace;
    if (replace) {
        // A file that would be copied onto itself and then deleted is lost:
        // a pair that can't be told apart is left alone.
        const std::optional<bool> same = SameFileChecked(file.source, file.target);
        if (!same) {
            report.reason = BatchReason::CantTellApart;
            return;
        }
        if (*same) {
            report.status = BatchStatus::Done;
            report.alreadyThere = true;
            return;
        }
    }
    switch (folders.Copy(file.source, file.target, replace, flushEach)) {
    case CopyResult::Copied:
        report.status = BatchStatus::Done;
        return;
    case CopyResult::SourceMissing:
        report.reason = BatchReason::SourceMissing;
        return;
    case CopyResult::TargetExists:
        report.reason = BatchReason::TargetExists;
        return;
    case CopyResult::Failed:
        report.reason = BatchReason::CopyFailed;
        return;
    }
}

template <typename File> void CopyOne(File& file, bool flushEach, TargetFolders& folders, BatchFileReport& report)
{
    Settle(file, flushEach, folders, report);
    Record(file, report);
}

template <typename File> void Skip(File& file, BatchReason reason, BatchFileReport& report)
{
    Record(file, report);
    report.status = BatchStatus::Skipped;
    report.reason = reason;
}

// Entry is a BatchEntry, const where the plan stays the caller's.
template <typename Entry> void CopyEntry(Entry& entry, bool flushEach, TargetFolders& folders, BatchEntryReport& report)
{
    CopyOne(entry.file, flushEach, folders, report.file);
    report.companions.resize(entry.companions.size());
    for (std::size_t c = 0; c < entry.companions.size(); ++c) {
        if (report.file.Done())
            CopyOne(entry.companions[c], flushEach, folders, report.companions[c]);
        else
            Skip(entry.companions[c], BatchReason::FileFailed, report.companions[c]); // they stay with it
    }
}

template <typename Entry> void SkipEntry(Entry& entry, BatchEntryReport& report)
{
    Skip(entry.file, BatchReason::Stopped, report.file);
    report.companions.resize(entry.companions.size());
    for (std::size_t c = 0; c < entry.companions.size(); ++c)
        Skip(entry.companions[c], BatchReason::Stopped, report.companions[c]);
}

bool TargetsDiffer(const std::vector<BatchEntry>& plan)
{
    std::unordered_set<std::string> seen;
    seen.reserve(plan.size() * 3);
    auto fresh = [&](const BatchFile& file) { return seen.insert(LowerCase(NarrowPath(file.target))).second; };
    for (const BatchEntry& entry : plan) {
        if (!fresh(entry.file))
            return false;
        for (const BatchFile& companion : entry.companions)
            if (!fresh(companion))
                return false;
    }
    return true;
}

// The copies on a small pool; the calling thread copies too and reports the
// progress between its copies. A stop lets the copies under way finish and
// starts no more.
template <typename Plan> void CopyOnPool(Plan& plan, const BatchOptions& options, BatchReport& report)
{
    std::atomic<std::size_t> next{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stop{false};
    std::vector<char> started(plan.size(), 0);
    // Each thread holds its own target folder open.
    auto one = [&](TargetFolders& folders) -> bool {
        const std::size_t k = next++;
        if (k >= plan.size())
            return false;
        started[k] = 1;
        CopyEntry(plan[k], options.flushEach, folders, report.entries[k]);
        ++finished;
        return true;
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < options.threads; ++t) {
        try {
            helpers.emplace_back([&] {
                TargetFolders folders;
                while (!stop && one(folders)) { }
            });
        } catch (const std::system_error&) {
            break; // fewer helpers; this thread copies the rest
        }
    }
    TargetFolders folders;
    while (!stop && one(folders))
        if (options.progress && !options.progress(finished))
            stop = true;
    helpers.clear(); // waits for the copies under way
    for (std::size_t k = 0; k < plan.size(); ++k)
        if (!started[k]) {
            SkipEntry(plan[k], report.entries[k]);
            report.stopped = true;
        }
}

bool ReadBack(BatchFileReport& file)
{
    const std::optional<FileFingerprint> copy = Fingerprint(file.target);
    const std::optional<FileFingerprint> original = Fingerprint(file.source);
    if (!copy || !original || *copy != *original) {
        file.status = BatchStatus::Failed;
        file.reason = BatchReason::Differs;
        return false;
    }
    file.print = *original;
    return true;
}

// Deletes a copied source while it holds what was copied.
void DeleteSource(BatchFileReport& file)
{
    if (!file.Done() || file.alreadyThere)
        return;
    file.fate = file.print && DeleteIfUnchanged(file.source, *file.print) ? SourceFate::Deleted : SourceFate::Stayed;
}

} // namespace

std::vector<fs::path> BatchReport::Failed() const
{
    std::vector<fs::path> failed;
    for (const BatchEntryReport& entry : entries) {
        if (entry.file.status == BatchStatus::Failed)
            failed.push_back(entry.file.source);
        for (const BatchFileReport& companion : entry.companions)
            if (companion.status == BatchStatus::Failed)
                failed.push_back(companion.source);
    }
    return failed;
}

std::vector<fs::path> BatchReport::Stayed() const
{
    std::vector<fs::path> stayed;
    for (const BatchEntryReport& entry : entries) {
        if (entry.file.fate == SourceFate::Stayed)
            stayed.push_back(entry.file.source);
        for (const BatchFileReport& companion : entry.companions)
            if (companion.fate == SourceFate::Stayed)
                stayed.push_back(companion.source);
    }
    return stayed;
}

namespace {

template <typename Plan> BatchReport Run(Plan& plan, const BatchOptions& options)
{
    BatchReport report;
    report.entries.resize(plan.size());
    const bool pool = options.threads > 1 && static_cast<int>(plan.size()) >= kParallelBatchMinimum;
    if (pool && TargetsDiffer(plan)) {
        CopyOnPool(plan, options, report);
    } else {
        TargetFolders folders;
        for (std::size_t k = 0; k < plan.size(); ++k) {
            if (!report.stopped && options.progress && !options.progress(static_cast<int>(k)))
                report.stopped = true;
            if (report.stopped)
                SkipEntry(plan[k], report.entries[k]);
            else
                CopyEntry(plan[k], options.flushEach, folders, report.entries[k]);
        }
    }

    // One flush for every copy the batch made, before anything relies on it.
    auto each = [&](auto&& act) {
        for (std::size_t k = 0; k < plan.size(); ++k) {
            act(plan[k], report.entries[k].file);
            for (BatchFileReport& companion : report.entries[k].companions)
                act(plan[k], companion);
        }
    };
    const bool deletes = std::any_of(plan.begin(), plan.end(), [](const BatchEntry& e) { return e.deleteSources; });
    if (!options.flushEach && (options.flush || deletes)) {
        std::vector<fs::path> written;
        each([&](const BatchEntry&, BatchFileReport& file) {
            if (file.Done() && !file.alreadyThere)
                written.push_back(file.target);
        });
        if (!written.empty())
            report.flushed = FlushCopies(written);
    }

    each([&](const BatchEntry& entry, BatchFileReport& file) {
        if (file.Done() && !file.alreadyThere && report.flushed && (options.verify || entry.deleteSources))
            ReadBack(file);
    });

    for (std::size_t k = 0; k < plan.size(); ++k) {
        if (!plan[k].deleteSources)
            continue;
        BatchEntryReport& entry = report.entries[k];
        if (!report.flushed) {
            each([&](const BatchEntry& e, BatchFileReport& file) {
                if (e.deleteSources && file.Done() && !file.alreadyThere)
                    file.fate = SourceFate::Stayed;
            });
            break;
        }
        DeleteSource(entry.file);
        // A note or screen-shot goes only with its savegame.
        const bool fileGone = entry.file.fate == SourceFate::Deleted || entry.file.alreadyThere;
        for (BatchFileReport& companion : entry.companions) {
            if (fileGone)
                DeleteSource(companion);
            else if (companion.Done() && !companion.alreadyThere)
                companion.fate = SourceFate::Stayed;
        }
    }
    return report;
}

} // namespace

BatchReport RunBatch(const std::vector<BatchEntry>& plan, const BatchOptions& options) { return Run(plan, options); }

BatchReport RunBatch(std::vector<BatchEntry>&& plan, const BatchOptions& options) { return Run(plan, options); }

} // namespace kb
