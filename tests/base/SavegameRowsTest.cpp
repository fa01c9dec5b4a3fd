#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Context.h"

using namespace kb;

// Rows are made as they are written, yet every row of the table can be read
// and a row written once stays where it is while later rows are written.
TEST(SavegameRows, RowsStayPutAndUnwrittenRowsReadBlank)
{
    Context ctx;
    SavegameEntry& first = ctx.SavegameTable[0];
    first.LevelName = "First";
    ctx.SavegameTable[kTableCapacity - 1].LevelName = "Last";
    EXPECT_EQ(&ctx.SavegameTable[0], &first);
    EXPECT_EQ(first.LevelName, "First");

    const Context& read = ctx;
    EXPECT_EQ(read.SavegameTable[kTableCapacity - 1].LevelName, "Last");
    EXPECT_TRUE(read.SavegameTable[5].LevelName.empty());
    EXPECT_EQ(read.SavegameTable.size(), static_cast<std::size_t>(kTableCapacity));
    EXPECT_THROW(ctx.SavegameTable[kTableCapacity], std::out_of_range);
    EXPECT_THROW(read.SavegameTable[kTableCapacity], std::out_of_range);
}
