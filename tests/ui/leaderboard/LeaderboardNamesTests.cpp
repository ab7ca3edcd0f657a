// The names file of the leaderboard's other players, checked line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/IResources.h"
#include "support/EngineTest.h"
#include "ui/leaderboard/LeaderboardNames.h"

using Veltrasko::LeaderboardNames;

namespace {

struct NamesCase {
    const char* name;
    std::string text;
    std::vector<std::string> names;
    std::vector<std::string> faults;
};

class NamesFile : public ::testing::TestWithParam<NamesCase> {};

TEST_P(NamesFile, GoodLinesAreKeptAndFaultsNamed) {
    const LeaderboardNames read = LeaderboardNames::Parse(GetParam().text, "names.txt");
    EXPECT_EQ(read.names, GetParam().names);
    EXPECT_EQ(read.faults, GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NamesFile,
    ::testing::Values(
        NamesCase{"OnePerLine", "Zorbly\nDusk Otter\nMarzipan.K\n", {"Zorbly", "Dusk Otter", "Marzipan.K"}, {}},
        NamesCase{"WindowsLineEnds", "Zorbly\r\nSprocket_42\r\n", {"Zorbly", "Sprocket_42"}, {}},
        NamesCase{"NoFinalLineFeed", "Zorbly\nQuenzo", {"Zorbly", "Quenzo"}, {}},
        NamesCase{"EmptyLine", "Zorbly\n\nQuenzo\n", {"Zorbly", "Quenzo"}, {"names.txt line 2: an empty line"}},
        NamesCase{"TooLong",
                  "Zorbly\nAbcdefghijklmno\n",
                  {"Zorbly"},
                  {"names.txt line 2: \"Abcdefghijklmno\" is longer than 14 characters"}},
        NamesCase{
            "ForbiddenCharacter",
            "Zorbly\nBad<b>\n",
            {"Zorbly"},
            {"names.txt line 2: \"Bad<b>\" has a character other than letters, digits, spaces, '-', '_' and '.'"}},
        NamesCase{"SpaceAtAnEnd",
                  " Zorbly\n",
                  {},
                  {"names.txt line 1: \" Zorbly\" starts or ends with a space", "names.txt: no names"}},
        NamesCase{"Twice", "Zorbly\nZorbly\n", {"Zorbly"}, {"names.txt line 2: \"Zorbly\" is listed twice"}},
        NamesCase{"Empty", "", {}, {"names.txt: no names"}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

class ShippedNames : public testing_support::EngineTest {};

TEST_F(ShippedNames, TheGamesNamesFileHasNoFaults) {
    const std::optional<std::string> text = engine->Resources().LoadText(LeaderboardNames::kResource);
    ASSERT_TRUE(text.has_value());
    const LeaderboardNames read = LeaderboardNames::Parse(*text);
    EXPECT_TRUE(read.faults.empty()) << read.faults.front();
    EXPECT_GE(read.names.size(), 50u) << "enough names that a board of 50 rarely repeats one";
}

}  // namespace
