// Decimals read from text: the web build reads them without from_chars, and
// must take and refuse exactly what the desktop build does.
#include "engine/DecimalText.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace {

struct Case {
    // Not always a number: texts that must be refused are listed too, with nullopt as their value.
    std::string_view text;
    std::optional<double> value;
};

TEST(DecimalText, TakesWholeDecimalsAndRefusesTheRest) {
    const Case cases[] = {
        {"0", 0.0},
        {"-1.5", -1.5},
        {"2.25e3", 2250.0},
        {"1E-2", 0.01},
        {".5", 0.5},
        {"7.", 7.0},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5x", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"-", std::nullopt},
        {"1..2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto got = engine::parseDecimal(c.text);
        // An ASSERT, because the comparison below reads both optionals and a disagreement must
        // stop the test first.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.value);
        }
    }
}

// The parser hands infinity on instead of refusing it, so a caller that needs a finite number has
// to check for itself.
TEST(DecimalText, InfinityIsADecimalThatCallersMayRefuse) {
    const auto inf = engine::parseDecimal("inf");
    ASSERT_TRUE(inf.has_value());
    EXPECT_TRUE(std::isinf(*inf));
}

TEST(DecimalText, ValuesFromScriptsKeepTheirKinds) {
    // Whole numbers become integers, other decimals doubles, and text that is not entirely a
    // number stays a string: the trailing "s" in "0.75s" is enough. With true as the second
    // argument even "0.75" is kept as text.
    EXPECT_EQ(engine::parseValue("12", false), engine::Value(std::int64_t{12}));
    EXPECT_EQ(engine::parseValue("0.75", false), engine::Value(0.75));
    EXPECT_EQ(engine::parseValue("0.75s", false), engine::Value(std::string("0.75s")));
    EXPECT_EQ(engine::parseValue("0.75", true), engine::Value(std::string("0.75")));
}

} // namespace
