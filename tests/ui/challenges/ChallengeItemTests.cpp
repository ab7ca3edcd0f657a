// The challenge cards: how each state looks, buying with coins, playing with hearts, and the badge.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Objects.h"
#include "ui/challenges/ChallengeListScene.h"

using namespace Veltrasko;
using namespace challenge_ui_test;

namespace {

constexpr float kAfterAction = ChallengeItem::kActionDelay + 0.05f;

// The named containers of the card that are on screen.
std::set<std::string> Shown(ChallengeItem& card) {
    std::set<std::string> shown;
    for (const char* name : {"Disable", "ReachLevel", "Enable", "Info", "Reward", "BestInfo", "New", "Price", "Replay",
                             "Play", "Button"}) {
        for (engine::Transform* at : {&card.GetTransform()}) {
            std::vector<engine::Transform*> open{at};
            while (!open.empty()) {
                engine::Transform* next = open.back();
                open.pop_back();
                if (next->GetSceneObject().name == name && next->GetSceneObject().ActiveInHierarchy())
                    shown.insert(name);
                for (engine::Transform* child : next->Children()) open.push_back(child);
            }
        }
    }
    return shown;
}

struct LookCase {
    const char* name;
    ChallengeState state;
    int32_t levelIndex;  // zero-based; the first challenge opens at level 3
    bool blue;
    std::set<std::string> shown;
    const char* icon;                                        // "" when the icon is not shown
    std::vector<std::pair<const char*, const char*>> texts;  // container, its text
};

class ChallengeLookTest : public ChallengeListTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ChallengeLookTest, ShowsWhatItsStateOffers) {
    const LookCase& look = GetParam();
    Build(1, {look.state});
    Create(look.levelIndex);
    ChallengeItem& card = Card(0);
    EXPECT_EQ(Shown(card), look.shown);
    EXPECT_EQ(card.background->GetColor(), look.blue ? card.bgBlue : card.bgGray);
    if (*look.icon) {
        EXPECT_EQ(card.iconMain->sprite, look.icon);
    }
    for (const auto& [container, text] : look.texts) {
        const std::string name = container;
        const engine::Handle<engine::Text>* field = name == "ReachLevel" ? &card.reachLevelText
                                                    : name == "Price"    ? &card.newChallengeText
                                                    : name == "Info"     ? &card.infoText
                                                    : name == "Reward"   ? &card.rewardText
                                                                         : &card.bestInfoText;
        EXPECT_EQ((*field)->text, text) << container;
    }
    EXPECT_EQ(card.orderText->text, "1");
}

INSTANTIATE_TEST_SUITE_P(
    States, ChallengeLookTest,
    ::testing::Values(
        LookCase{"Locked", ChallengeState::ReachLevel, 1, false, {"Disable", "ReachLevel"}, "", {{"ReachLevel", "3"}}},
        LookCase{"ReachedAtTheFirstBuild",
                 ChallengeState::ReachLevel,
                 2,
                 false,
                 {"Disable", "Price", "Button"},
                 "",
                 {{"Price", "100"}}},
        LookCase{"OnSale", ChallengeState::OnSale, 5, false, {"Disable", "Price", "Button"}, "", {{"Price", "100"}}},
        LookCase{"New",
                 ChallengeState::New,
                 5,
                 true,
                 {"Enable", "Reward", "New", "Play", "Button"},
                 "challenge_new",
                 {{"Reward", "150"}}},
        LookCase{"Failed",
                 ChallengeState::Failed,
                 5,
                 true,
                 {"Enable", "Info", "Reward", "Replay", "Button"},
                 "challenge_failed",
                 {{"Info", "FAILED"}, {"Reward", "150"}}},
        LookCase{"Completed",
                 ChallengeState::Completed,
                 5,
                 true,
                 {"Enable", "Info", "BestInfo", "Replay", "Button"},
                 "challenge_completed",
                 {{"Info", "BEST"}, {"BestInfo", "Best Info Text"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeListTest, ALockedChallengeGoesOnSaleWhenTheMenuRefreshesAtItsLevel) {
    Build(2);
    Create(3);  // level 4; the second challenge opens at level 5
    EXPECT_EQ(Card(1).reachLevelText->text, "5");
    EXPECT_EQ(Shown(Card(1)), (std::set<std::string>{"Disable", "ReachLevel"}));
    controller->UpdateChallenges(3);
    EXPECT_EQ(challenges->challenges[1].state, ChallengeState::ReachLevel);
    controller->UpdateChallenges(4);
    EXPECT_EQ(challenges->challenges[1].state, ChallengeState::OnSale);
    EXPECT_EQ(Shown(Card(1)), (std::set<std::string>{"Disable", "Price", "Button"}));
    EXPECT_EQ(Card(1).newChallengeText->text, "200");
}

// ---- Buying ----------------------------------------------------------------------------------

struct BuyCase {
    const char* name;
    int coins;
    int taps;
    int coinsAfter;
    ChallengeState stateAfter;
};

class ChallengeBuyTest : public ChallengeListTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ChallengeBuyTest, TakesThePriceOnce) {
    Build(1, {ChallengeState::OnSale});
    Create(5);
    SetCoins(GetParam().coins);
    for (int i = 0; i < GetParam().taps; ++i) Press(0);
    Frames(static_cast<int>(kAfterAction * 60));
    Press(0);  // a bought card's button plays now; nothing more to pay
    Frames(static_cast<int>(kAfterAction * 60));
    EXPECT_EQ(coins->GetCoinCount(), GetParam().coinsAfter);
    EXPECT_EQ(coins->fakeCoinCounter, GetParam().coinsAfter);
    EXPECT_EQ(challenges->challenges[0].state, GetParam().stateAfter);
}

INSTANTIATE_TEST_SUITE_P(Coins, ChallengeBuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 100, 1, 0, ChallengeState::New},
                                           BuyCase{"OneCoinShort", 99, 1, 99, ChallengeState::OnSale},
                                           BuyCase{"TwoQuickTaps", 250, 2, 150, ChallengeState::New}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeListTest, APurchaseCutShortByTheListGoingCostsNothing) {
    Build(1, {ChallengeState::OnSale});
    Create(5);
    SetCoins(300);
    Press(0);
    Frame();
    controller->GetSceneObject().SetActive(false);
    Frames(30);
    controller->GetSceneObject().SetActive(true);
    EXPECT_EQ(coins->GetCoinCount(), 300);
    EXPECT_EQ(challenges->challenges[0].state, ChallengeState::OnSale);
    // And the card takes the next tap.
    Press(0);
    Frames(30);
    EXPECT_EQ(coins->GetCoinCount(), 200);
    EXPECT_EQ(challenges->challenges[0].state, ChallengeState::New);
}

TEST_F(ChallengeListTest, APurchaseIsWrittenAtOnce) {
    Build(1, {ChallengeState::OnSale}, true);
    Create(5);
    SetCoins(100);
    Press(0);
    Frames(static_cast<int>(kAfterAction * 60));
    const nlohmann::json saved = nlohmann::json::parse(testing_support::TempFolder::ReadFile(dataDir / "save.json"));
    EXPECT_EQ(saved["challenge_manager"]["challenge_0"]["state"], static_cast<int>(ChallengeState::New));
}

// ---- Playing ---------------------------------------------------------------------------------

struct PlayCase {
    const char* name;
    ChallengeState state;
    int hearts;
    bool ads;
    std::vector<std::string> seen;
    int heartsAfter;
};

class ChallengePlayTest : public ChallengeListTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(ChallengePlayTest, StartsForItsHeartsOrOffersMore) {
    Build(1, {GetParam().state});
    ads.enabled = GetParam().ads;
    Create(5);
    SetHearts(GetParam().hearts);
    Press(0);
    Frames(static_cast<int>(kAfterAction * 60));
    EXPECT_EQ(Plays(), GetParam().seen);
    EXPECT_EQ(hearts->GetHeartCount(), GetParam().heartsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Hearts, ChallengePlayTest,
    ::testing::Values(PlayCase{"NewIsFree", ChallengeState::New, 0, false, {"play 0"}, 0},
                      PlayCase{"ReplayTakesAHeart", ChallengeState::Completed, 3, false, {"play 0"}, 2},
                      PlayCase{"ShortWithAds", ChallengeState::Completed, 0, true, {"popup heart_get"}, 0},
                      PlayCase{"ShortWithoutAds", ChallengeState::Failed, 0, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeListTest, ASecondTapOnAStartingChallengeIsIgnoredAndOpensNoHeartPopup) {
    Build(1, {ChallengeState::Failed});
    ads.enabled = true;
    Create(5);
    SetHearts(1);
    Press(0);
    Frame();
    Press(0);
    Frames(static_cast<int>(kAfterAction * 60));
    EXPECT_EQ(Plays(), (std::vector<std::string>{"play 0"}));
    EXPECT_EQ(hearts->GetHeartCount(), 0);
}

TEST_F(ChallengeListTest, OnlyOneCardStartsAtATime) {
    Build(2, {ChallengeState::New, ChallengeState::New});
    Create(5);
    Press(0);
    Press(1);
    Frames(static_cast<int>(kAfterAction * 60));
    EXPECT_EQ(Plays(), (std::vector<std::string>{"play 0"}));
}

TEST_F(ChallengeListTest, AStartCutShortTakesNoHeartAndTheCardTakesTheNextTap) {
    Build(1, {ChallengeState::Completed});
    Create(5);
    SetHearts(2);
    Press(0);
    Frame();
    controller->GetSceneObject().SetActive(false);
    Frames(30);
    controller->GetSceneObject().SetActive(true);
    EXPECT_EQ(Plays(), std::vector<std::string>{});
    EXPECT_EQ(hearts->GetHeartCount(), 2);
    Press(0);
    Frames(30);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"play 0"}));
    EXPECT_EQ(hearts->GetHeartCount(), 1);
}

// ---- The badge -------------------------------------------------------------------------------

TEST_F(ChallengeListTest, TheBadgeCountsWhatCanBeBoughtOrPlayedFirstAndTheUnlockPopupOpensOnce) {
    // At level 11: on sale, new, completed, failed, reached (opens at 11) and locked (opens at 13).
    Build(6, {ChallengeState::OnSale, ChallengeState::New, ChallengeState::Completed, ChallengeState::Failed,
              ChallengeState::ReachLevel, ChallengeState::ReachLevel});
    Create(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"popup challenge_unlock", "badge Challenge 3"}));
    EXPECT_TRUE(challenges->challenge_unlock_showed);
    journal.clear();
    controller->UpdateChallenges(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"badge Challenge 3"}));
}

TEST_F(ChallengeListTest, NothingToDoOpensNoPopupAndClearsTheBadge) {
    Build(2, {ChallengeState::Completed, ChallengeState::ReachLevel});
    Create(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"badge Challenge 0"}));
    EXPECT_FALSE(challenges->challenge_unlock_showed);
}

TEST_F(ChallengeListTest, WithoutAChallengeManagerTheListStaysEmptyAndSaysSo) {
    Build(2);
    engine::Destroy(challenges);
    Frame();
    Create(5);
    EXPECT_TRUE(controller->challengeItems.empty());
    EXPECT_TRUE(journal.empty()) << "no badge, no popup";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "There is no ChallengeManager"));
    controller->UpdateChallenges(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ChallengeListTest, ASecondBuildReplacesTheCards) {
    Build(2);
    Create(0);
    Create(0);
    EXPECT_EQ(controller->challengeItems.size(), 2u);
    std::size_t cards = 0;
    for (engine::Transform* child : content->GetTransform().Children()) {
        if (!child->GetSceneObject().IsDestroyRequested()) ++cards;
    }
    EXPECT_EQ(cards, 2u);
}

}  // namespace
