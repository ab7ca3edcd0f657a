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
