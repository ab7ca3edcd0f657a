#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/FlowSaveTest.h"
#include "framework/save/JSONNode.h"

namespace {

using flow_test::B;
using flow_test::N;
using flow_test::T;
using Veltrasko::LevelManager;

class LevelManagerSaveTest : public flow_test::FlowSaveTest {
protected:
    std::vector<int32_t> Orders(const LevelManager& manager) const {
        std::vector<int32_t> orders;
        for (const auto& level : manager.levels) orders.push_back(level.levelOrderIndex);
        return orders;
    }
};

TEST_F(LevelManagerSaveTest, TheHandWrittenSaveLoadsItsIndicesAndRecords) {
    WriteSave(testing_support::TempFolder::ReadFile(FixturePath()));
    // The authored types differ from the saved ones on purpose: the save's types win.
    LevelManager& manager = MakeLevelManager(Levels({N, N, N, N, N}));

    EXPECT_EQ(manager.totalLevelIndex, 27);
    EXPECT_EQ(manager.levelIndex, 2);
    EXPECT_EQ(manager.levelIndexMultiplier, 1);
    EXPECT_EQ(Orders(manager), (std::vector<int32_t>{-99, 1, 0, 3, 2}));
    std::vector<flow_test::Type> types;
    for (const auto& level : manager.levels) types.push_back(level.levelType);
    EXPECT_EQ(types, (std::vector<flow_test::Type>{T, N, N, B, N}));
    EXPECT_FALSE(manager.newLevelDetected);
    EXPECT_EQ(manager.newLevelIndex, -1);
    // Only the order and the type come from the save; the authored rest stays.
    EXPECT_EQ(manager.levels[4].rewardCoinCount, 14);
    EXPECT_EQ(manager.levels[4].levelInfo->name, "level5");

    EXPECT_EQ(manager.GetLevelScreen(), "layout5_0") << "position 2 of the pass is the fifth level";
    EXPECT_EQ(manager.GetLevelRewardCoin(), 14);
    EXPECT_TRUE(NamesStartingWith("save.json.damaged").empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[LevelManager] Saved object received"));
}

TEST_F(LevelManagerSaveTest, ASaveIsWrittenInTheCompactFormat) {
    LevelManager& manager = MakeLevelManager(Levels({T, N, B}));
    MakeTutorialManager().firstStickmanPlaceCompleted = true;
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[LevelManager] Cannot find save file. Setting initial values..."));
    manager.LevelCompleted();

    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(
        SaveText(),
        R"({"level_manager":{"level_index_total":1,"level_index":1,"level_index_multiplier":0,)"
        R"("Level0":{"levelOrderIndex":0,"rewardCoinCount":0,"levelType":2,"levelInfo":null,"levelsPrefabs":null},)"
        R"("Level1":{"levelOrderIndex":1,"rewardCoinCount":0,"levelType":0,"levelInfo":null,"levelsPrefabs":null},)"
        R"("Level2":{"levelOrderIndex":2,"rewardCoinCount":0,"levelType":1,"levelInfo":null,"levelsPrefabs":null}},)"
        R"("tutorial_manager":{"firstStickmanPlaceCompleted":true,"secondStickmanPlaceCompleted":false,)"
        R"("tutorial3Completed":false}})");
}

TEST_F(LevelManagerSaveTest, WhatASaveWroteComesBack) {
    {
        LevelManager& manager = MakeLevelManager(Levels({T, N, N, B, N}));
        for (int i = 0; i < 7; ++i) manager.LevelCompleted();
        ASSERT_TRUE(saves->Save());
    }
    const std::string written = SaveText();
    engine.reset();
    SetUp();
    WriteSave(written);
    LevelManager& again = MakeLevelManager(Levels({N, N, N, N, N}));
    EXPECT_EQ(again.totalLevelIndex, 7);
    EXPECT_EQ(again.levelIndex, 2);
    EXPECT_EQ(again.levelIndexMultiplier, 1);
    EXPECT_EQ(again.levels[0].levelOrderIndex, -99);
    EXPECT_EQ(again.levels[3].levelType, B);
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(SaveText(), written);
}

// ---- Damaged values --------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    const char* member;  // the "level_manager" member as written in the file
    int32_t total, index, multiplier;
    std::vector<int32_t> orders;  // after the load
    int32_t newLevelIndex;        // -1: none detected
    bool keptAside;               // the file is moved aside before the next save replaces it
    const char* logged;           // a fragment of the warning, or "" when none is expected
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class LevelManagerDamagedSaveTest : public LevelManagerSaveTest, public ::testing::WithParamInterface<DamagedCase> {};

constexpr const char* kRecords =
    R"("Level0":{"levelOrderIndex":2,"levelType":0},"Level1":{"levelOrderIndex":0,"levelType":0},)"
    R"("Level2":{"levelOrderIndex":1,"levelType":0})";

std::string Member(const std::string& indices, const std::string& records = kRecords) {
    return "{" + indices + (indices.empty() || records.empty() ? "" : ",") + records + "}";
}

const std::string kSound = Member(R"("level_index_total":5,"level_index":1,"level_index_multiplier":1)");
const std::string kNegative = Member(R"("level_index_total":5,"level_index":-3,"level_index_multiplier":1)");
const std::string kBeyond = Member(R"("level_index_total":5,"level_index":40,"level_index_multiplier":1)");
const std::string kText = Member(R"("level_index_total":"5","level_index":1,"level_index_multiplier":1)");
const std::string kFraction = Member(R"("level_index_total":5,"level_index":1.5,"level_index_multiplier":true)");
const std::string kRecordNumber =
    Member(R"("level_index_total":5,"level_index":1,"level_index_multiplier":0)",
           R"("Level0":{"levelOrderIndex":0,"levelType":0},"Level1":7,"Level2":{"levelOrderIndex":2,"levelType":0})");
const std::string kOrderBeyond =
    Member(R"("level_index_total":5,"level_index":1,"level_index_multiplier":1)",
           R"("Level0":{"levelOrderIndex":2,"levelType":0},"Level1":{"levelOrderIndex":17,"levelType":0},)"
           R"("Level2":{"levelOrderIndex":1,"levelType":0})");
const std::string kTypeBeyond =
    Member(R"("level_index_total":5,"level_index":1,"level_index_multiplier":0)",
           R"("Level0":{"levelOrderIndex":0,"levelType":0},"Level1":{"levelOrderIndex":1,"levelType":"Boss"},)"
           R"("Level2":{"levelOrderIndex":2,"levelType":0})");
const std::string kShared =
    Member(R"("level_index_total":5,"level_index":1,"level_index_multiplier":1)",
           R"("Level0":{"levelOrderIndex":1,"levelType":0},"Level1":{"levelOrderIndex":1,"levelType":0},)"
           R"("Level2":{"levelOrderIndex":0,"levelType":0})");

const DamagedCase kDamagedCases[] = {
    {"Sound", kSound.c_str(), 5, 1, 1, {2, 0, 1}, -1, false, ""},
    {"NegativeIndex", kNegative.c_str(), 5, 0, 1, {2, 0, 1}, -1, true, "\"level_index\" = -3"},
    {"IndexBeyondTheLevels", kBeyond.c_str(), 5, 2, 1, {2, 0, 1}, -1, true, "beyond the 3 levels"},
    {"CountAsText", kText.c_str(), 0, 1, 1, {2, 0, 1}, -1, true, "\"level_index_total\" = \"5\""},
    {"FractionAndBoolean", kFraction.c_str(), 5, 0, 0, {2, 0, 1}, -1, true, "\"level_index_multiplier\" = true"},
    // The record that cannot be read counts as a level the save does not know: detected as new.
    {"RecordOfTheWrongKind", kRecordNumber.c_str(), 5, 1, 0, {0, 1, 2}, 1, true, "\"Level1\" is no record: 7"},
    {"PositionBeyondTheLevels", kOrderBeyond.c_str(), 5, 1, 1, {2, 1, 1}, 1, true, "\"Level1\".levelOrderIndex = 17"},
    {"TypeAsText", kTypeBeyond.c_str(), 5, 1, 0, {0, 1, 2}, 1, true, "\"Level1\".levelType = \"Boss\""},
    {"TwoLevelsAtOnePosition", kShared.c_str(), 5, 1, 1, {0, 1, 2}, -1, true, "two levels share a position"},
    {"MemberOfTheWrongKind", "[1,2,3]", 0, 0, 0, {0, 1, 2}, -1, true, "\"level_manager\" is no object"},
};

TEST_P(LevelManagerDamagedSaveTest, ReadsDamagedValuesAsMissingAndKeepsTheFileAside) {
    const DamagedCase& c = GetParam();
    const std::string file = std::string(R"({"level_manager":)") + c.member + "}";
    WriteSave(file);
    LevelManager& manager = MakeLevelManager(Levels({N, N, N}));

    EXPECT_EQ(manager.totalLevelIndex, c.total);
    EXPECT_EQ(manager.levelIndex, c.index);
    EXPECT_EQ(manager.levelIndexMultiplier, c.multiplier);
    EXPECT_EQ(Orders(manager), c.orders);
    EXPECT_EQ(manager.newLevelIndex, c.newLevelIndex);
    EXPECT_EQ(manager.newLevelDetected, c.newLevelIndex != -1);
    if (*c.logged) {
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.logged)) << c.logged;
    } else {
        EXPECT_FALSE(Log().Contains(engine::LogLevel::Warning, "Damaged"));
    }

    const std::vector<std::string> aside = NamesStartingWith("save.json.damaged-");
    ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
        EXPECT_EQ(testing_support::TempFolder::ReadFile(dataDir / aside[0]), file) << "kept exactly as it was";
        // The next save writes the values the game fell back on; the backup is not the damaged file.
        ASSERT_TRUE(saves->Save());
        EXPECT_FALSE(std::filesystem::exists(dataDir / "save.json.bak"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelManagerDamagedSaveTest, ::testing::ValuesIn(kDamagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(LevelManagerSaveTest, TheShippedCatalogueGivesTheLevelsTheirTypesAndRewards) {
    engine::SceneObject* object = engine::SceneObject::Create("LevelManager");
    LevelManager& manager = object->AddComponent<LevelManager>();
    ASSERT_EQ(manager.levels.size(), 6u);
    EXPECT_EQ(manager.levels[0].levelType, T);
    EXPECT_EQ(manager.levels[3].levelType, B);
    EXPECT_EQ(manager.levels[1].levelType, N);
    EXPECT_EQ(manager.levels[3].rewardCoinCount, 25);
    EXPECT_EQ(manager.levels[1].rewardCoinCount, 10);
    EXPECT_EQ(manager.levels[0].levelTemplates, (std::vector<std::string>{"tutorial"}));
    EXPECT_EQ(manager.LevelProgressItemCount(), 30);
}

}  // namespace
