// The prize wheel as a player meets it: its popups laid out on the screen, the wheel's button on
// the Home page, and spins paid, turned and paid out through real taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "flow/spinner/SpinnerManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "flow/wallet/ManualWallClock.h"
#include "flow/wallet/SavedDateTime.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/PopupLayoutChecks.h"
#include "scenes/SpinnerTemplates.h"
#include "scenes/UiTheme.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"
#include "ui/menu/MenuSystem.h"
#include "ui/progress/BtnPlay.h"
#include "ui/progress/LevelProgressController.h"
#include "ui/spinner/SpinnerButton.h"
#include "ui/spinner/SpinnerNotEnough.h"
#include "ui/spinner/SpinnerPopup.h"
#include "ui/spinner/SpinnerPrize.h"
#include "ui/spinner/SpinnerPrizePopup.h"
#include "ui/spinner/SpinnerWheel.h"

using namespace Veltrasko;

namespace {

using scenes_test::Inside;
using scenes_test::Overlap;
using scenes_test::ReferenceRect;
using Type = SpinnerPrizeModel::PrizeType;

const engine::Rect kScreen{0, 0, 1080, 1920};

engine::Rect RectOf(const engine::Component& component) { return ReferenceRect(*component.GetUiTransform()); }

// What the wheel draws: its disc, and the pointer hanging over its top.
std::vector<engine::Rect> DrawnWheel(const SpinnerWheel& wheel) {
    const engine::Rect disc = RectOf(wheel);
    const float radius = disc.width * 0.5f;
    const engine::Rect pointer{disc.Center().x - radius * 0.12f, disc.YMax() - radius * 0.2f, radius * 0.24f,
                               radius * 0.34f};
    return {disc, pointer};
}

// The wallet, the timers, the popup manager and the wheel's manager, as the game scene has them,
// and the three popups registered under their ids.
class SpinnerSceneTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SpinnerTemplates::RegisterSprites();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<SaveManager>();
        coins = &managers->AddComponent<CoinManager>();
        managers->AddComponent<HeartManager>();
        game = &managers->AddComponent<GameManager>();
        timers = &managers->AddComponent<ElapsedTimeManager>();
        timers->wallClock = std::make_shared<ManualWallClock>(*SavedDateTime::Parse("2027-01-01T12:00:00Z"));
        spinner = &managers->AddComponent<SpinnerManager>();
        spinner->loadPrizeTable = false;
        spinner->prizeModels = {{Type::money, "spinner_coin", 50, 0, 1.0f},
                                {Type::diamond, "spinner_diamond", 3, 90, 1.0f},
                                {Type::money, "spinner_coin", 10, 180, 1.0f},
                                {Type::money, "spinner_coin", 250, 270, 1.0f}};
        popups = &managers->AddComponent<PopupManager>();
        managers->SetActive(true);

        canvasObject = &MakeCanvas("PopupCanvas", 50).GetSceneObject();
        engine::Transform& canvas = canvasObject->GetTransform();
        wheelPopup = &SpinnerTemplates::MakeSpinner(canvas);
        prizePopup = &SpinnerTemplates::MakeSpinnerPrize(canvas);
        notEnough = &SpinnerTemplates::MakeSpinnerNotEnough(canvas);
        popups->Register("spinner", *wheelPopup);
        popups->Register("spinnerPrize", *prizePopup);
        popups->Register("spinnerNotEnough", *notEnough);
        Frame();
    }

    // Only the prize of that type can win.
    void OnlyWins(Type type) {
        for (SpinnerPrizeModel& prize : spinner->prizeModels) prize.chance = prize.pType == type ? 1.0f : 0.0f;
        spinner->prizeModels[3].chance = 0.0f;
    }
    void SetFreeReady(bool ready) {
        ElapsedTimeModel* timer = timers->GetModel("spinner");
        timer->timeCompleted = ready;
        if (!ready) timer->remainingTime = 600;
    }
    void OpenWheel() {
        popups->Show("spinner");
        Frames(30);
    }
    void Press(const engine::Component& control) { Tap(0, RectOf(control).Center()); }
    SpinnerWheel& Wheel() { return *wheelPopup->spinner; }

    CoinManager* coins = nullptr;
    GameManager* game = nullptr;
    ElapsedTimeManager* timers = nullptr;
    SpinnerManager* spinner = nullptr;
    PopupManager* popups = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    SpinnerPopup* wheelPopup = nullptr;
    SpinnerPrizePopup* prizePopup = nullptr;
    SpinnerNotEnough* notEnough = nullptr;
};

// ---- Layout -----------------------------------------------------------------------------------

void ExpectControlsApartOnTheCard(const Popup& popup) {
    const engine::Rect card = ReferenceRect(*popup.animContainer);
    EXPECT_TRUE(Inside(card, kScreen));
    const auto controls = scenes_test::ShownControls(popup.GetSceneObject());
    EXPECT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const engine::Rect rect = RectOf(*controls[i]);
        SCOPED_TRACE(controls[i]->GetSceneObject().name);
        EXPECT_TRUE(Inside(rect, card));
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, RectOf(*controls[j]))) << "on " << controls[j]->GetSceneObject().name;
        }
    }
    EXPECT_EQ(scenes_test::SpillingTexts(popup.GetSceneObject()), std::vector<std::string>{});
}

class SpinnerLayout : public SpinnerSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(SpinnerLayout, TheWheelAndItsButtonsSitOnTheCardApartAndAFingerBig) {
    SetFreeReady(GetParam());
    OpenWheel();
    ASSERT_EQ(wheelPopup->state, Popup::State::Shown);
    ExpectControlsApartOnTheCard(*wheelPopup);
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});

    const engine::Rect card = ReferenceRect(*wheelPopup->animContainer);
    for (const engine::Rect& wheel : DrawnWheel(Wheel())) {
        EXPECT_TRUE(Inside(wheel, card));
        for (const engine::Control* control : scenes_test::ShownControls(wheelPopup->GetSceneObject())) {
            EXPECT_FALSE(Overlap(wheel, RectOf(*control))) << control->GetSceneObject().name;
        }
        EXPECT_FALSE(Overlap(
            wheel,
            ReferenceRect(*wheelPopup->textDiamondCount->GetTransform().Parent()->GetSceneObject().GetUiTransform())));
    }
}

INSTANTIATE_TEST_SUITE_P(FreeSpin, SpinnerLayout, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Ready") : std::string("Waiting"); });

TEST_F(SpinnerSceneTest, TheSlotsStayOnTheWheelAndApartAtAnyTurn) {
    OpenWheel();
    const engine::Rect wheel = RectOf(Wheel());
    const float radius = wheel.width * 0.5f * (1.0f - Wheel().rimWidth);
    for (const float turn : {0.0f, 22.5f, 45.0f, 100.0f, 333.0f}) {
        Wheel().SetAngle(turn);
        std::vector<engine::Rect> slots;
        for (const auto& item : wheelPopup->prizeItems) {
            if (item->GetSceneObject().ActiveInHierarchy()) slots.push_back(RectOf(*item));
        }
        ASSERT_EQ(slots.size(), spinner->prizeModels.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Every corner of the slot inside the coloured disc.
            for (const glm::vec2 corner : {slots[i].Min(), slots[i].Max(), glm::vec2(slots[i].x, slots[i].YMax()),
                                           glm::vec2(slots[i].XMax(), slots[i].y)}) {
                EXPECT_LT(glm::length(corner - wheel.Center()), radius) << "slot " << i << " at " << turn;
            }
            for (std::size_t j = i + 1; j < slots.size(); ++j) {
                EXPECT_FALSE(Overlap(slots[i], slots[j])) << i << " and " << j << " at " << turn;
            }
        }
    }
    EXPECT_EQ(wheelPopup->prizeItems[1]->countText->text, "3");
    EXPECT_EQ(wheelPopup->prizeItems[1]->iconImage->sprite, "spinner_diamond");
    EXPECT_EQ(wheelPopup->prizeItems[3]->countText->text, "250");
}

TEST_F(SpinnerSceneTest, ThePrizeAndNotEnoughPopupsFitTheirCards) {
    popups->Show("spinnerPrize", {SpinnerPrizeModel{Type::money, "spinner_coin", 1500, 0, 1.0f}});
    Frames(30);
    ExpectControlsApartOnTheCard(*prizePopup);
    EXPECT_EQ(prizePopup->textCount->text, "1.5K");
    const engine::Rect burst = RectOf(*prizePopup->prizeBG);
    const engine::Rect amount = RectOf(*prizePopup->textCount);
    const engine::Rect ok = RectOf(*prizePopup->buttonOK);
    EXPECT_TRUE(Inside(burst, ReferenceRect(*prizePopup->animContainer)));
    EXPECT_FALSE(Overlap(burst, amount));
    EXPECT_FALSE(Overlap(amount, ok));
    EXPECT_FALSE(Overlap(burst, ok));
    popups->HandleBack();
    Frames(30);

    popups->Show("spinnerNotEnough");
    Frames(30);
    ExpectControlsApartOnTheCard(*notEnough);
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
}

// ---- Spinning and paying out ---------------------------------------------------------------------

struct ClaimCase {
    const char* name;
    Type prize;
    bool byBack;  // closed with the back action instead of CLAIM
};

void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

class SpinnerClaim : public SpinnerSceneTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(SpinnerClaim, ACoinSpinTurnsOntoThePrizeWhichIsPaidHoweverThePopupCloses) {
    const ClaimCase& c = GetParam();
    OnlyWins(c.prize);
    coins->AddCoin(100);
    coins->SetCoinCounter(100);
    OpenWheel();
    Press(*wheelPopup->buttonCurrency);
    EXPECT_EQ(coins->GetCoinCount(), 80);
    EXPECT_EQ(coins->fakeCoinCounter, 80) << "the price shows at once";
    ASSERT_TRUE(wheelPopup->Spinning());
    EXPECT_FALSE(wheelPopup->buttonHide->interactable);
    EXPECT_FALSE(wheelPopup->buttonCurrency->interactable);

    // The back action is used up while the wheel turns, and closes nothing.
    Frames(60);
    EXPECT_TRUE(popups->HandleBack());
    Frames(30);
    EXPECT_EQ(wheelPopup->state, Popup::State::Shown);
    EXPECT_GT(Wheel().Ticks(), 0) << "the pointer ticks as the slots pass";

    Frames(4 * 60 + 30);
    const int winner = c.prize == Type::diamond ? 1 : (wheelPopup->Winner() == 2 ? 2 : 0);
    EXPECT_EQ(wheelPopup->Winner(), winner);
    EXPECT_EQ(Wheel().SlotUnderPointer(), winner) << "it stops on the slot it picked";
    ASSERT_EQ(prizePopup->state, Popup::State::Shown);
    EXPECT_EQ(prizePopup->winnerPrize.pType, c.prize);
    const int count = prizePopup->winnerPrize.count;

    if (c.byBack) {
        EXPECT_TRUE(popups->HandleBack());
    } else {
        Press(*prizePopup->buttonOK);
    }
    Frames(30);
    EXPECT_EQ(prizePopup->state, Popup::State::Hidden);
    EXPECT_EQ(wheelPopup->state, Popup::State::Hidden) << "the wheel closes with its prize";
    const int coinsWon = c.prize == Type::money ? count : 0;
    EXPECT_EQ(coins->GetCoinCount(), 80 + coinsWon);
    EXPECT_EQ(game->NumDiamonds(), c.prize == Type::diamond ? count : 0);

    // Nothing is paid twice: another back action finds no popup.
    EXPECT_FALSE(popups->HandleBack());
    Frames(200);
    EXPECT_EQ(coins->GetCoinCount(), 80 + coinsWon);
    EXPECT_EQ(coins->fakeCoinCounter, 80 + coinsWon) << "the coins flew to the balance";
}

INSTANTIATE_TEST_SUITE_P(Prizes, SpinnerClaim,
                         testing::Values(ClaimCase{"coins_claimed", Type::money, false},
                                         ClaimCase{"coins_backed_out", Type::money, true},
                                         ClaimCase{"diamonds_claimed", Type::diamond, false},
                                         ClaimCase{"diamonds_backed_out", Type::diamond, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerSceneTest, TheWheelShowsTheDiamondsAndAClaimedDiamondPrizeCountsNextTime) {
    game->SetNumDiamonds(7);
    OnlyWins(Type::diamond);
    coins->AddCoin(20);
    OpenWheel();
    EXPECT_EQ(wheelPopup->textDiamondCount->text, "7");
    Press(*wheelPopup->buttonCurrency);
    EXPECT_EQ(coins->GetCoinCount(), 0) << "exactly the price buys a spin";
    Frames(6 * 60);
    Press(*prizePopup->buttonOK);
    Frames(30);
    OpenWheel();
    EXPECT_EQ(wheelPopup->textDiamondCount->text, "10");
    EXPECT_TRUE(wheelPopup->buttonCurrency->interactable) << "shown again, the wheel can be spun again";
    EXPECT_EQ(Wheel().Angle(), 0.0f);
}

TEST_F(SpinnerSceneTest, TooFewCoinsOpenTheNotEnoughPopupAndDoNotSpin) {
    coins->AddCoin(19);
    OpenWheel();
    Press(*wheelPopup->buttonCurrency);
    Frames(30);
    EXPECT_EQ(coins->GetCoinCount(), 19);
    EXPECT_FALSE(wheelPopup->Spinning());
    ASSERT_EQ(notEnough->state, Popup::State::Shown);
    Press(*notEnough->buttonGoToShop);
    Frames(30);
    EXPECT_EQ(notEnough->state, Popup::State::Hidden);
    EXPECT_EQ(wheelPopup->state, Popup::State::Shown) << "back to the wheel";
    EXPECT_TRUE(wheelPopup->buttonCurrency->interactable);
}

TEST_F(SpinnerSceneTest, TheFreeSpinIsTheOnlyWayWhileReadyAndStartsTheTimerAgain) {
    SetFreeReady(true);
    coins->AddCoin(100);
    OpenWheel();
    EXPECT_TRUE(wheelPopup->buttonFree->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(wheelPopup->buttonCurrency->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(wheelPopup->buttonAd->GetSceneObject().ActiveInHierarchy()) << "no advertisements in this build";
    Press(*wheelPopup->buttonFree);
    EXPECT_TRUE(wheelPopup->Spinning());
    EXPECT_EQ(coins->GetCoinCount(), 100);
    EXPECT_FALSE(spinner->FreeReady());
    EXPECT_EQ(timers->GetModel("spinner")->remainingTime, 600);
}

TEST_F(SpinnerSceneTest, TwoTapsInOneFramePayForOneSpin) {
    coins->AddCoin(100);
    OpenWheel();
    const glm::vec2 at = RectOf(*wheelPopup->buttonCurrency).Center();
    Pointers().QueuePress(0, at);
    Pointers().QueueRelease(0, at);
    Pointers().QueuePress(1, at);
    Pointers().QueueRelease(1, at);
    Frame();
    EXPECT_EQ(coins->GetCoinCount(), 80);
}

TEST_F(SpinnerSceneTest, ClosingTheGameMidTurnShowsNoPrizeAndLogsNoError) {
    coins->AddCoin(100);
    OpenWheel();
    Press(*wheelPopup->buttonCurrency);
    Frames(60);
    const std::size_t before = Log().Entries().size();
    engine::Destroy(canvasObject);
    Frames(6 * 60);
    EXPECT_FALSE(popups->HandleBack()) << "no popup is left open";
    const std::vector<engine::LogEntry> entries = Log().Entries();
    for (std::size_t i = before; i < entries.size(); ++i) {
        EXPECT_LT(entries[i].level, engine::LogLevel::Error) << entries[i].message;
    }
}

// An advertisement that is closed with or without its reward, as the test says.
class ScriptedAds : public IRewardedAds {
public:
    bool RewardedEnabled() const override { return true; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onClosed) override {
        ++shown;
        onClosed(rewarded);
    }
    bool rewarded = false;
    int shown = 0;
};

TEST_F(SpinnerSceneTest, AnAdvertisementSpinsOnlyOnceARewardWasGranted) {
    auto ads = std::make_shared<ScriptedAds>();
    wheelPopup->rewardedAds = ads;
    int granted = 0;
    engine::Connection heard = wheelPopup->AdRewardGranted.AddListener([&] { ++granted; });
    OpenWheel();
    ASSERT_TRUE(wheelPopup->buttonAd->GetSceneObject().ActiveInHierarchy());

    Press(*wheelPopup->buttonAd);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_FALSE(wheelPopup->Spinning()) << "closed before the reward";

    ads->rewarded = true;
    Press(*wheelPopup->buttonAd);
    EXPECT_TRUE(wheelPopup->Spinning());
    EXPECT_EQ(granted, 1);
    Frames(6 * 60);
    Press(*prizePopup->buttonOK);
    Frames(30);

    // Once a reward was granted, a later advertisement closed early spins too.
    ads->rewarded = false;
    OpenWheel();
    Press(*wheelPopup->buttonAd);
    EXPECT_TRUE(wheelPopup->Spinning());
    EXPECT_EQ(granted, 1);
}

TEST_F(SpinnerSceneTest, ATableWhoseChancesAddUpToNothingTakesNoCoinsAndSaysSo) {
    for (SpinnerPrizeModel& prize : spinner->prizeModels) prize.chance = 0.0f;
    coins->AddCoin(100);
    OpenWheel();
    Press(*wheelPopup->buttonCurrency);
    EXPECT_EQ(coins->GetCoinCount(), 100);
    EXPECT_FALSE(wheelPopup->Spinning());
    EXPECT_EQ(wheelPopup->SelectWinner(), -1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "[SpinnerPopup] The prizes' chances add up to 0"));
}

// ---- The Home page's button ---------------------------------------------------------------------

class SpinnerHomeButtonTest : public SpinnerSceneTest {
protected:
    void BuildHome() {
        engine::SceneObject::Create("Levels")->AddComponent<LevelManager>();
        HomeMenuTemplate::Pages pages;
        pages.homeExtras = [this](engine::SceneObject& page, HomeMenu&) {
            button = &SpinnerTemplates::MakeHomeButton(page);
            spinner->mainMenuButton = button;
        };
        menu = HomeMenuTemplate::Build(nullptr, pages);
        Frame();
        menu.menuSystem->SetupSystem(0);
        Frames(60);
    }
    HomeMenu menu;
    SpinnerButton* button = nullptr;
};

TEST_F(SpinnerHomeButtonTest, SitsOnTheHomePageClearOfThePlayButtonTheStripAndTheGear) {
    BuildHome();
    ASSERT_NE(button, nullptr);
    const engine::Rect round = RectOf(*button);
    const engine::Rect info = ReferenceRect(*button->infoContainer->GetUiTransform());
    EXPECT_GE(round.width, UiTheme::kMinTapTarget);
    EXPECT_GE(round.height, UiTheme::kMinTapTarget);
    const engine::Rect page{0, HomeMenuTemplate::kBarHeight, 1080,
                            1920 - HomeMenuTemplate::kBarHeight - HomeMenuTemplate::kTopBarHeight};
    const engine::Rect strip =
        ReferenceRect(*menu.levelProgress->GetSceneObject().GetTransform().Parent()->GetSceneObject().GetUiTransform());
    const std::vector<std::pair<const char*, engine::Rect>> others{
        {"play", RectOf(*menu.btnPlay)}, {"gear", RectOf(*menu.settingsButton)}, {"strip", strip}};
    for (const engine::Rect& mine : {round, info}) {
        EXPECT_TRUE(Inside(mine, page));
        for (const auto& [name, rect] : others) EXPECT_FALSE(Overlap(mine, rect)) << name;
    }
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
    EXPECT_EQ(scenes_test::SpillingTexts(button->GetSceneObject()), std::vector<std::string>{});
}

TEST_F(SpinnerHomeButtonTest, ShowsTheTimeLeftThenTheBadgeAndOpensTheWheel) {
    BuildHome();
    const int left = timers->GetModel("spinner")->remainingTime;
    EXPECT_GT(left, 590);
    EXPECT_EQ(button->infoText->text, ElapsedTimeManager::SecondToHrsMinSec(left));
    EXPECT_FALSE(button->notificationImage->ActiveInHierarchy());
    SetFreeReady(true);
    button->SetAsReady();
    Frame();
    EXPECT_EQ(button->infoText->text, "SPIN READY!");
    EXPECT_TRUE(button->notificationImage->ActiveInHierarchy());
    EXPECT_EQ(scenes_test::SpillingTexts(button->GetSceneObject()), std::vector<std::string>{});
    Frames(30);
    EXPECT_TRUE(button->Turning()) << "the small wheel turns while the spin is ready";
    Press(*button);
    Frames(30);
    EXPECT_EQ(wheelPopup->state, Popup::State::Shown);
    EXPECT_TRUE(wheelPopup->buttonFree->GetSceneObject().ActiveInHierarchy());
    Press(*wheelPopup->buttonFree);
    EXPECT_FALSE(button->notificationImage->ActiveInHierarchy()) << "the badge goes with the free spin";
    EXPECT_FALSE(button->ready);
}

}  // namespace
