#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/Strings.h"

using kb::GetResString;
using kb::Res;

TEST(StringTable, HoldsTheNumberedTextsAndNothingElseInTheirRange)
{
    int inRange = 0;
    for (const int id : kb::ResStringIds())
        if (id >= 101 && id <= 331)
            ++inRange;
    EXPECT_EQ(inRange, 220);
    EXPECT_FALSE(kb::HasResString(279));
    EXPECT_EQ(GetResString(225), " Kestrelbox - by Quillon");
    EXPECT_EQ(GetResString(172),
              "  Search savegames in all sub-folders of archive main folder (ignore progressive subfolders)");
    EXPECT_EQ(GetResString(159),
              "Interernal savegame counter (you can change it) ......................................");
    EXPECT_EQ(GetResString(270), "\\NoName.ksb");
    EXPECT_EQ(GetResString(216), " Properties of archive: ");
}

TEST(GetResString, FillsEachPlaceholderOnceInArgumentOrder)
{
    EXPECT_EQ(Res(262, 5), "Removed 5 savegames");
    EXPECT_EQ(GetResString(321), "Selected ~1 savegames");
    EXPECT_EQ(Res(306, 12), "note12.txt");
    EXPECT_EQ(Res(307, 0), "shot0.jpg");
    EXPECT_EQ(Res(265, -3), "You can not play more of -3 savegames at once");
    // Surplus arguments change nothing.
    EXPECT_EQ(Res(262, 1, "x", "y"), "Removed 1 savegames");
}

TEST(GetResString, LaterKeysSeeTextInsertedByEarlierOnes)
{
    // Four placeholders; a path holding "~2" catches the second argument.
    EXPECT_EQ(
        Res(198, "D:\\New", "Slot", 12, 3),
        "Created new archive in D:\\NewSubfolders name = SlotSavegames = 12Subfolders = 3Equal savegames erased = ");
    EXPECT_EQ(Res(198, "D:\\PROGRA~2", "<2>", "<3>", "<4>"),
              "Created new archive in D:\\PROGRA<2>Subfolders name = ~2Savegames = <3>Subfolders = <4>Equal savegames "
              "erased = ");
    // An id that is not in the table gives no text to fill.
    EXPECT_EQ(Res(279, "p", "\r", 3, "\r", 10), "");
}

TEST(GetResString, MissingArgumentsLeaveTheirKeys)
{
    EXPECT_EQ(Res(310, "A"), "In folder A there are already any savegames.~2Import them in archive?~3(If you chose "
                             "[NO] savegames in ~4 folder, will be delete)");
}

TEST(StringTable, EveryIdNamesOneText)
{
    // Two texts under one id would leave one of them unreachable.
    const std::vector<int> ids = kb::ResStringIds();
    const auto twice = std::adjacent_find(ids.begin(), ids.end());
    EXPECT_EQ(twice, ids.end()) << "id " << *twice << " is used twice";
}

TEST(StringIds, EachNameIsOneIdOfTheTable)
{
    // A name for an id the table lacks gives an empty message; two names for
    // one id let the texts drift apart unseen.
    std::ifstream header(std::filesystem::path(KB_SOURCE_DIR) / "src" / "base" / "StringIds.h");
    if (!header)
        GTEST_SKIP() << "no sources at " << KB_SOURCE_DIR;
    const std::regex named(R"(constexpr int (kStr\w+) = (\d+);)");
    std::map<int, std::string> names;
    std::smatch m;
    for (std::string line; std::getline(header, line);) {
        if (!std::regex_search(line, m, named))
            continue;
        const int id = std::stoi(m[2]);
        EXPECT_TRUE(kb::HasResString(id)) << m[1] << " = " << id;
        const auto [at, first] = names.emplace(id, m[1]);
        EXPECT_TRUE(first) << id << " is named " << at->second << " and " << m[1];
    }
    EXPECT_FALSE(names.empty());
}
