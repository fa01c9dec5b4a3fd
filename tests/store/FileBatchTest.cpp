#include <gtest/gtest.h>

#include "Fakes.h"
#include "store/FileBatch.h"

using namespace kb;
using kbtest::ReadFile;
using kbtest::Snapshot;
using kbtest::TempDir;
using kbtest::WriteFile;

namespace {

BatchEntry Entry(const fs::path& from, const fs::path& to, const std::string& name,
                 std::vector<std::string> companions = {}, bool deleteSources = false,
                 TargetRule rule = TargetRule::New)
{
    BatchEntry entry;
    entry.file = {from / name, to / name, rule};
    for (const std::string& c : companions)
        entry.companions.push_back({from / c, to / c, rule});
    entry.deleteSources = deleteSources;
    return entry;
}

} // namespace

TEST(FileBatch, AMoveDeletesOnlyWhatArrivedWholeAndCompanionsOnlyAfterTheirFile)
{
    TempDir dir;
    const fs::path a = dir / "a", b = dir / "b";
    WriteFile(a / "savegame.1", "one");
    WriteFile(a / "note1.txt", "note one");
    WriteFile(a / "shot1.jpg", "shot one");
    WriteFile(a / "savegame.2", "two");
    WriteFile(a / "note2.txt", "note two");
    WriteFile(a / "savegame.3", "three");
    WriteFile(a / "note3.txt", "note three");
    WriteFile(b / "savegame.2", "in the way");
    fs::create_directories(b);

    const std::vector<BatchEntry> plan = {
        Entry(a, b, "savegame.1", {"note1.txt", "shot1.jpg"}, true),
        Entry(a, b, "savegame.2", {"note2.txt"}, true), // its name is taken: nothing of it moves
        Entry(a, b, "savegame.3", {"note3.txt", "shot3.jpg"}, true), // a companion that is not there
    };
    const BatchReport report = RunBatch(plan);

    ASSERT_EQ(report.entries.size(), 3u);
    EXPECT_TRUE(report.flushed);
    EXPECT_EQ(report.entries[0].file.fate, SourceFate::Deleted);
    EXPECT_EQ(report.entries[1].file.reason, BatchReason::TargetExists);
    EXPECT_EQ(report.entries[1].companions[0].status, BatchStatus::Skipped);
    EXPECT_EQ(report.entries[2].companions[1].reason, BatchReason::SourceMissing);
    EXPECT_EQ(report.Failed(), (std::vector<fs::path>{a / "savegame.2", a / "shot3.jpg"}));
    EXPECT_TRUE(report.Stayed().empty());

    EXPECT_EQ(Snapshot(a), (std::map<std::string, std::string>{{"savegame.2", "two"}, {"note2.txt", "note two"}}));
    EXPECT_EQ(Snapshot(b), (std::map<std::string, std::string>{{"savegame.1", "one"},
                                                               {"note1.txt", "note one"},
                                                               {"shot1.jpg", "shot one"},
                                                               {"savegame.2", "in the way"},
                                                               {"savegame.3", "three"},
                                                               {"note3.txt", "note three"}}));
}

TEST(FileBatch, ASourceThatChangedAfterItsCopyStaysAndKeepsItsCompanions)
{
    TempDir dir;
    const fs::path a = dir / "a", b = dir / "b";
    WriteFile(a / "savegame.1", "first bytes");
    WriteFile(a / "note1.txt", "note");
    WriteFile(dir / "later", "second bytes");
    fs::create_directories(b);
    // The second entry writes over the first one's source after it was
    // copied: what was copied is no longer what the source holds.
    std::vector<BatchEntry> plan = {Entry(a, b, "savegame.1", {"note1.txt"}, true)};
    plan.push_back({{dir / "later", a / "savegame.1", TargetRule::Replace}, {}, false});
    const BatchReport report = RunBatch(plan);

    EXPECT_EQ(report.entries[0].file.reason, BatchReason::Differs);
    EXPECT_EQ(ReadFile(a / "savegame.1"), "second bytes");
    EXPECT_EQ(ReadFile(a / "note1.txt"), "note");
    EXPECT_EQ(report.entries[0].companions[0].fate, SourceFate::Stayed);
}

TEST(FileBatch, AFileThatIsItsOwnTargetIsDoneAndNeverDeleted)
{
    TempDir dir;
    WriteFile(dir / "a" / "savegame.1", "one");
    WriteFile(dir / "a" / "note1.txt", "note");
    const BatchReport report =
        RunBatch({Entry(dir / "a", dir / "a", "savegame.1", {"note1.txt"}, true, TargetRule::Replace)});
    EXPECT_TRUE(report.entries[0].file.Done());
    EXPECT_TRUE(report.entries[0].file.alreadyThere);
    EXPECT_EQ(report.entries[0].file.fate, SourceFate::Kept);
    EXPECT_EQ(Snapshot(dir / "a"), (std::map<std::string, std::string>{{"savegame.1", "one"}, {"note1.txt", "note"}}));
}

TEST(FileBatch, APoolGivesTheSameFilesAndAStopLeavesTheRestUntouched)
{
    TempDir dir;
    std::vector<BatchEntry> plan;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "savegame." + std::to_string(i);
        WriteFile(dir / "a" / name, std::string(static_cast<std::size_t>(i) * 100, static_cast<char>('a' + i % 26)));
        plan.push_back(Entry(dir / "a", dir / "b", name));
    }
    fs::create_directories(dir / "b");
    BatchOptions options;
    options.threads = 4;
    options.verify = true;
    const BatchReport report = RunBatch(plan, options);
    EXPECT_TRUE(report.Failed().empty());
    for (const BatchEntryReport& entry : report.entries)
        EXPECT_TRUE(entry.file.print.has_value());
    EXPECT_EQ(Snapshot(dir / "b"), Snapshot(dir / "a"));

    // Stopped after 10 entries: the rest is skipped, not failed, and the
    // folder holds exactly what the report says was copied. (On the pool the
    // copies under way finish, so how many is not fixed.)
    for (const int threads : {1, 4}) {
        fs::remove_all(dir / "b");
        fs::create_directories(dir / "b");
        options.threads = threads;
        options.progress = [](int done) { return done < 10; };
        const BatchReport stopped = RunBatch(plan, options);
        EXPECT_TRUE(stopped.Failed().empty());
        std::size_t skipped = 0, done = 0;
        for (const BatchEntryReport& entry : stopped.entries) {
            skipped += entry.file.status == BatchStatus::Skipped ? 1 : 0;
            done += entry.file.Done() && fs::exists(entry.file.target) ? 1 : 0;
        }
        EXPECT_EQ(skipped + done, plan.size());
        EXPECT_EQ(Snapshot(dir / "b").size(), done);
        if (threads == 1) {
            EXPECT_EQ(skipped, 90u);
        }
    }
}
