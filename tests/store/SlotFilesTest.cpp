#include <gtest/gtest.h>

#include "store/SlotFiles.h"

using namespace kb;

namespace {

std::vector<DirEntry> Listing()
{
    return {
        {"savegame.3", AttrArchive},
        {"NOTE3.TXT", AttrArchive},
        {"note3.txt", AttrArchive}, // first wins
        {"Shot0.JPG", AttrArchive},
        {"savegame.0", AttrArchive},
        {"savegame.07", AttrArchive}, // not a slot
        {"savegame.", AttrArchive},
        {"savegame.16", AttrArchive},
        {"savegame.32767", AttrArchive},
        {"savegame.99999", AttrArchive},
        {"note5.txt", AttrDirectory},
        {"shot5.jpg", AttrArchive | AttrHidden},
        {"savegame.5", AttrArchive | AttrReadOnly},
        {"savegame.-1", AttrArchive},
        {"info.txt", AttrArchive},
    };
}

// "n:savegame|note|shot" for every slot with a file.
std::vector<std::string> Slots(const std::vector<DirEntry>& entries, int max)
{
    std::vector<std::string> slots;
    for (const auto& [n, files] : SlotFilesOf(entries, max))
        slots.push_back(std::to_string(n) + ":" + files.savegame + "|" + files.note + "|" + files.shot);
    return slots;
}

} // namespace

TEST(SlotFileTable, SlotsUpToMaxWithTheFirstMatchOfEachName)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Slots(Listing(), 15), (V{"0:savegame.0||Shot0.JPG", "3:savegame.3|NOTE3.TXT|", "5:savegame.5||"}));
    EXPECT_EQ(Slots(Listing(), 0), V{"0:savegame.0||Shot0.JPG"});
    // A stored maximum that is negative gives no slots; a huge one takes the
    // high numbers without an array of that size.
    EXPECT_EQ(Slots(Listing(), -1), V{});
    EXPECT_EQ(Slots(Listing(), 32767), (V{"0:savegame.0||Shot0.JPG", "3:savegame.3|NOTE3.TXT|", "5:savegame.5||",
                                          "16:savegame.16||", "32767:savegame.32767||"}));

    SlotFileTable table(Listing(), 15);
    EXPECT_EQ(table.End(), 6);
    EXPECT_FALSE(table.Any(1));
    EXPECT_FALSE(table.Any(99));
    EXPECT_EQ(table.Savegame(-3), "");
    EXPECT_EQ(table.TakeNote(3), "NOTE3.TXT");
    EXPECT_EQ(table.Note(3), "");
    const SlotFileTable none({}, 32767);
    EXPECT_EQ(none.End(), 0);
}
