#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error) {
    return CommandLine::Parse(arguments, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options = Parse({"--seed", "42", "--data-dir", "/tmp/d", "--content-dir", "c", "--level", "3",
                                "--screenshot", "s.png", "--after", "1.5", "--software", "--dump-state", "d.json",
                                "--capture", "c.png", "--ui-gallery"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->contentDir, "c");
    EXPECT_EQ(options->level, 3);
    EXPECT_EQ(options->screenshot, "s.png");
    EXPECT_EQ(options->after, 1.5);
    EXPECT_TRUE(options->software);
    EXPECT_EQ(options->dumpState, "d.json");
    EXPECT_EQ(options->capture, "c.png");
    EXPECT_TRUE(options->uiGallery);
    EXPECT_FALSE(options->headless);

    const auto longest = Parse({"--after", "3600"}, error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ(longest->after, 3600.0);

    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->level, 1);
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->uiGallery);
}

TEST(CommandLineTest, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;  // a fragment of the message
    };
    const Case cases[] = {
        {{"--level", "0"}, "--level needs a level number from 1, not '0'"},
        {{"--level", "two"}, "not 'two'"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--after", "nan"}, "--after needs a number of seconds"},
        {{"--after", "-1"}, "--after needs a number of seconds"},
        {{"--after", "inf"}, "--after needs a number of seconds from 0 to 3600, not 'inf'"},
        {{"--after", "-inf"}, "not '-inf'"},
        {{"--after", "infinity"}, "not 'infinity'"},
        {{"--after", "1e400"}, "not '1e400'"},
        {{"--after", "1e9"}, "not '1e9'"},
        {{"--after", "3600.5"}, "not '3600.5'"},
        {{"--after", ""}, "--after needs a number of seconds, not an empty name"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--content-dir", ""}, "--content-dir needs a folder, not an empty name"},
        {{"--dump-state", ""}, "--dump-state needs a file, not an empty name"},
        {{"--level", "99999999999"}, "--level needs a level number from 1"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--level"}, "--level needs a level number"},
        {{"--capture"}, "--capture needs a file"},
        {{"--screenshot", "s.png", "--headless"}, "--screenshot needs the window"},
        {{"--headless", "--capture", "c.png"}, "--capture needs the window"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        std::string error;
        SCOPED_TRACE(c.arguments.front());
        EXPECT_FALSE(Parse(c.arguments, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
