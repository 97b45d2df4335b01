/*
 * Runs a table of choices and core counts through softwareRendererThreads: with nothing chosen, 5
 * and 15 cores both give "4", while 4 cores or fewer do not, nor does a choice such as "2" on 64
 * cores.
 */
#include "platform/SoftwareRendererThreads.h"

#include <gtest/gtest.h>

namespace {

TEST(SoftwareRendererThreads, CappedOnlyWhereThePlayerChoseNothingAndTheMachineHasMoreCores) {
    struct Case {
        const char* chosen;
        unsigned cores;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, 15, "4"}, {nullptr, 5, "4"}, {nullptr, 4, ""},
        {nullptr, 1, ""},   {nullptr, 0, ""}, // the core count unknown: the renderer decides
        {"15", 15, ""},     {"", 15, ""},      {"2", 64, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::softwareRendererThreads(c.chosen, c.cores), c.expected)
            << (c.chosen ? c.chosen : "(unset)") << " on " << c.cores << " cores";
}

} // namespace
