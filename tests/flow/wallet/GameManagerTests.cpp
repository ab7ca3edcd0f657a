#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "WalletTestScene.h"

using engine::LogLevel;
using Veltrasko::GameManager;
using wallet_test::WalletTest;

namespace {

TEST_F(WalletTest, AFreshInstallStartsFromTheStartingValuesWithNoSpendableCoins) {
    BuildManagers();

    EXPECT_TRUE(Logged(LogLevel::Info, "[GameManager] Cannot find save file. Setting initial values..."));
    EXPECT_EQ(game->NumCoins2(), 0) << "the starting coins never reach the spendable balance";
    EXPECT_EQ(game->NumCoins(), 100);
    EXPECT_EQ(game->NumStars(), 3);
    EXPECT_EQ(game->NumHeart(), 5);
    EXPECT_EQ(game->LeaderboardOrderNumber(), 2500);
    EXPECT_FALSE(game->UserRated());
    EXPECT_EQ(game->NumDiamonds(), 0);
    // Handed to the balances at creation: working copy and shown value.
    EXPECT_EQ(coins->coinCounter, 0);
    EXPECT_EQ(coins->fakeCoinCounter, 0);
    EXPECT_EQ(coinText->text, "0");
    EXPECT_EQ(hearts->heartCounter, 5);
    EXPECT_EQ(hearts->fakeHeartCounter, 5);
    EXPECT_EQ(heartText->text, "5");
    EXPECT_TRUE(hearts->settedWithGameManager);
}

TEST_F(WalletTest, TheFixtureSaveLoadsEveryCounterAndHandsTheBalancesOver) {
    WriteSave(FixtureText());
    BuildManagers();

    EXPECT_TRUE(Logged(LogLevel::Info, "[GameManager] Found save file."));
    EXPECT_EQ(game->NumCoins(), 250);
    EXPECT_EQ(game->NumCoins2(), 1375);
    EXPECT_EQ(game->NumStars(), 0);
    EXPECT_EQ(game->NumHeart(), 4);
    EXPECT_EQ(game->LeaderboardOrderNumber(), 1842);
    EXPECT_FALSE(game->UserRated());
    EXPECT_EQ(game->NumDiamonds(), 12);
    EXPECT_EQ(coins->coinCounter, 1375);
    EXPECT_EQ(coins->fakeCoinCounter, 1375);
    EXPECT_EQ(coinText->text, "1.375K");
    EXPECT_EQ(hearts->heartCounter, 4);
    EXPECT_EQ(heartText->text, "4");
}

TEST_F(WalletTest, ASaveWritesTheCountersCompactlyInTheirOrder) {
    WriteSave(R"({"game_manager":{"num_coins":7,"num_coins2":40,"num_stars":2,"num_heart":3,)"
              R"("leaderboard_order_num":12,"user_rated":true,"num_diamonds":4}})");
    BuildManagers();
    coins->AddCoin(15);
    game->SetNumDiamonds(game->NumDiamonds() + 2);

    EXPECT_EQ(game->Save().dump(), R"({"num_coins":7,"num_coins2":55,"num_stars":2,"num_heart":3,)"
                                   R"("leaderboard_order_num":12,"user_rated":true,"num_diamonds":6})");
    engine->SetApplicationPaused(true);
    const std::string text = SaveText();
    EXPECT_EQ(text.substr(0, text.find(",\"elapsedTime_manager\"")),
              R"({"game_manager":{"num_coins":7,"num_coins2":55,"num_stars":2,"num_heart":3,)"
              R"("leaderboard_order_num":12,"user_rated":true,"num_diamonds":6})");
}

struct DamagedCase {
    const char* name;
    const char* member;  // the game_manager object
    int coins2;
    int hearts;
    bool rated;
    const char* logged;  // "" when nothing is wrong
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedCounters : public WalletTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedCounters, ReadAsMissingWithALogLine) {
    const DamagedCase& c = GetParam();
    WriteSave(std::string(R"({"game_manager":)") + c.member + "}");
    BuildManagers();
    EXPECT_EQ(game->NumCoins2(), c.coins2);
    EXPECT_EQ(coins->coinCounter, c.coins2);
    EXPECT_EQ(game->NumHeart(), c.hearts);
    EXPECT_EQ(hearts->heartCounter, c.hearts);
    EXPECT_EQ(game->UserRated(), c.rated);
    if (*c.logged) {
        EXPECT_TRUE(Logged(LogLevel::Warning, c.logged));
    } else {
        EXPECT_FALSE(Logged(LogLevel::Warning, "[GameManager]"));
    }
    // A damaged file is kept aside before the next save writes the fallback values over it.
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        if (entry.path().filename().string().rfind("save.json.damaged-", 0) == 0) ++keptAside;
    }
    EXPECT_EQ(keptAside, *c.logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(GameManager, DamagedCounters,
                         testing::Values(DamagedCase{"lacking_hearts", R"({"num_coins2":9})", 9, 0, false, ""},
                                         DamagedCase{"fraction_truncated", R"({"num_coins2":12.7,"num_heart":2})", 12,
                                                     2, false, ""},
                                         DamagedCase{"negative_coins", R"({"num_coins2":-40,"num_heart":2})", 0, 2,
                                                     false, "[GameManager] \"num_coins2\" holds -40"},
                                         DamagedCase{"hearts_as_text", R"({"num_coins2":5,"num_heart":"4"})", 5, 0,
                                                     false, "[GameManager] \"num_heart\" holds \"4\""},
                                         DamagedCase{"rated_as_number", R"({"num_heart":1,"user_rated":1})", 0, 1,
                                                     false, "[GameManager] \"user_rated\" holds 1"},
                                         DamagedCase{"diamonds_negative", R"({"num_heart":1,"num_diamonds":-3})", 0, 1,
                                                     false, "[GameManager] \"num_diamonds\" holds -3"},
                                         DamagedCase{"coins_as_record", R"({"num_coins2":{"v":1},"user_rated":true})",
                                                     0, 0, true, "[GameManager] \"num_coins2\" holds {\"v\":1}"}),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

struct AbbreviationCase {
    float number;
    const char* fixed;     // AbbreviateNumber
    const char* shortest;  // AbbreviateNumber2
};

TEST(GameManagerNumbers, AbbreviateToThousandsAndMillions) {
    const AbbreviationCase cases[] = {
        {0.0f, "0", "0"},
        {999.0f, "999", "999"},
        {1000.0f, "1.00K", "1K"},
        {1500.0f, "1.50K", "1.5K"},
        {1375.0f, "1.38K", "1.375K"},
        {999999.0f, "1000.00K", "999.999K"},
        {2000000.0f, "2.000M", "2M"},
        {2500000.0f, "2.500M", "2.5M"},
    };
    for (const AbbreviationCase& c : cases) {
        EXPECT_EQ(GameManager::AbbreviateNumber(c.number), c.fixed) << c.number;
        EXPECT_EQ(GameManager::AbbreviateNumber2(c.number), c.shortest) << c.number;
    }
}

class ReleaseBuild : public WalletTest {
protected:
    void Configure(GameManager& manager) override { manager.startWithCoins = 900; }
};

TEST_F(ReleaseBuild, StartWithCoinsAndTheDebugSwitchesActOnlyInADevelopmentBuild) {
    BuildManagers();
    EXPECT_EQ(game->NumCoins(), 100);
    game->disableLoadSave = true;
    EXPECT_FALSE(game->Debug_DisableLoadSave());
    game->developmentBuild = true;
    EXPECT_TRUE(game->Debug_DisableLoadSave());
}

class DevelopmentBuild : public WalletTest {
protected:
    void Configure(GameManager& manager) override {
        manager.startWithCoins = 900;
        manager.developmentBuild = true;
    }
};

TEST_F(DevelopmentBuild, StartWithCoinsReplacesTheInertCoinCounter) {
    BuildManagers();
    EXPECT_EQ(game->NumCoins(), 900);
    EXPECT_EQ(game->NumCoins2(), 0);
}

class RecordingController : public Veltrasko::IReturnToHome {
public:
    void ReturnToHome(bool isCompleted, Veltrasko::LevelType levelType) override {
        calls.push_back(std::to_string(isCompleted) + " " + std::to_string(static_cast<int>(levelType)));
    }
    std::vector<std::string> calls;
};

TEST_F(WalletTest, ReturnToHomeGoesToTheFlowControllerOrIsLoggedWithoutOne) {
    BuildManagers();
    game->ReturnToHome(true, Veltrasko::LevelType::Challenge);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[GameManager] There is no game controller"));

    RecordingController controller;
    game->gameController = &controller;
    game->ReturnToHome(true, Veltrasko::LevelType::Challenge);
    EXPECT_EQ(controller.calls, std::vector<std::string>{"1 1"});
}

}  // namespace
