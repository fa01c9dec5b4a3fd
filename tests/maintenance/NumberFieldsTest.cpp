#include <gtest/gtest.h>

#include <optional>

#include "Fakes.h"
#include "maintenance/NoteForm.h"
#include "maintenance/RiordinaForm.h"

using namespace kb;

// The reorder's number fields and the savegame properties' counter read
// typed text with one rule: the same texts are numbers, with the same value.
TEST(NumberFields, TheReorderAndTheCounterReadTextAlike)
{
    const struct {
        const char* text;
        std::optional<std::int16_t> value; // nullopt: not a number
    } cases[] = {
        {"12", 12},     {" 12 ", 12},         {"12.5", 12},        {"13.5", 14},          {"1e1", 10},
        {"1D2", 100},   {"12\r", 12},         {"-", std::nullopt}, {"12a", std::nullopt}, {"0x10", std::nullopt},
        {"\t-3\n", -3}, {"1e", std::nullopt}, {"+.5", 0},          {".", std::nullopt},
    };
    kbtest::Harness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        RiordinaForm form;
        form.NewMaxSavegameNumber = 7;
        form.Text_MaxSavegame = c.text;
        h.messages.shown.clear();
        Text_MaxSavegame_Change(h.ctx, form);
        EXPECT_EQ(form.NewMaxSavegameNumber, c.value.value_or(7));
        EXPECT_EQ(h.messages.shown.size(), c.value ? 0u : 1u); // "Type only digits, please"

        // The same number; the counter then takes none below 0.
        const CounterText counter = ParseCounterText(c.text);
        if (c.value) {
            EXPECT_EQ(counter.whole, *c.value);
            EXPECT_EQ(counter.kind, *c.value >= 0 ? CounterText::Value : CounterText::OutOfRange);
        } else {
            EXPECT_EQ(counter.kind, CounterText::NotANumber);
        }
    }
}
