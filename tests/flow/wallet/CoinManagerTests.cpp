#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "WalletTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "flow/wallet/CoinContainer.h"
#include "framework/ISoundPlayer.h"
#include "puzzle/PuzzleEvents.h"

using engine::LogLevel;
using Veltrasko::CoinContainer;
using Veltrasko::CoinManager;
using Veltrasko::GameManager;
using wallet_test::WalletTest;

namespace {

class CoinTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        WriteSave(R"({"game_manager":{"num_coins2":100,"num_heart":5}})");
    }
    // Steps until every coin has landed, checking on the way that the shown value and what the
    // flying coins carry add up to the balance, never more; returns how many SET_TEXT_COIN went out meanwhile.
    int LandEverything(double seconds = 3.0) {
        const int before = Count("SET_TEXT_COIN");
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frame();
            EXPECT_EQ(coins->fakeCoinCounter + coins->CoinsInFlight(), coins->coinCounter)
                << "what is shown and what flies make the balance, frame " << frame;
        }
        return Count("SET_TEXT_COIN") - before;
    }
};

TEST_F(CoinTest, TheCoinImagesWaitInvisibleUnderTheTopBar) {
    BuildManagers();
    Frame();
    ASSERT_EQ(coins->coins.size(), 10u);
    for (const auto& coin : coins->coins) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(&coin->GetTransform().Parent()->GetSceneObject(), topBar);
        EXPECT_FLOAT_EQ(coin->GetColor().a, 0.0f);
    }
}

struct RewardCase {
    int reward;
    int shownAtOnce;  // the shown value right after the flight starts
    int coinsFlying;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << "reward " << c.reward; }

class CoinFlight : public CoinTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(CoinFlight, EndsWithTheShownValueEqualToTheBalance) {
    const RewardCase& c = GetParam();
    BuildManagers();
    Frame();
    coins->AddCoin(c.reward);
    EXPECT_EQ(game->NumCoins2(), 100 + c.reward);
    EXPECT_EQ(coins->fakeCoinCounter, 100) << "a reward is shown only by the flight";

    coins->PlayAddCoinAnimation();
    EXPECT_EQ(coins->fakeCoinCounter, c.shownAtOnce);
    EXPECT_EQ(coins->CoinsFlying(), c.coinsFlying);

    const int updates = LandEverything();
    EXPECT_EQ(coins->fakeCoinCounter, 100 + c.reward);
    EXPECT_EQ(coinText->text, GameManager::AbbreviateNumber2(static_cast<float>(100 + c.reward)));
    EXPECT_EQ(updates, c.coinsFlying) << "one update as each coin lands";
    EXPECT_EQ(coins->CoinsFlying(), 0);
    EXPECT_EQ(coins->CoinsInFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(CoinManager, CoinFlight,
                         testing::Values(RewardCase{1, 100, 1}, RewardCase{7, 100, 7}, RewardCase{10, 100, 10},
                                         RewardCase{95, 185, 10}),
                         [](const testing::TestParamInfo<RewardCase>& info) {
                             return "reward_" + std::to_string(info.param.reward);
                         });

TEST_F(CoinTest, EachFlyingCoinAddsOneAsItLands) {
    BuildManagers();
    Frame();
    coins->AddCoin(7);
    coins->PlayAddCoinAnimation();
    std::vector<int> shown;
    for (int frame = 0; frame < 180; ++frame) {
        Frame();
        if (shown.empty() || shown.back() != coins->fakeCoinCounter) shown.push_back(coins->fakeCoinCounter);
    }
    EXPECT_EQ(shown, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107}));
}

// Writes down every sound asked for, with the coins shown at that moment.
class SoundLog : public engine::Component, public Veltrasko::ISoundPlayer {
public:
    std::vector<std::pair<std::string, int>> played;
    void Play(const std::string& id) override {
        played.emplace_back(id, CoinManager::Exists() ? CoinManager::Instance()->fakeCoinCounter : -1);
    }
};

TEST_F(CoinTest, AFlightSoundsOnceAsItStartsAndOnceForEveryCoinAsItLands) {
    BuildManagers();
    auto& sounds = engine::SceneObject::Create("Sounds")->AddComponent<SoundLog>();
    Frame();
    coins->AddCoin(3);
    coins->PlayAddCoinAnimation();
    Frames(180);
    using Played = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(sounds.played, (Played{{"coins-awarded", 100}, {"coin", 101}, {"coin", 102}, {"coin", 103}}))
        << "each coin sounds as its value reaches the counter";
}

struct OverlapCase {
    const char* name;
    int first;
    int second;
    double between;  // seconds from the first flight to the second
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class OverlappingFlights : public CoinTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingFlights, NeverCountTheSameCoinsTwice) {
    const OverlapCase& c = GetParam();
    BuildManagers();
    Frame();
    coins->AddCoin(c.first);
    coins->PlayAddCoinAnimation();
    for (int frame = 0; frame < static_cast<int>(c.between * 60); ++frame) Frame();
    coins->AddCoin(c.second);
    coins->PlayAddCoinAnimation();
    coins->PlayAddCoinAnimation();  // asked again meanwhile: nothing new to fly
    EXPECT_EQ(coins->fakeCoinCounter + coins->CoinsInFlight(), coins->coinCounter);
    LandEverything(4.0);
    EXPECT_EQ(coins->fakeCoinCounter, 100 + c.first + c.second);
    EXPECT_EQ(coins->coinCounter, 100 + c.first + c.second);
    EXPECT_EQ(coins->CoinsInFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(CoinManager, OverlappingFlights,
                         testing::Values(OverlapCase{"ten_then_seven", 10, 7, 0.35},
                                         OverlapCase{"four_then_seven", 4, 7, 0.2},
                                         OverlapCase{"twenty_five_then_three", 25, 3, 1.05},
                                         OverlapCase{"seven_then_seven", 7, 7, 1.5}),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(CoinTest, ACoinStartsBelowTheTopBarAndLandsOnTheCoinIcon) {
    BuildManagers();
    Frame();
    coins->AddCoin(1);
    coins->PlayAddCoinAnimation();
    engine::Image* coin = coins->coins[0].Get();
    const glm::vec2 start = coin->GetUiTransform()->AnchoredPosition();
    EXPECT_NEAR(start.y, -350.0f, 5.0f);
    EXPECT_NEAR(start.x, 0.0f, 5.0f);
    Frames(20);  // faded in
    EXPECT_FLOAT_EQ(coin->GetColor().a, 1.0f);
    const glm::vec3 icon = coinIcon->GetTransform().Position();
    Frames(25);  // 0.75 s: on the way (0.1 s wait, 0.35 s delay, 0.55 s moving)
    const glm::vec3 halfway = coin->GetTransform().Position();
    EXPECT_GT(halfway.y, coin->GetTransform().Parent()->Position().y - 350.0f);
    EXPECT_LT(halfway.y, icon.y - 1.0f);
    EXPECT_FLOAT_EQ(coin->GetColor().a, 1.0f);
    Frames(20);  // 1.08 s: landed
    const glm::vec3 landed = coin->GetTransform().Position();
    EXPECT_NEAR(landed.x, icon.x, 0.01f);
    EXPECT_NEAR(landed.y, icon.y, 0.01f);
    EXPECT_FLOAT_EQ(coin->GetColor().a, 0.0f) << "hidden once landed";
    EXPECT_EQ(coins->fakeCoinCounter, 100) << "counted after the icon's pulse";
    Frames(10);
    EXPECT_EQ(coins->fakeCoinCounter, 101);
    EXPECT_EQ(coinText->text, "101");
}

TEST_F(CoinTest, APurchaseLowersBalanceAndShownValueAtOnceWithoutAFlight) {
    BuildManagers();
    Frame();
    coins->AddCoin(-30);
    coins->SetCoinText(coins->fakeCoinCounter - 30);
    EXPECT_EQ(coins->coinCounter, 70);
    EXPECT_EQ(game->NumCoins2(), 70);
    EXPECT_EQ(coinText->text, "70");
    EXPECT_EQ(coins->CoinsFlying(), 0);
}

TEST_F(CoinTest, SpendingMoreThanTheBalanceLeavesZero) {
    BuildManagers();
    coins->AddCoin(-250);
    EXPECT_EQ(coins->coinCounter, 0);
    EXPECT_EQ(game->NumCoins2(), 0);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[CoinManager] Cannot spend 250 coins of 100"));
}

TEST_F(CoinTest, CoinsStillFlyingWhenTheManagerGoesAreShownAtOnce) {
    BuildManagers();
    Frame();
    coins->AddCoin(6);
    coins->PlayAddCoinAnimation();
    Frames(30);
    coins->SetEnabled(false);
    EXPECT_EQ(coins->fakeCoinCounter, 106);
    EXPECT_EQ(coins->CoinsFlying(), 0);
}

// ---- Coin texts elsewhere --------------------------------------------------------------------

class CoinContainerTest : public CoinTest {
protected:
    CoinContainer& MakeContainer() {
        engine::SceneObject* object = Element("PopupCoins", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80});
        popupText = &object->AddComponent<engine::Text>();
        object->SetActive(false);
        auto& container = object->AddComponent<CoinContainer>();
        container.textCoin = popupText;
        object->SetActive(true);
        return container;
    }
    void Release(engine::Key key) {
        engine::Input::SetKeyState(key, true);
        Frame();
        engine::Input::SetKeyState(key, false);
        Frame();
    }
    engine::Text* popupText = nullptr;
};

TEST_F(CoinContainerTest, ShowsTheBalanceThenFollowsTheShownValue) {
    BuildManagers();
    Frame();
    coins->AddCoin(1900);
    MakeContainer();
    EXPECT_EQ(popupText->text, "2K");
    coins->SetCoinText(1234);
    EXPECT_EQ(popupText->text, "1.234K");
    Veltrasko::PublishUpdateCoinText();
    EXPECT_EQ(popupText->text, "2K");
}

TEST_F(CoinContainerTest, TheDeveloperKeysDoNothingWithoutDev) {
    BuildManagers();
    MakeContainer();
    Frame();
    Release(CoinContainer::kAddKey);
    Release(CoinContainer::kRemoveKey);
    EXPECT_EQ(coins->coinCounter, 100);
    EXPECT_EQ(coins->fakeCoinCounter, 100);
}

// A development run: the app turns the developer keys on.
class DevCoinContainerTest : public CoinContainerTest {
protected:
    void SetUp() override {
        CoinContainerTest::SetUp();
        engine::Input::SetDeveloperKeys(true);
    }
};

TEST_F(DevCoinContainerTest, XAddsTwentyAndVTakesAtMostWhatThereIs) {
    WriteSave(R"({"game_manager":{"num_coins2":30,"num_heart":5}})");
    BuildManagers();
    MakeContainer();
    Frame();
    Release(CoinContainer::kAddKey);
    EXPECT_EQ(coins->coinCounter, 50);
    EXPECT_EQ(coins->fakeCoinCounter, 50);
    EXPECT_EQ(popupText->text, "50");
    Release(CoinContainer::kRemoveKey);
    Release(CoinContainer::kRemoveKey);
    Release(CoinContainer::kRemoveKey);
    EXPECT_EQ(coins->coinCounter, 0);
    EXPECT_EQ(coins->fakeCoinCounter, 0);
    EXPECT_EQ(game->NumCoins2(), 0);
    EXPECT_EQ(coinText->text, "0");
}

}  // namespace
