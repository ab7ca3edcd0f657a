#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Forwards both arguments unchanged. An empty optional means the list was refused, and error then
// holds the reason.
std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error) {
    return CommandLine::Parse(arguments, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options =
        Parse({"--seed", "42",           "--data-dir", "/tmp/d",       "--content-dir", "c",          "--level",
               "3",      "--screenshot", "s.png",      "--after",      "1.5",           "--software", "--dump-state",
               "d.json", "--capture",    "c.png",      "--ui-gallery", "--dev",         "--window",   "540x1170"},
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
    EXPECT_TRUE(options->dev);
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->windowWidth, 540);
    EXPECT_EQ(options->windowHeight, 1170);

    const auto longest = Parse({"--after", "3600"}, error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ(longest->after, 3600.0);

    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->level, 1);
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->uiGallery);
    EXPECT_FALSE(defaults->dev);
    EXPECT_EQ(defaults->windowWidth, 540);
    EXPECT_EQ(defaults->windowHeight, 960);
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
        {{"--window", "540"}, "--window needs a size from 180x320 to 8192x8192 points, like 540x1170, not '540'"},
        {{"--window", "540x"}, "not '540x'"},
        {{"--window", "x960"}, "not 'x960'"},
        {{"--window", "100x960"}, "not '100x960'"},
        {{"--window", "540x99999"}, "not '540x99999'"},
        {{"--window", "-540x960"}, "not '-540x960'"},
        {{"--window", "540x960x2"}, "not '540x960x2'"},
        {{"--window"}, "--window needs a size like 540x960"},
    };
    for (const Case& c : cases) {
        std::string error;
        SCOPED_TRACE(c.arguments.front());
        EXPECT_FALSE(Parse(c.arguments, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(BenchOptionsTest, ReadsEveryOption) {
    std::string error;
    const auto defaults = BenchOptions::Parse({}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->target, BenchOptions::Target::Compare);
    EXPECT_EQ(defaults->renderers, BenchOptions::Renderers::Both);
    EXPECT_EQ(defaults->level, 1);
    EXPECT_EQ(defaults->seconds, 10.0);
    EXPECT_EQ(defaults->frames, 1000);
    EXPECT_EQ(defaults->rounds, 1);
    EXPECT_FALSE(defaults->startedAt);

    // 20 is the highest number of rounds accepted. No --game is given, since that pair is refused
    // below.
    const auto rounds = BenchOptions::Parse({"--rounds", "20", "--level", "6"}, error);
    ASSERT_TRUE(rounds) << error;
    EXPECT_EQ(rounds->rounds, 20);
    EXPECT_EQ(rounds->level, 6);

    const auto game = BenchOptions::Parse({"--game", "--level", "6", "--seconds", "0.5", "--frames", "30", "--software",
                                           "--started-at", "123456789", "--data-dir", "/tmp/d", "--content-dir", "c"},
                                          error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->target, BenchOptions::Target::Game);
    EXPECT_EQ(game->renderers, BenchOptions::Renderers::Software);
    EXPECT_EQ(game->level, 6);
    EXPECT_EQ(game->seconds, 0.5);
    EXPECT_EQ(game->frames, 30);
    EXPECT_EQ(game->startedAt, 123456789);
    EXPECT_EQ(game->dataDir, "/tmp/d");
    EXPECT_EQ(game->contentDir, "c");

    // Both numbers sit on a limit that is still allowed: 600 seconds is the most and 10 frames the
    // fewest. The table below refuses 600.5 and 9.
    const auto floor = BenchOptions::Parse({"--floor", "--accelerated", "--seconds", "600", "--frames", "10"}, error);
    ASSERT_TRUE(floor) << error;
    EXPECT_EQ(floor->target, BenchOptions::Target::Floor);
    EXPECT_EQ(floor->renderers, BenchOptions::Renderers::Accelerated);
    EXPECT_EQ(floor->seconds, 600.0);
    EXPECT_EQ(floor->frames, 10);

    const auto help = BenchOptions::Parse({"--help"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
}

TEST(BenchOptionsTest, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;  // a fragment of the message
    };
    // Limits are tried one step outside: 9 and 1000001 frames against 10 to 1000000, 0 and 21
    // rounds against 1 to 20. The last case is an option the game's parser accepts, which must
    // stay unknown here.
    const Case cases[] = {
        {{"--game", "--floor"}, "--game and --floor are two different runs"},
        {{"--software", "--accelerated"}, "--software and --accelerated exclude each other"},
        {{"--level", "0"}, "--level needs a level number from 1, not '0'"},
        {{"--level"}, "--level needs a level number"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds from 0.1 to 600, not '0'"},
        {{"--seconds", "nan"}, "not 'nan'"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "600.5"}, "not '600.5'"},
        {{"--seconds", "-1"}, "not '-1'"},
        {{"--seconds", ""}, "--seconds needs a number of seconds"},
        {{"--frames", "9"}, "--frames needs a number of frames from 10 to 1000000, not '9'"},
        {{"--frames", "1000001"}, "not '1000001'"},
        {{"--frames", "1.5"}, "not '1.5'"},
        {{"--frames", "99999999999"}, "not '99999999999'"},
        {{"--started-at", "-5"}, "--started-at needs a steady-clock reading"},
        {{"--rounds", "0"}, "--rounds needs a number of rounds from 1 to 20, not '0'"},
        {{"--rounds", "21"}, "not '21'"},
        {{"--game", "--rounds", "3"}, "--rounds belongs to the comparison"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--headless"}, "unknown bench option '--headless'"},
    };
    for (const Case& c : cases) {
        std::string error;
        SCOPED_TRACE(c.arguments.front());
        EXPECT_FALSE(BenchOptions::Parse(c.arguments, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
