// The authored challenges: the shipped ones load, and a fault is reported with its file and path.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/IResources.h"
#include "flow/challenges/ChallengeCatalog.h"
#include "support/EngineTest.h"

using namespace Veltrasko;
namespace {

// Content files by resource name ("challenges/index.json").
class MemoryResources : public engine::IResources {
public:
    std::map<std::string, std::string, std::less<>> files;

    std::optional<std::string> LoadText(std::string_view name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    void Put(const std::string& name, const nlohmann::json& document) { files[name] = document.dump(2); }
};

nlohmann::json SoundLayout() {
    return nlohmann::json::parse(R"({
        "path": { "points": [[0, 0, 0], [0, 0, 10]], "spacing": 1.0 },
        "spawnPoints": [[3, 0, 2], [3, 0, 5], [3, 0, 8]],
        "camera": { "position": [0, 12, -6], "lookAt": [0, 0, 5], "fieldOfView": 60 },
        "dragSurface": { "center": [1, 0, 5], "size": [10, 0.1, 14] },
        "dropRadius": 1.0,
        "tutorial": false
    })");
}

nlohmann::json SoundChallenge() {
    return nlohmann::json::parse(R"({
        "levelReach": 4, "priceCount": 120, "rewardCount": 200,
        "level": { "moveCount": 6, "layouts": ["default"], "levelInfoData": [
            { "stickmanData": { "targetColors": ["Green"],
                                "stickmanColors": ["Red", "Red", "Blue", "Green", "Blue"] } } ] }
    })");
}

// Two sound challenges over a sound layout; a case breaks the second one.
MemoryResources Content(const nlohmann::json& second) {
    MemoryResources resources;
    resources.Put("challenges/index.json", nlohmann::json::parse(R"({"challenges": ["first", "second"]})"));
    resources.Put("challenges/first.json", SoundChallenge());
    resources.Put("challenges/second.json", second);
    resources.Put("layouts/default.json", SoundLayout());
    return resources;
}

class ShippedChallengesTest : public testing_support::EngineTest {};

TEST_F(ShippedChallengesTest, LoadEachWithOneSubLevelAndItsLayout) {
    const ChallengeCatalog catalog = ChallengeCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    ASSERT_GE(catalog.challenges.size(), 3u);
    int previousReach = 0;
    for (const ChallengeModel& model : catalog.challenges) {
        ASSERT_TRUE(model.levelInfo);
        EXPECT_EQ(model.levelInfo->levelInfoData.size(), 1u) << model.levelInfo->name;
        EXPECT_NE(catalog.FindLayout(model.levelScreen), nullptr) << model.levelScreen;
        EXPECT_EQ(model.state, ChallengeState::ReachLevel);
        // Later cards open later and cost more.
        EXPECT_GT(model.levelReach, previousReach);
        previousReach = model.levelReach;
        EXPECT_GT(model.rewardCount, model.priceCount);
    }
}

TEST(ChallengeCatalogTest, ASoundChallengeKeepsItsNumbersLayoutAndLevel) {
    MemoryResources resources = Content(SoundChallenge());
    const ChallengeCatalog catalog = ChallengeCatalog::Load(resources);
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    ASSERT_EQ(catalog.challenges.size(), 2u);
    const ChallengeModel& model = catalog.challenges[0];
    EXPECT_EQ(model.levelReach, 4);
    EXPECT_EQ(model.priceCount, 120);
    EXPECT_EQ(model.rewardCount, 200);
    EXPECT_EQ(model.levelScreen, "default");
    EXPECT_EQ(model.levelInfo->name, "first");
    EXPECT_EQ(model.levelInfo->moveCount, 6);
}

struct FaultCase {
    const char* name;
    const char* pointer;  // where the case changes the second challenge (a JSON pointer)
    const char* value;    // what it puts there; "" removes the member
    const char* fault;    // the whole line expected
};

class ChallengeCatalogFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ChallengeCatalogFaultTest, IsReportedWithFileAndPathAndTheChallengeIsLeftOut) {
    nlohmann::json second = SoundChallenge();
    const nlohmann::json::json_pointer pointer(GetParam().pointer);
    if (std::string(GetParam().value).empty()) {
        second[pointer.parent_pointer()].erase(pointer.back());
    } else {
        second[pointer] = nlohmann::json::parse(GetParam().value);
    }
    MemoryResources resources = Content(second);
    const ChallengeCatalog catalog = ChallengeCatalog::Load(resources);
    EXPECT_EQ(catalog.ErrorReport(), std::string(GetParam().fault) + "\n");
    ASSERT_EQ(catalog.challenges.size(), 1u);
    EXPECT_EQ(catalog.challenges[0].levelInfo->name, "first");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ChallengeCatalogFaultTest,
    ::testing::Values(
        FaultCase{"ReachLevelZero", "/levelReach", "0",
                  "content/challenges/second.json: /levelReach: expected a whole number of at least 1, found 0"},
        FaultCase{"NegativePrice", "/priceCount", "-5",
                  "content/challenges/second.json: /priceCount: expected a whole number of at least 0, found -5"},
        FaultCase{"NoReward", "/rewardCount", "", "content/challenges/second.json: /rewardCount: missing"},
        FaultCase{"TwoSubLevels", "/level",
                  R"({"moveCount": 5, "layouts": ["default", "default"], "levelInfoData": [
                      {"stickmanData": {"targetColors": [], "stickmanColors": ["Red", "Blue"]}},
                      {"stickmanData": {"targetColors": [], "stickmanColors": ["Red", "Blue"]}}]})",
                  "content/challenges/second.json: /level/levelInfoData: a challenge is played in one sub-level, "
                  "found 2"},
        FaultCase{"UnknownColourInItsLevel", "/level/levelInfoData/0/stickmanData/stickmanColors/1", R"("Grey")",
                  "content/challenges/second.json: /level/levelInfoData/0/stickmanData/stickmanColors/1: unknown "
                  "colour \"Grey\""},
        FaultCase{"UnknownLayout", "/level/layouts/0", R"("nowhere")",
                  "content/challenges/second.json: /level/layouts/0: unknown layout \"nowhere\": cannot read "
                  "content/layouts/nowhere.json: missing"},
        FaultCase{"StrayMember", "/bonus", "3", "content/challenges/second.json: /bonus: unknown member"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChallengeCatalogTest, AMissingIndexIsOneFault) {
    MemoryResources resources;
    const ChallengeCatalog catalog = ChallengeCatalog::Load(resources);
    EXPECT_EQ(catalog.ErrorReport(), "content/challenges/index.json: /: cannot read the challenge index: missing\n");
    EXPECT_TRUE(catalog.challenges.empty());
}

}  // namespace
