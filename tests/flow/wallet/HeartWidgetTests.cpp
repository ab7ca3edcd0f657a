#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

// Rewarded advertisements that answer as the test says.
class ScriptedAds final : public Veltrasko::IRewardedAds {
public:
    bool RewardedEnabled() const override { return enabled; }
    void ShowRewarded(const std::string&, std::function<void(bool rewarded)> onClosed) override {
        ++shown;
        onClosed(rewards);
    }
    bool enabled = true;
    bool rewards = true;
    int shown = 0;
};

// The top bar's heart button with its plus sign, and the popup "heart_get" it opens: the
// offer's text, the "full" plate and the get button (ads icon, caption) at the bottom.
class HeartWidgetTest : public WalletTest {
protected:
    void Build(int savedHearts, bool rewardedOn) {
        ads->enabled = rewardedOn;
        WriteSave(R"({"game_manager":{"num_heart":)" + std::to_string(savedHearts) + "}}");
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
    EXPECT_EQ(ads->shown, 1);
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

}  // namespace
