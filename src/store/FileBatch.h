// The one way the program copies, moves and puts back many files: a plan of
// entries, each a file with its companions (a savegame with its note and
// screen-shot), is carried out by one copy routine, confirmed on disk by one
// flush, and only then are the sources that should go deleted, each while it
// still holds the bytes that were copied. What happened comes back as one
// report, from which each command builds its own messages and counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/FileHelpers.h"

namespace kb {

namespace fs = std::filesystem;

// What may stand at a target's name.
enum class TargetRule {
    New, // nothing: an entry of that name (hidden ones too) fails the copy
    Replace, // a file of exactly that name is replaced; when it is the source
    // itself, nothing is copied and the file counts as done
};

struct BatchFile {
    fs::path source;
    fs::path target;
    TargetRule rule = TargetRule::New;
};

struct BatchEntry {
    BatchFile file;
    // Copied only once file is; each must be there (a companion the plan
    // names and the copy can't read is a failure).
    std::vector<BatchFile> companions;
    // Delete the sources once the copies are whole and on disk, the
    // companions only after file itself is gone.
    bool deleteSources = false;
};

enum class BatchStatus { Done, Failed, Skipped };

enum class BatchReason {
    None,
    SourceMissing, // the source is not there
    TargetExists, // something holds the target's name
    CantTellApart, // source and target may be one file: nothing was done
    CopyFailed, // the copy could not be made whole
    NotFlushed, // copied, but the disk did not confirm it
    Differs, // read back, the copy does not hold the source's bytes
    FileFailed, // a companion of a file that was not copied
    Stopped, // the player stopped the batch first
};

// What became of a source that was to be deleted.
enum class SourceFate {
    Kept, // not to be deleted, or it is the target itself
    Deleted,
    Stayed, // to be deleted, but it changed, could not be deleted, or its
    // copy was not confirmed
};

struct BatchFileReport {
    fs::path source;
    fs::path target;
    BatchStatus status = BatchStatus::Skipped;
    BatchReason reason = BatchReason::None;
    bool alreadyThere = false; // the source is the target: nothing copied
    std::optional<FileFingerprint> print; // the bytes copied, when read back
    SourceFate fate = SourceFate::Kept;
    bool Done() const { return status == BatchStatus::Done; }
};

struct BatchEntryReport {
    BatchFileReport file;
    std::vector<BatchFileReport> companions;
};

struct BatchReport {
    std::vector<BatchEntryReport> entries; // in the plan's order
    bool flushed = true; // the disk confirmed every copy
    bool stopped = false;
    // Sources whose copy failed (not the ones skipped for a stop).
    std::vector<fs::path> Failed() const;
    // Sources that were to be deleted and stayed.
    std::vector<fs::path> Stayed() const;
};

struct BatchOptions {
    // Threads for the copies; 1 copies on the calling thread. More are
    // started only for a plan of many entries whose targets all differ.
    int threads = 1;
    // Read every copy back and compare it with its source (a source to be
    // deleted is always read back).
    bool verify = false;
    // Force each copy to disk before it takes its name, in place of one flush
    // of the whole batch: for a few files whose old copies are replaced.
    bool flushEach = false;
    // The one flush of the batch's copies. A batch that deletes sources is
    // always flushed first; copies whose sources all stay may do without,
    // as a copy by hand would.
    bool flush = true;
    // Called on the calling thread after entries are copied, with the count
    // done so far; false stops the batch (the copies under way finish).
    std::function<bool(int done)> progress;
};

// Plans of fewer entries than this are copied on the calling thread alone,
// without starting any other.
inline constexpr int kParallelBatchMinimum = 32;

BatchReport RunBatch(const std::vector<BatchEntry>& plan, const BatchOptions& options = {});
// The same with a plan that is used up: its paths are moved into the report
// rather than copied, which a plan of thousands of files notices.
BatchReport RunBatch(std::vector<BatchEntry>&& plan, const BatchOptions& options = {});

} // namespace kb
