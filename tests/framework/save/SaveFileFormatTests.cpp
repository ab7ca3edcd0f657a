#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "framework/save/SaveManager.h"

using save_testing::Json;
using save_testing::SaveTest;
using save_testing::TestModule;
using Veltrasko::JSONNode;
using Veltrasko::SaveManager;

namespace {

// A save of the six persistent modules, written by hand in the game's format.
std::filesystem::path FixturePath() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" / "save.json";
}

// ---- The records the modules write, as plain data ---------------------------------------------

struct LevelRecord {
    int levelOrderIndex = 0;
    int levelType = 0;  // Normal 0, Boss 1, Tutorial 2
};

Json LevelJson(const LevelRecord& level) {
    // Only the order and the type are saved; the other fields go out empty.
    return Json{{"levelOrderIndex", level.levelOrderIndex},
                {"rewardCoinCount", 0},
                {"levelType", level.levelType},
                {"levelInfo", nullptr},
                {"levelsPrefabs", nullptr}};
}

struct TimerRecord {
    std::string registeredDateTime;
    int totalElapsedTime = 0;
    bool timeCompleted = false;
};

Json TimerJson(const TimerRecord& timer) {
    return Json{{"typeName", ""},
                {"minuteOffset", 10},
                {"registeredDateTime", timer.registeredDateTime},
                {"totalElapsedTime", timer.totalElapsedTime},
                {"remainingTime", 0},
                {"timeCompleted", timer.timeCompleted}};
}

Json ChallengeJson(int state) {
    return Json{{"state", state}, {"levelScreen", nullptr}, {"levelReach", 0}, {"priceCount", 0}, {"rewardCount", 0}};
}

// The values of the fixture, built the way each module builds its member.
struct SixModules {
    Json game = Json{{"num_coins", 250},
                     {"num_coins2", 1375},
                     {"num_stars", 0},
                     {"num_heart", 4},
                     {"leaderboard_order_num", 1842},
                     {"user_rated", false},
                     {"num_diamonds", 12}};
    Json levels = [] {
        Json member{{"level_index_total", 27}, {"level_index", 2}, {"level_index_multiplier", 1}};
        const std::vector<LevelRecord> records{{-99, 2}, {1, 0}, {0, 0}, {3, 1}, {2, 0}};
        for (std::size_t i = 0; i < records.size(); ++i) member["Level" + std::to_string(i)] = LevelJson(records[i]);
        return member;
    }();
    Json timers = Json{{"time_heart", TimerJson({"12/31/2026 11:42:07 PM", 312, false})},
                       {"time_spinner", TimerJson({"12/31/2026 11:42:07 PM", 600, true})}};
    Json challenges = Json{{"challenge_unlock_showed", true},
                           {"challenge_0", ChallengeJson(3)},
                           {"challenge_1", ChallengeJson(4)},
                           {"challenge_2", ChallengeJson(1)}};
    Json tutorial = Json{
        {"firstStickmanPlaceCompleted", true}, {"secondStickmanPlaceCompleted", true}, {"tutorial3Completed", false}};
    Json sound = Json{{"is_music_on", false}, {"is_sound_effects_on", true}, {"is_vibration_on", false}};
};

class SaveFileFormatTest : public SaveTest {
protected:
    std::string Fixture() const {
        const std::string text = testing_support::TempFolder::ReadFile(FixturePath());
        EXPECT_FALSE(text.empty()) << FixturePath();
        return text;
    }
    // The modules in the order the game scene creates them.
    std::vector<TestModule*> MakeSixModules(const SixModules& values = {}) {
        return {&MakeModule("game_manager", values.game),          &MakeModule("level_manager", values.levels),
                &MakeModule("elapsedTime_manager", values.timers), &MakeModule("challenge_manager", values.challenges),
                &MakeModule("tutorial_manager", values.tutorial),  &MakeModule("sound_manager", values.sound)};
    }
};

TEST_F(SaveFileFormatTest, TheSixModulesReadTheirValuesFromTheFixture) {
    WriteSave(Fixture());
    MakeManager();
    const std::vector<TestModule*> modules = MakeSixModules();
    for (TestModule* module : modules) ASSERT_TRUE(module->loaded.IsObject()) << module->id;

    const JSONNode& game = modules[0]->loaded;
    EXPECT_EQ(game["num_coins"].AsInt(), 250);
    EXPECT_EQ(game["num_coins2"].AsInt(), 1375);
    EXPECT_EQ(game["num_heart"].AsInt(), 4);
    EXPECT_EQ(game["leaderboard_order_num"].AsInt(), 1842);
    EXPECT_FALSE(game["user_rated"].AsBool());
    EXPECT_EQ(game["num_diamonds"].AsInt(), 12);

    const JSONNode& levels = modules[1]->loaded;
    EXPECT_EQ(levels["level_index_total"].AsInt(), 27);
    EXPECT_EQ(levels["level_index"].AsInt(), 2);
    EXPECT_EQ(levels["level_index_multiplier"].AsInt(), 1);
    // A record comes back through its text, as the module's record reader takes it.
    const Json tutorialLevel = Json::parse(levels["Level0"].ToString());
    EXPECT_EQ(tutorialLevel.at("levelOrderIndex").get<int>(), -99);
    EXPECT_EQ(tutorialLevel.at("levelType").get<int>(), 2);
    EXPECT_TRUE(tutorialLevel.at("levelsPrefabs").is_null());
    EXPECT_EQ(levels["Level3"]["levelType"].AsInt(), 1);
    EXPECT_EQ(levels["Level5"].ToString(), "null") << "a level added after the save has no record";

    const JSONNode& timers = modules[2]->loaded;
    EXPECT_EQ(timers["time_heart"]["registeredDateTime"].Value(), "12/31/2026 11:42:07 PM");
    EXPECT_EQ(timers["time_heart"]["totalElapsedTime"].AsInt(), 312);
    EXPECT_FALSE(timers["time_heart"]["timeCompleted"].AsBool());
    EXPECT_TRUE(timers["time_spinner"]["timeCompleted"].AsBool());

    const JSONNode& challenges = modules[3]->loaded;
    EXPECT_TRUE(challenges["challenge_unlock_showed"].AsBool());
    EXPECT_EQ(challenges["challenge_0"]["state"].AsInt(), 3);
    EXPECT_EQ(challenges["challenge_1"]["state"].AsInt(), 4);
    EXPECT_EQ(challenges["challenge_2"]["state"].AsInt(), 1);
    EXPECT_TRUE(challenges["challenge_3"] == nullptr);

    const JSONNode& tutorial = modules[4]->loaded;
    EXPECT_TRUE(tutorial["firstStickmanPlaceCompleted"].AsBool());
    EXPECT_TRUE(tutorial["secondStickmanPlaceCompleted"].AsBool());
    EXPECT_FALSE(tutorial["tutorial3Completed"].AsBool());

    const JSONNode& sound = modules[5]->loaded;
    EXPECT_FALSE(sound["is_music_on"].AsBool());
    EXPECT_TRUE(sound["is_sound_effects_on"].AsBool());
    EXPECT_FALSE(sound["is_vibration_on"].AsBool());
}

TEST_F(SaveFileFormatTest, ASaveOfTheSixModulesIsTheFixtureByteForByte) {
    MakeManager();
    MakeSixModules();
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(), Fixture());
}

TEST_F(SaveFileFormatTest, WhatIsLoadedAndSavedAgainComesOutUnchanged) {
    // Every number was read as a double; the integers must still be written as integers.
    WriteSave(Fixture());
    MakeManager();
    const std::vector<TestModule*> modules = MakeSixModules({});
    for (TestModule* module : modules) module->values = Json::parse(module->loaded.ToString(), nullptr, true);
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(), Fixture());
    EXPECT_EQ(testing_support::TempFolder::ReadFile(BackupPath()), Fixture());
}

TEST_F(SaveFileFormatTest, TextIsWrittenAsUtf8WithoutAByteOrderMark) {
    MakeManager();
    MakeModule("m", {{"name", "Zo\xC3\xAB \xE2\x98\x85"}, {"broken", "\xFF"}});
    engine->SetApplicationPaused(true);
    // Text that is not UTF-8 is written with the replacement character rather than losing the save.
    EXPECT_EQ(SaveText(), "{\"m\":{\"name\":\"Zo\xC3\xAB \xE2\x98\x85\",\"broken\":\"\xEF\xBF\xBD\"}}");
}

}  // namespace
