// The command line's own checks: file and folder names that are empty mean
// nothing and are refused with the option named.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Refused {
    std::vector<const char*> args;
    const char* message;
};

TEST(CommandLine, EmptyNamesAreRefused) {
    const std::vector<Refused> cases = {
        {{"drive", "--headless", "--scenario", ""}, "--scenario needs a name, got an empty one"},
        {{"drive", "--headless", "--autoplay", "--data-dir", ""}, "--data-dir needs a name, got an empty one"},
        {{"drive", "--headless", "--autoplay", "--assets", ""}, "--assets needs a name, got an empty one"},
        {{"drive", "--log", ""}, "--log needs a name, got an empty one"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            app::parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
            FAIL() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
