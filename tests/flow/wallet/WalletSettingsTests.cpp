#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/WalletSettings.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using Veltrasko::WalletSettings;

class WalletSettingsTest : public testing_support::EngineTest {
protected:
    void ConfigureOptions(engine::EngineOptions& options) override { options.contentDir = content.Path(); }
    void SetUp() override {
        WalletSettings::ResetInstance();
        EngineTest::SetUp();
    }
    void TearDown() override {
        WalletSettings::ResetInstance();
        EngineTest::TearDown();
    }
    testing_support::TempFolder content;
};

struct FileCase {
    const char* name;
    const char* text;
    int startingCoins, startingHeart, totalHeartCount, heartRefillMinutes;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class WalletSettingsFileTest : public WalletSettingsTest, public testing::WithParamInterface<FileCase> {};

TEST_P(WalletSettingsFileTest, ReadsWhatIsSoundAndFallsBackWholeOnADamagedValue) {
    const FileCase& c = GetParam();
    content.Write("settings/WalletSettings.json", c.text);
    const WalletSettings& settings = WalletSettings::Instance();
    EXPECT_EQ(settings.startingCoins, c.startingCoins);
    EXPECT_EQ(settings.startingHeart, c.startingHeart);
    EXPECT_EQ(settings.totalHeartCount, c.totalHeartCount);
    EXPECT_EQ(settings.heartRefillMinutes, c.heartRefillMinutes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WalletSettingsFileTest,
    testing::Values(
        FileCase{"AllGiven",
                 R"({"startingCoins": 50, "startingHeart": 3, "totalHeartCount": 4, "heartRefillMinutes": 20})", 50, 3,
                 4, 20},
        FileCase{"SomeGiven", R"({"startingCoins": 7})", 7, 5, 5, 10},
        FileCase{"NegativeCoins", R"({"startingCoins": -5, "startingHeart": 3})", 0, 5, 5, 10},
        FileCase{"NoRefillPeriod", R"({"startingHeart": 3, "heartRefillMinutes": 0})", 0, 5, 5, 10},
        FileCase{"NoHeartsAtAll", R"({"totalHeartCount": 0})", 0, 5, 5, 10},
        FileCase{"WrongType", R"({"startingCoins": "many"})", 0, 5, 5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletSettingsTest, TheValuesReachTheManagersBeforeTheyLoad) {
    content.Write("settings/WalletSettings.json",
                  R"({"startingCoins": 30, "startingStars": 2, "startingHeart": 4, "startingLeaderboardOrderNum": 900,
                      "totalHeartCount": 6, "heartRefillMinutes": 15, "freeSpinMinutes": 45})");
    engine::SceneObject* object = engine::SceneObject::Create("Managers");
    object->SetActive(false);  // built the way the game scene builds it: settings first, then loading
    auto& game = object->AddComponent<Veltrasko::GameManager>();
    auto& hearts = object->AddComponent<Veltrasko::HeartManager>();
    auto& timers = object->AddComponent<Veltrasko::ElapsedTimeManager>();
    WalletSettings::Instance().ApplyTo(&game, &hearts, &timers);
    EXPECT_EQ(game.startingCoins, 30);
    EXPECT_EQ(game.startingStars, 2);
    EXPECT_EQ(game.startingHeart, 4);
    EXPECT_EQ(game.startingLeaderboardOrderNum, 900);
    EXPECT_EQ(hearts.totalHeartCount, 6);
    ASSERT_NE(timers.GetModel("heart"), nullptr);
    EXPECT_EQ(timers.GetModel("heart")->minuteOffset, 15);
    ASSERT_NE(timers.GetModel("spinner"), nullptr);
    EXPECT_EQ(timers.GetModel("spinner")->minuteOffset, 45);
    WalletSettings::Instance().ApplyTo(nullptr, nullptr, nullptr);  // nothing to write into: nothing happens
}

}  // namespace
