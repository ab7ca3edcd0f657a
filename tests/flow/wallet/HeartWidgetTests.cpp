#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "WalletTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDispatcher.h"
#include "flow/wallet/HeartContainer.h"
#include "flow/wallet/HeartPopup.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/popups/ButtonPopup.h"
#include "framework/popups/PopupManager.h"

using Veltrasko::HeartContainer;
using Veltrasko::HeartPopup;
using Veltrasko::Popup;
using wallet_test::WalletTest;

namespace {

// Rewarded advertisements that answer as the test says: at once, or when the test answers.
class ScriptedAds final : public Veltrasko::IRewardedAds {
public:
    bool RewardedEnabled() const override { return enabled; }
    void ShowRewarded(const std::string& placement, std::function<void(bool rewarded)> onClosed) override {
        ++shown;
        placements.push_back(placement);
        if (answerLater) {
            pending = std::move(onClosed);
        } else {
            onClosed(rewards);
        }
    }
    bool enabled = true;
    bool rewards = true;
    bool answerLater = false;
    std::function<void(bool)> pending;  // the latest request's answer, kept for a late one
    int shown = 0;
    std::vector<std::string> placements;
};

// The top bar's heart button with its plus sign, and the popup "heart_get" it opens: the
// offer's text, the "full" plate and the get button (ads icon, caption) at the bottom.
class HeartWidgetTest : public WalletTest {
protected:
    // `heartTimer`: the saved heart timer's record, or none.
    void Build(int savedHearts, bool rewardedOn, const std::string& heartTimer = "") {
        ads->enabled = rewardedOn;
        WriteSave(R"({"game_manager":{"num_heart":)" + std::to_string(savedHearts) + "}" +
                  (heartTimer.empty() ? "" : R"(,"elapsedTime_manager":{"time_heart":)" + heartTimer + "}") + "}");
        BuildManagers();
        popups = &engine::SceneObject::Create("Popups")->AddComponent<Veltrasko::PopupManager>();

        engine::SceneObject* row = Element("HeartButtonRow", topBar, {0.5f, 0.5f}, {-420, 0}, {120, 120});
        row->SetActive(false);
        engine::SceneObject* button = Element("HeartButton", row, {0.5f, 0.5f}, {0, 0}, {120, 120});
        button->AddComponent<engine::Image>();
        heartButton = &button->AddComponent<engine::Button>();
        button->AddComponent<Veltrasko::ButtonPopup>().popupName = Veltrasko::PopupId::heart_get;
        plus = &Element("Plus", row, {0.5f, 0.5f}, {40, -40}, {40, 40})->AddComponent<engine::Image>();
        auto& container = row->AddComponent<HeartContainer>();
        container.btnHeartPopup = heartButton;
        container.iconPlus = plus;
        container.rewardedAds = ads;
        row->SetActive(true);

        engine::SceneObject* panel = engine::SceneObject::CreateUI("HeartPopup", &canvas->GetTransform());
        engine::UiTransform* rect = panel->GetUiTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        panel->AddComponent<engine::Image>();
        panel->AddComponent<engine::CanvasGroup>();
        info = &Element("Info", panel, {0.5f, 0.5f}, {0, 200}, {400, 120})->AddComponent<engine::Text>();
        plate = Element("FullPlate", panel, {0.5f, 0.5f}, {0, 60}, {400, 80});
        plate->AddComponent<engine::Image>();
        engine::SceneObject* get = Element("Get", panel, {0.5f, 0.5f}, {0, -200}, {360, 140});
        getImage = &get->AddComponent<engine::Image>();
        getButton = &get->AddComponent<engine::Button>();
        adsIcon = &Element("AdsIcon", get, {0.5f, 0.5f}, {-120, 0}, {80, 80})->AddComponent<engine::Image>();
        caption = &Element("Caption", get, {0.5f, 0.5f}, {40, 0}, {200, 80})->AddComponent<engine::Text>();
        popup = &panel->AddComponent<HeartPopup>();
        popup->animDuration = 0.1f;
        popup->textHeartInfo = info;
        popup->containerMax = plate;
        popup->buttonGet = getButton;
        popup->buttonAds = adsIcon;
        popup->buttonText = caption;
        popup->rewardedAds = ads;
        popups->Register("heart_get", *popup);
        Frames(2);
    }

    void Tap(engine::Graphic& graphic) {
        const glm::vec2 at = graphic.GetUiTransform()->WorldRect().Center();
        engine->Pointers().QueuePress(1, at);
        engine->Pointers().QueueRelease(1, at);
        Frame();
    }

    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    Veltrasko::PopupManager* popups = nullptr;
    HeartPopup* popup = nullptr;
    engine::Button* heartButton = nullptr;
    engine::Image* plus = nullptr;
    engine::Text* info = nullptr;
    engine::SceneObject* plate = nullptr;
    engine::Image* getImage = nullptr;
    engine::Button* getButton = nullptr;
    engine::Image* adsIcon = nullptr;
    engine::Text* caption = nullptr;
};

TEST_F(HeartWidgetTest, WithHeartsShortTheHeartButtonOpensTheOfferOfOneHeart) {
    Build(2, true);
    ASSERT_TRUE(heartButton->GetSceneObject().ActiveInHierarchy());
    Tap(*heartButton->GetSceneObject().GetComponent<engine::Image>());
    Frames(10);

    ASSERT_EQ(popup->state, Popup::State::Shown);
    EXPECT_EQ(info->text, "+1");
    EXPECT_FALSE(plate->ActiveInHierarchy());
    EXPECT_TRUE(getButton->interactable);
    EXPECT_FLOAT_EQ(getImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(adsIcon->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(caption->GetColor().a, 1.0f);

    Tap(*getImage);
    EXPECT_EQ(ads->placements, std::vector<std::string>{"heart"});
    EXPECT_EQ(hearts->GetHeartCount(), 3);
    EXPECT_EQ(heartText->text, "3");
    EXPECT_NE(popup->state, Popup::State::Shown) << "the popup closes once the heart is given";
}

TEST_F(HeartWidgetTest, WithHeartsFullItShowsTheBalanceAndADimmedButtonThatTakesNoTaps) {
    Build(5, true);
    popups->Show("heart_get");
    Frames(10);

    EXPECT_EQ(info->text, "5");
    EXPECT_TRUE(plate->ActiveInHierarchy());
    EXPECT_FALSE(getButton->interactable);
    EXPECT_FLOAT_EQ(getImage->GetColor().a, HeartPopup::kDimmedAlpha);
    EXPECT_FLOAT_EQ(adsIcon->GetColor().a, HeartPopup::kDimmedAlpha);
    EXPECT_FLOAT_EQ(caption->GetColor().a, HeartPopup::kDimmedAlpha);
    Tap(*getImage);
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(hearts->GetHeartCount(), 5);
}

TEST_F(HeartWidgetTest, AnAdvertisementClosedEarlyGivesNothing) {
    Build(1, true);
    ads->rewards = false;
    popups->Show("heart_get");
    Frames(10);
    Tap(*getImage);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(hearts->GetHeartCount(), 1);
    EXPECT_EQ(popup->state, Popup::State::Shown);
}

TEST_F(HeartWidgetTest, ShowingTheOfferAgainAfterARefillReadsTheNewBalance) {
    Build(4, true);
    popups->Show("heart_get");
    Frames(10);
    EXPECT_EQ(info->text, "+1");
    popups->Hide("heart_get", true);
    Frames(10);
    hearts->AddHeart(1);
    popups->Show("heart_get");
    Frames(10);
    EXPECT_EQ(info->text, "5");
    EXPECT_FALSE(getButton->interactable);
}

TEST_F(HeartWidgetTest, WithoutRewardedAdvertisementsTheHeartButtonAndItsPlusAreHidden) {
    Build(2, false);
    EXPECT_FALSE(heartButton->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(plus->GetSceneObject().ActiveInHierarchy());
}

// ---- One heart per advertisement, never past the maximum ---------------------------------------

enum class Act { TapGet, Earned, ClosedEarly, RefilledMeanwhile };

struct GetCase {
    const char* name;
    int savedHearts;
    std::vector<Act> acts;
    int heartsAfter;
    int requests;
    bool popupStays;
};
void PrintTo(const GetCase& c, std::ostream* out) { *out << c.name; }

class HeartGetTest : public HeartWidgetTest, public testing::WithParamInterface<GetCase> {};

TEST_P(HeartGetTest, EachRequestPaysOneHeartAtMostOnItsFirstAnswer) {
    const GetCase& c = GetParam();
    Build(c.savedHearts, true);
    ads->answerLater = true;
    popups->Show("heart_get");
    Frames(10);
    for (Act act : c.acts) {
        switch (act) {
            case Act::TapGet: Tap(*getImage); break;
            case Act::Earned: ads->pending(true); break;
            case Act::ClosedEarly: ads->pending(false); break;
            case Act::RefilledMeanwhile:
                hearts->AddHeart(1);
                hearts->SetHeartCounter(1);
                break;
        }
    }
    Frames(10);
    EXPECT_EQ(hearts->GetHeartCount(), c.heartsAfter);
    EXPECT_EQ(heartText->text, std::to_string(c.heartsAfter)) << "the shown value follows";
    EXPECT_EQ(ads->shown, c.requests);
    EXPECT_EQ(popup->state == Popup::State::Shown, c.popupStays);
}

constexpr Act G = Act::TapGet;
constexpr Act Earned = Act::Earned;

INSTANTIATE_TEST_SUITE_P(
    HeartPopup, HeartGetTest,
    testing::Values(
        GetCase{"EarnedGivesOneAndCloses", 2, {G, Earned}, 3, 1, false},
        GetCase{"ASecondTapWhileTheAdShowsAsksNothing", 2, {G, G, Earned}, 3, 1, false},
        GetCase{"ARepeatedAnswerPaysOnce", 2, {G, Earned, Earned}, 3, 1, false},
        GetCase{"ClosedEarlyThenEarnedOnASecondTry", 2, {G, Act::ClosedEarly, G, Earned}, 3, 2, false},
        GetCase{
            "AnAnswerAfterARefillFilledTheBalancePaysNothing", 4, {G, Act::RefilledMeanwhile, Earned}, 5, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The heart that fills the balance leaves no countdown running: the next heart spent starts a
// full period, as from any full balance.
TEST_F(HeartWidgetTest, AHeartThatFillsTheBalanceRestsTheTimer) {
    // Two minutes into the next heart's ten.
    Build(4, true,
          R"({"typeName":"","minuteOffset":10,"registeredDateTime":"2027-01-01T12:00:00Z","totalElapsedTime":120,)"
          R"("remainingTime":0,"timeCompleted":false})");
    for (int second = 0; second < 5; ++second) Frames(4, 0.25);
    ASSERT_TRUE(hearts->IsTimeRemainingShown());
    ASSERT_FALSE(timers->GetModel("heart")->timeCompleted);

    popups->Show("heart_get");
    Frames(10);
    Tap(*getImage);
    Frames(10);
    EXPECT_EQ(hearts->GetHeartCount(), 5);
    EXPECT_FALSE(hearts->IsTimeRemainingShown()) << "no countdown at the maximum";
    EXPECT_TRUE(timers->GetModel("heart")->timeCompleted);

    hearts->AddHeart(-1);
    Frames(4, 0.25);
    EXPECT_EQ(timers->GetModel("heart")->remainingTime, 599) << "a full period from the spend";
    EXPECT_TRUE(hearts->IsTimeRemainingShown());
}

}  // namespace
