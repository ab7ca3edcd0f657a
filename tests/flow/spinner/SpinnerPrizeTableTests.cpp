#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "flow/spinner/SpinnerPrizeTable.h"
#include "support/TempFolder.h"

using Veltrasko::ContentError;
using Veltrasko::SpinnerPrizeModel;
using Veltrasko::SpinnerPrizeTable;

namespace {

constexpr const char* kFile = "content/settings/SpinnerPrizeTable.json";

std::string Joined(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& error : errors) text += error.ToString() + "\n";
    return text;
}

TEST(SpinnerPrizeTable, TheShippedTableReadsWithoutFaultsAndEveryPrizeCanWin) {
    const std::string text = testing_support::TempFolder::ReadFile(std::filesystem::path(kFile));
    ASSERT_FALSE(text.empty());
    SpinnerPrizeTable table;
    std::vector<ContentError> errors;
    ASSERT_TRUE(table.Parse(text, kFile, errors)) << Joined(errors);
    EXPECT_EQ(table.spinCost, 20);
    ASSERT_EQ(table.prizes.size(), 8u);
    bool diamonds = false;
    for (const SpinnerPrizeModel& prize : table.prizes) {
        EXPECT_GT(prize.chance, 0.0f) << prize.angle;
        EXPECT_GE(prize.count, 1);
        diamonds = diamonds || prize.pType == SpinnerPrizeModel::PrizeType::diamond;
    }
    EXPECT_TRUE(diamonds) << "the wheel is where diamonds come from";
    EXPECT_EQ(table.prizes[1].pType, SpinnerPrizeModel::PrizeType::diamond);
    EXPECT_EQ(table.prizes[1].icon, "spinner_diamond");
    EXPECT_EQ(table.prizes[1].angle, 45);
}

struct FaultCase {
    const char* name;
    const char* prizes;  // the "prizes" member's value
    const char* fault;   // "path: message" fragment
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SpinnerPrizeTableFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(SpinnerPrizeTableFaults, AreReportedWithFileAndPathAndLeaveNoPrizes) {
    const FaultCase& c = GetParam();
    SpinnerPrizeTable table;
    table.prizes.push_back({});  // what was there before stays
    std::vector<ContentError> errors;
    const std::string text = std::string(R"({"spinCost":20,"prizes":)") + c.prizes + "}";
    EXPECT_FALSE(table.Parse(text, kFile, errors));
    EXPECT_NE(Joined(errors).find(std::string(kFile) + ": " + c.fault), std::string::npos) << Joined(errors);
    EXPECT_EQ(table.prizes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinnerPrizeTableFaults,
                         testing::Values(FaultCase{"unknown_type",
                                                   R"([{"pType":"gem","icon":"a","count":5,"angle":0,"chance":1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":1}])",
                                                   "/prizes/0/pType: unknown prize type \"gem\""},
                                         FaultCase{"negative_chance",
                                                   R"([{"pType":"money","icon":"a","count":5,"angle":0,"chance":-1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":1}])",
                                                   "/prizes/0/chance: expected a weight of at least 0"},
                                         FaultCase{"angle_full_turn",
                                                   R"([{"pType":"money","icon":"a","count":5,"angle":360,"chance":1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":1}])",
                                                   "/prizes/0/angle: expected an angle below 360"},
                                         FaultCase{"same_angle_twice",
                                                   R"([{"pType":"money","icon":"a","count":5,"angle":180,"chance":1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":1}])",
                                                   "/prizes/1/angle: angle 180 is already"},
                                         FaultCase{"chances_add_to_nothing",
                                                   R"([{"pType":"money","icon":"a","count":5,"angle":0,"chance":0},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":0}])",
                                                   "/prizes: the chances add up to 0"},
                                         FaultCase{"nothing_to_win",
                                                   R"([{"pType":"money","icon":"a","count":0,"angle":0,"chance":1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":1}])",
                                                   "/prizes/0/count: expected a whole number of at least 1"},
                                         FaultCase{"missing_icon",
                                                   R"([{"pType":"money","count":5,"angle":0,"chance":1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":180,"chance":1}])",
                                                   "/prizes/0"},
                                         FaultCase{"one_prize",
                                                   R"([{"pType":"money","icon":"a","count":5,"angle":0,"chance":1}])",
                                                   "/prizes: a wheel needs at least two prizes"},
                                         FaultCase{"slots_too_close",
                                                   R"([{"pType":"money","icon":"a","count":5,"angle":0,"chance":1},)"
                                                   R"({"pType":"money","icon":"a","count":5,"angle":10,"chance":1}])",
                                                   "/prizes: two prizes stand 10 degrees apart"},
                                         FaultCase{"not_a_list", R"({"a":1})", "/prizes: expected a list of prizes"}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(SpinnerPrizeTable, MalformedTextIsOneFaultAboutTheWholeDocument) {
    SpinnerPrizeTable table;
    std::vector<ContentError> errors;
    EXPECT_FALSE(table.Parse("{\"prizes\": [", kFile, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, kFile);
    EXPECT_EQ(errors[0].path, "/");
}

}  // namespace
